#include "store/sjis.h"

#include <gtest/gtest.h>

#include <string>

#include "store/file_error.h"

namespace rokuvane {
namespace {

struct Sample {
  const char* utf8;
  std::string cp932;
};

// Texts as code page 932 writes them, including the characters where it differs from plain
// Shift_JIS (the wave dash and minus of the full-width forms, the NEC and IBM extensions).
const Sample kSamples[] = {
    {"", ""},
    {"ABC 123", "ABC 123"},
    {"山田太郎", "\x8E\x52\x93\x63\x91\xBE\x98\x59"},
    {"出勤", "\x8F\x6F\x8B\xCE"},
    {"ｶﾞｲｼｭﾂ", "\xB6\xDE\xB2\xBC\xAD\xC2"},
    {"円", "\x89\x7E"},
    {"　", "\x81\x40"},
    {"～", "\x81\x60"},
    {"－", "\x81\x7C"},
    {"①", "\x87\x40"},
    {"髙", "\xFB\xFC"},
    {"A山ｱ", "A\x8E\x52\xB1"},
};

TEST(SjisTest, EncodesAndDecodesCodePage932) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.utf8);
    EXPECT_EQ(TryEncodeSjis(sample.utf8), sample.cp932);
    EXPECT_EQ(EncodeSjis(sample.utf8), sample.cp932);
    EXPECT_EQ(TryDecodeSjis(sample.cp932), sample.utf8);
    EXPECT_EQ(DecodeSjis(sample.cp932), sample.utf8);
    EXPECT_EQ(DecodeSjisLossy(sample.cp932), sample.utf8);
    EXPECT_TRUE(CanEncodeSjis(sample.utf8));
    EXPECT_EQ(SjisLength(sample.utf8), sample.cp932.size());
    EXPECT_EQ(SjisColumns(sample.utf8), sample.cp932.size());
  }
}

// Without converting: what code page 932 cannot write still takes two columns a character, and
// a byte that is not UTF-8 one.
TEST(SjisTest, ColumnsOfTextsWithoutCodePage932Form) {
  const struct {
    const char* utf8;
    std::size_t columns;
  } cases[] = {
      {"😀", 2},        {"名前😀", 6}, {"한국", 4}, {"\xFF", 1},
      {"\xE5\xB1", 2}, {"ﾟ", 1},     {"｠", 2},   {"ｰ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(SjisColumns(c.utf8), c.columns);
  }
}

TEST(SjisTest, RefusesTextWithoutCodePage932Form) {
  for (const char* text : {"😀", "名前😀", "한국", "\xFF", "\xE5\xB1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(CanEncodeSjis(text));
    EXPECT_EQ(TryEncodeSjis(text), std::nullopt);
    EXPECT_EQ(SjisLength(text), std::nullopt);
    EXPECT_THROW(EncodeSjis(text), FileError);
    EXPECT_THROW(EncodeFixed(text, 10), FileError);
  }
}

TEST(SjisTest, LeadBytes) {
  const struct {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x00, false}, {0x41, false}, {0x7F, false}, {0x80, false}, {0x81, true},
               {0x9F, true},  {0xA0, false}, {0xA1, false}, {0xDF, false}, {0xE0, true},
               {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsSjisLeadByte(c.byte), c.lead) << static_cast<int>(c.byte);
  }
}

TEST(SjisTest, TrailBytes) {
  const struct {
    unsigned char byte;
    bool trail;
  } cases[] = {{0x3F, false}, {0x40, true}, {0x7E, true},  {0x7F, false},
               {0x80, true},  {0xFC, true}, {0xFD, false}, {0x20, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsSjisTrailByte(c.byte), c.trail) << static_cast<int>(c.byte);
  }
}

TEST(SjisTest, EncodeFixedPadsAndCutsAtCharacterBoundaries) {
  const struct {
    const char* text;
    std::size_t width;
    std::string bytes;
  } cases[] = {
      {"", 3, "   "},
      {"AB", 5, "AB   "},
      {"ABCDE", 5, "ABCDE"},
      {"ABCDEF", 5, "ABCDE"},
      {"山田", 4, "\x8E\x52\x93\x63"},
      {"山田太郎", 5, "\x8E\x52\x93\x63 "},  // the third kanji would be split
      {"A山", 2, "A "},
      {"ｱ山", 2, "\xB1 "},
      {"ｱｲｳ", 2, "\xB1\xB2"},
      {"山", 1, " "},
      {"山", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    EXPECT_EQ(EncodeFixed(c.text, c.width), c.bytes);
  }
}

TEST(SjisTest, TrimFixedRemovesOnlyTrailingSpacesAndNuls) {
  using namespace std::string_literals;
  const struct {
    std::string raw;
    std::string trimmed;
  } cases[] = {
      {"AB   ", "AB"},
      {"AB\0\0\0"s, "AB"},
      {"AB \0 \0"s, "AB"},
      {"\0\0\0"s, ""},
      {"", ""},
      {"  A", "  A"},
      {"A\0B "s, "A\0B"s},
      {"A\t", "A\t"},
      {"\x8E\x52\x81\x40", "\x8E\x52\x81\x40"},  // a full-width space is not a blank here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimFixed(c.raw), c.trimmed);
  }
}

TEST(SjisTest, DecodeFixedTrimsThenDecodes) {
  using namespace std::string_literals;
  EXPECT_EQ(DecodeFixed("\x8E\x52\x93\x63  \0\0"s), "山田");
  EXPECT_EQ(DecodeFixed("\0\0\0\0"s), "");
  EXPECT_EQ(DecodeFixed(" \xB1 "), " ｱ");
  EXPECT_EQ(TryDecodeFixed("AB  "), "AB");
}

TEST(SjisTest, DecodeFixedRefusesInvalidBytes) {
  EXPECT_THROW(DecodeFixed("A\x80  "), FileError);
  EXPECT_EQ(TryDecodeFixed("A\x80  "), std::nullopt);
  EXPECT_EQ(TryDecodeSjis("\x8E"), std::nullopt);  // a lead byte cut off at the end
}

TEST(SjisTest, LossyDecodeReplacesEachBadCharacterOnce) {
  const std::string bad = "\xEF\xBF\xBD";
  const struct {
    std::string sjis;
    std::string utf8;
  } cases[] = {
      {"\x80", bad},
      {"A\x80"
       "B",
       "A" + bad + "B"},
      {"\xFD\xFE\xFF", bad + bad + bad},
      {"\x85\x40"
       "B",
       bad + "B"},    // unassigned pair: one character
      {"\x8E", bad},  // lead byte at the end
      {"\x8E\x20"
       "A",
       bad + " A"},  // lead byte without a trail byte
      {"\xA0\x8E\x52", bad + "山"},
      {"\x8E\x52\x80\x93\x63", "山" + bad + "田"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeSjisLossy(c.sjis), c.utf8);
  }
}

}  // namespace
}  // namespace rokuvane
