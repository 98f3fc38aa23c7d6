#include "forms/fixed_text_edit.h"

#include <gtest/gtest.h>

#include <string>

namespace rokuvane {
namespace {

struct EditCase {
  const char* before;
  const char* after;
  std::size_t width;
  FixedTextVerdict verdict;
  const char* refused_character;
};

TEST(CheckFixedTextEditTest, WidthCountsShiftJisBytes) {
  const EditCase cases[] = {
      {"", "abcde", 5, FixedTextVerdict::kAccepted, ""},
      {"abcde", "abcdef", 5, FixedTextVerdict::kTooLong, ""},
      {"山田", "山田太", 6, FixedTextVerdict::kAccepted, ""},    // 6 bytes
      {"山田太", "山田太a", 6, FixedTextVerdict::kTooLong, ""},  // 7 bytes
      {"ｱｲｳ", "ｱｲｳｴ", 4, FixedTextVerdict::kAccepted, ""},       // half-width kana: one byte each
      {"abcd", "abcd山", 5, FixedTextVerdict::kTooLong, ""},     // never half a character
      {"", "", 0, FixedTextVerdict::kAccepted, ""},
  };
  for (const EditCase& c : cases) {
    FixedTextEditCheck check = CheckFixedTextEdit(c.before, c.after, c.width);
    EXPECT_EQ(check.verdict, c.verdict) << c.before << " -> " << c.after;
    EXPECT_EQ(check.refused_character, c.refused_character) << c.before << " -> " << c.after;
  }
}

TEST(CheckFixedTextEditTest, RefusesCharactersCodePage932CannotWrite) {
  const EditCase cases[] = {
      {"山田", "山田😀", 30, FixedTextVerdict::kCannotWrite, "😀"},
      {"", "a😀b🍣", 30, FixedTextVerdict::kCannotWrite, "😀"},
      {"", "한국", 30, FixedTextVerdict::kCannotWrite, "한"},
      // Unwritable wins over width: the message names what is wrong with the character.
      {"abcde", "abcde😀", 5, FixedTextVerdict::kCannotWrite, "😀"},
      {"", "①髙", 30, FixedTextVerdict::kAccepted, ""},  // code page 932 extensions
  };
  for (const EditCase& c : cases) {
    FixedTextEditCheck check = CheckFixedTextEdit(c.before, c.after, c.width);
    EXPECT_EQ(check.verdict, c.verdict) << c.before << " -> " << c.after;
    EXPECT_EQ(check.refused_character, c.refused_character) << c.before << " -> " << c.after;
  }
}

TEST(CheckFixedTextEditTest, DamagedTextCanBeShortenedAndMended) {
  // A field read from a damaged file may hold U+FFFD or be longer than its width.
  const EditCase cases[] = {
      {"a\uFFFDb", "a\uFFFDbc", 30, FixedTextVerdict::kAccepted, ""},  // the old one stays
      {"a\uFFFDb", "ab", 30, FixedTextVerdict::kAccepted, ""},         // and can be removed
      {"a\uFFFDb", "a\uFFFD\uFFFDb", 30, FixedTextVerdict::kCannotWrite, "\uFFFD"},
      {"\uFFFD", "😀", 30, FixedTextVerdict::kCannotWrite, "😀"},    // swapped for another
      {"abcdefg", "abcdef", 5, FixedTextVerdict::kAccepted, ""},   // too long, shortened
      {"abcdefg", "abcdefX", 5, FixedTextVerdict::kAccepted, ""},  // same length
      {"abcdefg", "abcdefgh", 5, FixedTextVerdict::kTooLong, ""},
  };
  for (const EditCase& c : cases) {
    FixedTextEditCheck check = CheckFixedTextEdit(c.before, c.after, c.width);
    EXPECT_EQ(check.verdict, c.verdict) << c.before << " -> " << c.after;
    EXPECT_EQ(check.refused_character, c.refused_character) << c.before << " -> " << c.after;
  }
}

TEST(CheckFixedTextEditTest, BytesThatAreNotUtf8AreRefusedWithoutReadingPastTheEnd) {
  const std::string cut_short = "ab\xE5\xB1";  // the first two bytes of a three-byte character
  FixedTextEditCheck check = CheckFixedTextEdit("ab", cut_short, 30);
  EXPECT_EQ(check.verdict, FixedTextVerdict::kCannotWrite);
  EXPECT_EQ(check.refused_character, "\xE5");
  check = CheckFixedTextEdit("", "\xFF", 30);
  EXPECT_EQ(check.verdict, FixedTextVerdict::kCannotWrite);
  EXPECT_EQ(check.refused_character, "\xFF");
}

TEST(FixedTextRefusalTextTest, Messages) {
  EXPECT_EQ(FixedTextRefusalText({FixedTextVerdict::kTooLong, ""}, 30),
            "入力できる文字数を超えています。\r半角30文字（全角15文字）まで入力できます。");
  EXPECT_EQ(FixedTextRefusalText({FixedTextVerdict::kTooLong, ""}, 5),
            "入力できる文字数を超えています。\r半角5文字（全角2文字）まで入力できます。");
  EXPECT_EQ(FixedTextRefusalText({FixedTextVerdict::kCannotWrite, "😀"}, 30),
            "この文字は使用できません。\r「😀」");
  EXPECT_EQ(FixedTextRefusalText({FixedTextVerdict::kAccepted, ""}, 30), "");
}

}  // namespace
}  // namespace rokuvane
