/*
 * Checks how a fixed-width text in a record is read into UTF-8 and written back. A value that was
 * read keeps its bytes beside the text they gave. Writing puts those bytes back while text and
 * width are unchanged, and otherwise encodes the text in code page 932 padded with blanks. The
 * cases read a field from a 12-byte record, in some assign a new text, and write it to a second
 * record, where the bytes around the field show a write that strays.
 */
#include "store/fixed_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "store/file_error.h"

namespace rokuvane {
namespace {

using namespace std::string_literals;

// A record of 12 bytes with a 6-byte text at offset 3 between marker bytes.
Bytes RecordWithField(const std::string& field) {
  Bytes record(12, 0xEE);
  // Nothing is padded here, so callers pass all six bytes of the field; a shorter one would leave
  // 0xEE inside it.
  for (std::size_t i = 0; i < field.size(); ++i)
    record[3 + i] = static_cast<std::uint8_t>(field[i]);
  return record;
}

std::string FieldOf(const Bytes& record) { return GetRaw(record, 3, 6); }

TEST(FixedTextTest, ReadsAndTrimsTheText) {
  const FixedText field = GetFixedText(RecordWithField("\x8E\x52 \0\0\0"s), 3, 6);
  EXPECT_EQ(field.text, "山");
  EXPECT_EQ(field.raw, "\x8E\x52 \0\0\0"s);
  EXPECT_EQ(field.text_at_read, "山");
}

TEST(FixedTextTest, UnchangedFieldIsWrittenBackByteForByte) {
  // The s suffix gives the literal its full length; without it the string would end at the first
  // NUL.
  const std::string fields[] = {
      "AB\0\0\0\0"s,  // never written: NULs, not spaces
      "A\x80"
      "B   "s,                // not code page 932
      "\x85\x40\x8E\x52  "s,  // unassigned pair before a kanji
      "AB \0 \0"s,            // mixed blanks
      "\x8E\x52\x93\x63\x91\xBE"s,
  };
  for (const std::string& raw : fields) {
    const FixedText field = GetFixedText(RecordWithField(raw), 3, 6);
    Bytes out(12, 0xEE);
    PutFixedText(out, 3, 6, field);
    EXPECT_EQ(out, RecordWithField(raw));
  }
}

TEST(FixedTextTest, LossyTextIsShownButBytesKept) {
  const FixedText field = GetFixedText(RecordWithField("A\x80"
                                                       "B   "s),
                                       3, 6);
  // The byte 0x80 becomes U+FFFD, which is EF BF BD in UTF-8. The text alone can't give 0x80 back,
  // so the raw bytes must be kept.
  EXPECT_EQ(field.text,
            "A\xEF\xBF\xBD"
            "B");
  EXPECT_EQ(field.raw,
            "A\x80"
            "B   ");
}

TEST(FixedTextTest, ChangedFieldIsEncodedAgain) {
  FixedText field = GetFixedText(RecordWithField("AB\0\0\0\0"s), 3, 6);
  field = "田";
  Bytes out = RecordWithField("XXXXXX");
  PutFixedText(out, 3, 6, field);
  // The kanji takes two bytes and four blanks fill the rest, so none of the old X bytes may
  // remain.
  EXPECT_EQ(FieldOf(out), "\x93\x63    ");
  EXPECT_EQ(out[2], 0xEE);
  EXPECT_EQ(out[9], 0xEE);
}

TEST(FixedTextTest, FieldChangedBackKeepsItsBytes) {
  FixedText field = GetFixedText(RecordWithField("AB\0\0\0\0"s), 3, 6);
  // Assignment must leave the bytes read in place, or the second one could not bring the four NULs
  // back.
  field = "CD";
  field = "AB";
  Bytes out(12, 0xEE);
  PutFixedText(out, 3, 6, field);
  EXPECT_EQ(FieldOf(out), "AB\0\0\0\0"s);
}

TEST(FixedTextTest, FieldMadeInMemoryIsEncoded) {
  Bytes out(12, 0);
  PutFixedText(out, 3, 6, FixedText("ｱｲ"));
  EXPECT_EQ(FieldOf(out), "\xB1\xB2    ");
  // An empty text made in memory is blanks, not the NULs of a field never written.
  PutFixedText(out, 3, 6, FixedText());
  EXPECT_EQ(FieldOf(out), "      ");
}

TEST(FixedTextTest, FieldMovedToAnotherWidthIsEncoded) {
  const FixedText field = GetFixedText(RecordWithField("AB\0\0\0\0"s), 3, 6);
  Bytes out(12, 0xEE);
  // Six bytes can't go into a field of four, so the unchanged text is encoded for the new width.
  PutFixedText(out, 3, 4, field);
  EXPECT_EQ(GetRaw(out, 3, 4), "AB  ");
}

TEST(FixedTextTest, TextWithoutCodePage932FormIsRefusedAndNothingWritten) {
  FixedText field = GetFixedText(RecordWithField("AB    "), 3, 6);
  field = "😀";
  Bytes out = RecordWithField("XXXXXX");
  EXPECT_THROW(PutFixedText(out, 3, 6, field), FileError);
  EXPECT_EQ(out, RecordWithField("XXXXXX"));
}

TEST(FixedTextTest, EqualityComparesTextsOnly) {
  const FixedText read = GetFixedText(RecordWithField("AB\0\0\0\0"s), 3, 6);
  EXPECT_EQ(read, FixedText("AB"));
  EXPECT_TRUE(read == "AB");
  EXPECT_FALSE(read == "AB ");
}

TEST(FixedTextTest, FieldOutsideTheRecordThrows) {
  const Bytes record(12, 0);
  // Offset 8 plus width 6 ends at 14, beyond the 12 bytes.
  EXPECT_THROW(GetFixedText(record, 8, 6), std::out_of_range);
  Bytes out(12, 0);
  EXPECT_THROW(PutFixedText(out, 8, 6, FixedText("A")), std::out_of_range);
  EXPECT_EQ(out, Bytes(12, 0));
}

}  // namespace
}  // namespace rokuvane
