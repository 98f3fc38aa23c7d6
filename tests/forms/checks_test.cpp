#include "forms/checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "payroll/times.h"

namespace rokuvane {
namespace {

TEST(CheckTimeTest, AcceptsTimesOfOneDayAndTwentyFour) {
  const char* valid[] = {"24:00", "00:00", "0:0",      "7:5",    "07:05",   "23:59",
                         "12:00", "9:30",  "08:30:15", "8:30:5", "23:59:59"};
  for (const char* text : valid) {
    CheckResult result = CheckTime(text);
    EXPECT_TRUE(result.passed) << text;
    EXPECT_EQ(CheckCode(result), 0) << text;
    EXPECT_EQ(result.message, "") << text;
  }
}

TEST(CheckTimeTest, RefusesEverythingElseWithItsText) {
  const char* invalid[] = {"24:01",    "24:00:00", "25:00", "48:00", "23:60",    "12:5x",
                           "123:00",   "12:345",   "12",    "12:",   ":30",      "1230",
                           " 8:30",    "08:30 ",   "08.30", "-1:00", "8:30:",    "8:30:60",
                           "8:30:1:2", "",         "     ", "ab:cd", "０８:３０"};
  for (const char* text : invalid) {
    CheckResult result = CheckTime(text);
    EXPECT_FALSE(result.passed) << '"' << text << '"';
    EXPECT_EQ(CheckCode(result), 1) << text;
    EXPECT_EQ(result.message, "[ " + std::string(text) + " ] は無効な値です。") << text;
  }
}

TEST(CheckTimeTest, MessageOfAnEmptyBox) {
  EXPECT_EQ(CheckTime("").message, "[  ] は無効な値です。");
}

struct TimeBoxCase {
  std::string text;
  TimeBoxKind kind;
  bool midnight_allowed;
  bool passes;
};

TEST(CheckTimeTest, TimeBoxesOfTheMasterWindowsOnTheFortyEightHourClock) {
  using K = TimeBoxKind;
  const TimeBoxCase cases[] = {
      {"30:15", K::kBandEnd, false, true},       {"48:00", K::kBandEnd, false, true},
      {"48:60", K::kBandEnd, true, false},       {"49:00", K::kBandEnd, true, false},
      {"24:00", K::kStandardStart, true, true},  {"24:30", K::kStandardStart, true, false},
      {"25:30", K::kStandardStart, true, false}, {"25:30", K::kStandardEnd, true, true},
      {"25:30", K::kStandardEnd, false, false},  {"48:00", K::kStandardEnd, true, true},
      {"48:30", K::kStandardEnd, true, false},   {"24:00", K::kStandardEnd, false, true},
      {"36:00", K::kBreak, true, true},          {"25:00", K::kBreak, false, false},
      {"25:00", K::kBreak, true, true},          {"12:00", K::kBreak, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckTime(TimeTextToCheck(c.text, c.kind, c.midnight_allowed)).passed, c.passes)
        << c.text << " kind " << static_cast<int>(c.kind) << " midnight " << c.midnight_allowed;
  }
}

TEST(CheckRangeTest, EmptyBoxBecomesZeroAndIsCheckedAsZero) {
  RangeCheckResult result = CheckRange("", 1, std::nullopt);
  EXPECT_EQ(result.field_text, "0");
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(CheckCode(result), 1);
  EXPECT_EQ(result.message, "[ 0 ] は無効な値です。\r1から上限なしまでの範囲で入力してください。");
  EXPECT_EQ(result.title, "入力エラー");
  EXPECT_TRUE(result.critical);

  RangeCheckResult passes = CheckRange("", 0, 60);
  EXPECT_TRUE(passes.passed);
  EXPECT_EQ(passes.field_text, "0");
}

TEST(CheckRangeTest, TextThatIsNotANumberFails) {
  RangeCheckResult result = CheckRange("abc", 0, 60);
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(result.field_text, "abc");
  EXPECT_EQ(result.message, "[ abc ] は無効な値です。\r0から60までの範囲で入力してください。");
}

TEST(CheckRangeTest, NonNumberFailsEvenWithoutBounds) {
  RangeCheckResult result = CheckRange("x", std::nullopt, std::nullopt);
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(result.message,
            "[ x ] は無効な値です。\r下限なしから上限なしまでの範囲で入力してください。");
}

TEST(CheckRangeTest, MissingLowerBoundIsNamed) {
  RangeCheckResult result = CheckRange("61", std::nullopt, 60);
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(result.message,
            "[ 61 ] は無効な値です。\r下限なしから60までの範囲で入力してください。");
}

struct RangeCase {
  std::string text;
  std::optional<std::int64_t> lower;
  std::optional<std::int64_t> upper;
  bool passes;
};

TEST(CheckRangeTest, ComparesTheValueWithTheBounds) {
  const auto none = std::nullopt;
  const RangeCase cases[] = {
      // Bounds are inclusive.
      {"0", 0, 60, true},
      {"60", 0, 60, true},
      {"61", 0, 60, false},
      {"-1", 0, 60, false},
      {"30", 0, 60, true},
      // One bound only, or none.
      {"1000000", 0, none, true},
      {"-1", 0, none, false},
      {"-1000", none, 23, true},
      {"24", none, 23, false},
      {"-99999", none, none, true},
      {"99999", none, none, true},
      // Decimals are compared as numbers.
      {"60.5", 0, 60, false},
      {"59.9", 0, 60, true},
      {"-0.5", 0, 60, false},
      {"0.5", 1, 31, false},
      {"3.5", 3, 6, true},
      {".5", 0, 1, true},
      {"5.", 0, 6, true},
      // Blanks around the number, a sign, thousands separators.
      {" 12 ", 0, 60, true},
      {"+12", 0, 60, true},
      {"-0", 0, 60, true},
      {"1,200", 0, none, true},
      {"1,234,567", 0, none, true},
      {"1,200", 0, 1000, false},
      // Not numbers.
      {" ", 0, none, false},
      {".", 0, none, false},
      {"-", 0, none, false},
      {"+-1", 0, none, false},
      {",100", 0, none, false},
      {"1.2.3", 0, none, false},
      {"1.2,3", 0, none, false},
      {"12a", 0, none, false},
      {"1 2", 0, none, false},
      {"1e3", 0, none, false},
      {"0x10", 0, none, false},
      {"１２", 0, none, false},
      {std::string(400, '9'), 0, none, false},
  };
  for (const auto& c : cases) {
    RangeCheckResult result = CheckRange(c.text, c.lower, c.upper);
    EXPECT_EQ(result.passed, c.passes) << '"' << c.text << '"';
    EXPECT_EQ(result.field_text, c.text) << "a typed text is kept as it is";
    EXPECT_EQ(result.message.empty(), c.passes) << c.text;
  }
}

TEST(CheckRangeTest, NamedRangesGiveTheirBoundsInTheMessage) {
  struct NamedCase {
    Range range;
    std::string text;
    std::string range_line;
  };
  const NamedCase cases[] = {
      {kCodeRange, "0", "1から上限なしまでの範囲で入力してください。"},
      {kAmountRange, "-1", "0から上限なしまでの範囲で入力してください。"},
      {kFuRange, "101", "0から100までの範囲で入力してください。"},
      {kSajiRange, "61", "0から60までの範囲で入力してください。"},
      {kTeyuRange, "61", "0から60までの範囲で入力してください。"},
      {kKijyuFRange, "31", "0から30までの範囲で入力してください。"},
      {kDayOfMonthRange, "32", "1から31までの範囲で入力してください。"},
      {kKoyoRange, "2", "3から6までの範囲で入力してください。"},
      {kPremiumRateRange, "201", "0から200までの範囲で入力してください。"},
      {kPremiumHoursRange, "49", "0から48までの範囲で入力してください。"},
      {kNightHourRange, "24", "0から23までの範囲で入力してください。"},
      {kPremiumMinutesRange, "60", "0から59までの範囲で入力してください。"},
  };
  for (const auto& c : cases) {
    RangeCheckResult result = CheckRange(c.text, c.range);
    EXPECT_FALSE(result.passed) << c.range_line;
    EXPECT_EQ(result.message, "[ " + c.text + " ] は無効な値です。\r" + c.range_line);
  }
}

}  // namespace
}  // namespace rokuvane
