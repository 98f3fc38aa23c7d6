#include "forms/employee_boxes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rokuvane {
namespace {

TEST(CodeBoxTest, CheckOnLeaving) {
  struct Case {
    const char* text;
    std::string message;  // empty: passed
    const char* field_text;
  };
  const std::vector<Case> cases = {
      {"1", "", "1"},
      {"32767", "", "32767"},
      {"1,200", "", "1,200"},
      {"", "[ 0 ] は無効な値です。\r1から上限なしまでの範囲で入力してください。", "0"},
      {"0", "[ 0 ] は無効な値です。\r1から上限なしまでの範囲で入力してください。", "0"},
      {"-4", "[ -4 ] は無効な値です。\r1から上限なしまでの範囲で入力してください。", "-4"},
      {"abc", "[ abc ] は無効な値です。\r1から上限なしまでの範囲で入力してください。", "abc"},
      {"32768", "[ 32768 ] は無効な値です。\r1から32767までの範囲で入力してください。", "32768"},
      {"99999999999", "[ 99999999999 ] は無効な値です。\r1から32767までの範囲で入力してください。",
       "99999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RangeCheckResult result = CheckCodeBox(c.text);
    EXPECT_EQ(result.passed, c.message.empty());
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.field_text, c.field_text);
    if (!result.passed) {
      EXPECT_EQ(result.title, "入力エラー");
      EXPECT_TRUE(result.critical);
    }
  }
}

TEST(CodeBoxTest, CodeTheBoxHolds) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> code;
  };
  const std::vector<Case> cases = {
      {"12", 12},           {" 7 ", 7},
      {"1,024", 1024},      {"2.5", 2},
      {"3.5", 4},           {"32767", 32767},
      {"", std::nullopt},   {"0", std::nullopt},
      {"-1", std::nullopt}, {"32768", std::nullopt},
      {"x1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOfBox(c.text), c.code) << c.text;
}

TEST(NumberBoxesTest, SmallNumbers) {
  struct Case {
    const char* text;
    std::int16_t value;
  };
  const std::vector<Case> cases = {
      {"3", 3},
      {"", 0},
      {"abc", 0},
      {"2.5", 2},
      {"3.5", 4},
      {"-7", -7},
      {"99999", 32767},
      {"-99999", -32768},
      {"1e5", 0},
      {"1,000", 1000},
      {"999999999999999999999999", 32767},
  };
  for (const Case& c : cases) EXPECT_EQ(Int16OfBox(c.text), c.value) << c.text;
}

TEST(NumberBoxesTest, Digits) {
  struct Case {
    const char* text;
    std::int32_t highest;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {"0005", 9999, 5},
      {"1234567", 9999999, 1234567},
      {"", 9999, 0},
      {"12ab", 9999, 12},
      {"ab12", 9999, 0},
      {"99999", 9999, 9999},
      {"99999999999999999999", 9999999, 9999999},
  };
  for (const Case& c : cases) EXPECT_EQ(DigitsOfBox(c.text, c.highest), c.value) << c.text;
}

TEST(NumberBoxesTest, BankNumbersShowWithTheirZeros) {
  struct Case {
    std::int64_t value;
    int digits;
    const char* text;
  };
  const std::vector<Case> cases = {
      {5, kBankCodeDigits, "0005"},      {9, kBranchNumberDigits, "009"},
      {1234, kBankCodeDigits, "1234"},   {12345, kAccountNumberDigits, "0012345"},
      {0, kBankCodeDigits, "0"},         {0, kAccountNumberDigits, "0"},
      {12345, kBankCodeDigits, "12345"},  // a damaged record: not cut
      {-5, kBankCodeDigits, "-5"},
  };
  for (const Case& c : cases) {
    const std::string text = DigitsBoxText(c.value, c.digits);
    EXPECT_EQ(text, c.text) << c.value;
    // What is shown reads back as the number stored.
    if (c.value >= 0 && c.value <= 9999999) {
      EXPECT_EQ(DigitsOfBox(text, kHighestAccountNumber), c.value) << c.value;
    }
  }
}

}  // namespace
}  // namespace rokuvane
