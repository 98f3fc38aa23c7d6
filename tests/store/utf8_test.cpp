#include "store/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {
namespace {

TEST(Utf8Test, EachLengthDecodesAndEncodesBackToItsBytes) {
  struct Case {
    std::string_view bytes;
    char32_t point;
  };
  const Case cases[] = {
      {"A", U'A'},         {"\x7F", 0x7F},
      {"\xC2\x80", 0x80},  {"ｱ", U'ｱ'},
      {"\xDF\xBF", 0x7FF}, {"\xE0\xA0\x80", 0x800},
      {"あ", U'あ'},       {"\xEF\xBF\xBF", 0xFFFF},
      {"𠮷", U'𠮷'},       {"\xF4\x8F\xBF\xBF", 0x10FFFF},
  };
  for (const Case& c : cases) {
    const std::optional<Utf8Character> decoded = DecodeUtf8At(c.bytes, 0);
    ASSERT_TRUE(decoded) << c.bytes;
    EXPECT_EQ(decoded->point, c.point) << c.bytes;
    EXPECT_EQ(decoded->length, c.bytes.size()) << c.bytes;
    std::string encoded;
    AppendUtf8(encoded, c.point);
    EXPECT_EQ(encoded, c.bytes);
  }
}

TEST(Utf8Test, WhatIsNotWellFormedIsNoCharacter) {
  const std::string_view refused[] = {
      "\x80",              // a continuation byte alone
      "\xC1\x81",          // 'A' overlong
      "\xE0\x9F\xBF",      // U+07FF overlong
      "\xF0\x8F\xBF\xBF",  // U+FFFF overlong
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF5\x80\x80\x80",  // no lead byte
      "\xE3\x81",          // cut short
      "\xE3\x41\x82",      // a missing continuation byte
  };
  for (std::string_view bytes : refused) {
    EXPECT_FALSE(DecodeUtf8At(bytes, 0)) << testing::PrintToString(std::string(bytes));
    EXPECT_FALSE(CodePointsOf(std::string("ｱ") + std::string(bytes)));
  }
}

TEST(Utf8Test, TheCodePointsOfAText) {
  EXPECT_EQ(CodePointsOf(""), std::vector<char32_t>{});
  EXPECT_EQ(CodePointsOf("Aｱあ𠮷"), (std::vector<char32_t>{U'A', U'ｱ', U'あ', U'𠮷'}));
  // The character at a byte inside the text.
  const std::optional<Utf8Character> second = DecodeUtf8At("Aあ", 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->point, U'あ');
}

}  // namespace
}  // namespace rokuvane
