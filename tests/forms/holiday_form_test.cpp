#include "forms/holiday_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rokuvane {
namespace {

TEST(HolidayFormTest, FillsTheControlsFromTheSettings) {
  HolidaySettings settings;
  settings.Kyujitu[0] = {1, 1, 1, 1, 1, 1};
  settings.Kyujitu[1] = {7, 0, 1, 0, 1, 0};
  settings.CheckSyuku = 1;
  settings.KyujituWari = 25;
  settings.KyujituTea = 12345;

  const HolidayFormValues values = HolidayFormOf(settings);
  EXPECT_EQ(values.ComYou, (std::array<int, 6>{1, 7, 0, 0, 0, 0}));
  EXPECT_EQ(values.weeks[0], (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_EQ(values.weeks[1], (std::array<bool, 5>{false, true, false, true, false}));
  EXPECT_EQ(values.weeks[2], (std::array<bool, 5>{}));
  EXPECT_TRUE(values.CheckSyuku);
  EXPECT_EQ(values.TextKuWa, "25");
  EXPECT_EQ(values.TextKuTe, "12,345");
}

TEST(HolidayFormTest, DamagedRulesShowNothingTheyCannotMean) {
  HolidaySettings settings;
  settings.Kyujitu[0] = {8, 2, -1, 1, 0, 0};
  settings.Kyujitu[1] = {-3, 0, 0, 0, 0, 0};
  const HolidayFormValues values = HolidayFormOf(settings);
  EXPECT_EQ(values.ComYou[0], 0);
  EXPECT_EQ(values.ComYou[1], 0);
  // Only a flag of 1 ticks its week.
  EXPECT_EQ(values.weeks[0], (std::array<bool, 5>{false, false, true, false, false}));
}

TEST(HolidayFormTest, PremiumShowsAsAWholePercent) {
  const struct {
    float stored;
    const char* shown;
  } cases[] = {
      {0, "0"},
      {35, "35"},
      {2.5f, "2"},
      {3.5f, "4"},
      {12.75f, "13"},
      {1500, "1,500"},
      {-5, "-5"},  // refused by the check, so a damaged value is not written back silently
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
      {3e10f, "30000001024"},  // the float nearest to 3e10, in full
  };
  for (const auto& c : cases) {
    HolidaySettings settings;
    settings.KyujituWari = c.stored;
    EXPECT_EQ(HolidayFormOf(settings).TextKuWa, c.shown) << c.stored;
  }
}

TEST(HolidayFormTest, ChecksTheAmountBoxes) {
  const struct {
    const char* text;
    bool passed;
  } cases[] = {
      {"", true},     {"0", true},   {"1,500", true}, {"25", true},     {"2,147,483,647", true},
      {"abc", false}, {"-1", false}, {"nan", false},  {"1.2.3", false}, {"2147483648", false},
  };
  for (const auto& c : cases) {
    const RangeCheckResult result = CheckHolidayAmount(c.text);
    EXPECT_EQ(result.passed, c.passed) << c.text;
    if (!c.passed) {
      EXPECT_EQ(result.message,
                std::string("[ ") + c.text +
                    " ] は無効な値です。\r0から2147483647までの範囲で入力してください。");
      EXPECT_EQ(result.title, "入力エラー");
      EXPECT_TRUE(result.critical);
    }
  }
}

TEST(HolidayFormTest, ReadsTheControlsBack) {
  HolidayFormValues values;
  values.ComYou = {1, 7, 0, 3, 0, 0};
  values.weeks[0] = {true, true, true, true, true};
  values.weeks[1] = {false, true, false, true, false};
  values.weeks[2] = {true, false, false, false, false};  // kept although its weekday is empty
  values.CheckSyuku = true;
  values.TextKuWa = "35";
  values.TextKuTe = "1,200";

  const HolidaySettings settings = ReadHolidayForm(values);
  EXPECT_EQ(settings.Kyujitu[0], (std::array<std::int16_t, 6>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(settings.Kyujitu[1], (std::array<std::int16_t, 6>{7, 0, 1, 0, 1, 0}));
  EXPECT_EQ(settings.Kyujitu[2], (std::array<std::int16_t, 6>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(settings.Kyujitu[3], (std::array<std::int16_t, 6>{3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(settings.CheckSyuku, 1);
  EXPECT_FLOAT_EQ(settings.KyujituWari, 35);
  EXPECT_EQ(settings.KyujituTea, 1200);
}

TEST(HolidayFormTest, EmptyBoxesAndStrayWeekdayItemsReadAsNone) {
  HolidayFormValues values;
  values.ComYou = {-1, 8, 0, 0, 0, 0};
  const HolidaySettings settings = ReadHolidayForm(values);
  EXPECT_EQ(settings.Kyujitu[0][0], 0);
  EXPECT_EQ(settings.Kyujitu[1][0], 0);
  EXPECT_EQ(settings.CheckSyuku, 0);
  EXPECT_FLOAT_EQ(settings.KyujituWari, 0);
  EXPECT_EQ(settings.KyujituTea, 0);
}

TEST(HolidayFormTest, FillingAndReadingBackKeepsWholeSettings) {
  HolidaySettings settings;
  settings.Kyujitu[4] = {4, 0, 0, 1, 0, 1};
  settings.CheckSyuku = 0;
  settings.KyujituWari = 125;
  settings.KyujituTea = 2147483647;
  EXPECT_EQ(ReadHolidayForm(HolidayFormOf(settings)), settings);
}

}  // namespace
}  // namespace rokuvane
