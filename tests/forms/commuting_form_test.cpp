#include "forms/commuting_form.h"

#include <gtest/gtest.h>

#include <limits>

namespace rokuvane {
namespace {

TEST(CommutingFormTest, FillsTheControlsFromTheSettings) {
  const CommutingSettings settings{1480, 12000, kCommutingDaily, 15, kCommutingByGasoline,
                                   7.5f, 14.2f};
  const CommutingFormValues values = CommutingFormOf(settings);
  EXPECT_EQ(values.KoutuDay, "1,480");
  EXPECT_EQ(values.koutuTei, "12,000");
  EXPECT_EQ(values.KoutuNiti, "15");
  EXPECT_EQ(values.koutuKei, kCommutingDaily);
  EXPECT_EQ(values.Op, kCommutingByGasoline);
  EXPECT_EQ(values.TuKM, "7.5");
  EXPECT_EQ(values.Gaso, "14.2");
}

TEST(CommutingFormTest, UnsetAndDamagedValuesShowWhatTheControlsCanHold) {
  const struct {
    std::int16_t mode, days, op;
    int shown_mode;
    const char* shown_days;
    int shown_op;
  } cases[] = {
      {kCommutingMonthly, 0, kCommutingByFare, kCommutingMonthly, "20", kCommutingByFare},
      {4, 31, 1, kCommutingNone, "31", kCommutingByGasoline},
      {-1, 99, 2, kCommutingNone, "99", kCommutingByFare},
      {kCommutingMonthlyFromDays, -5, -1, kCommutingMonthlyFromDays, "-5", kCommutingByFare},
  };
  for (const auto& c : cases) {
    CommutingSettings settings;
    settings.koutuKei = c.mode;
    settings.KoutuNiti = c.days;
    settings.Op = c.op;
    const CommutingFormValues values = CommutingFormOf(settings);
    EXPECT_EQ(values.koutuKei, c.shown_mode) << c.mode;
    EXPECT_EQ(values.KoutuNiti, c.shown_days) << c.days;
    EXPECT_EQ(values.Op, c.shown_op) << c.op;
  }
}

TEST(CommutingFormTest, DayCountIsHeldToTheMonth) {
  const struct {
    const char* text;
    std::int16_t days;
  } cases[] = {
      {"0", 1},   {"1", 1},   {"15", 15},   {"31", 31},   {"32", 31},
      {"40", 31}, {"-7", 1},  {"", 1},      {"abc", 1},   {"0.4", 1},
      {"1.5", 2}, {"2.5", 2}, {"30.5", 30}, {"30.6", 31}, {"99999999999999999999", 31},
  };
  for (const auto& c : cases) EXPECT_EQ(BoundedDayCount(c.text), c.days) << c.text;
}

TEST(CommutingFormTest, ChecksTheBoxesRegistrationReads) {
  const struct {
    const char* text;
    bool passed;
  } cases[] = {
      {"", true},
      {"0", true},
      {"12,000", true},
      {"7.25", true},
      {"-1", false},
      {"abc", false},
      {"nan", false},
      {"2147483647", true},
      {"2147483648", false},
      {"2147483647.5", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckCommutingBox(c.text).passed, c.passed) << c.text;
  const RangeCheckResult refused = CheckCommutingBox("x");
  EXPECT_EQ(refused.message,
            "[ x ] は無効な値です。\r0から2147483647までの範囲で入力してください。");
  EXPECT_EQ(refused.title, "入力エラー");
  EXPECT_TRUE(refused.critical);
}

TEST(CommutingFormTest, ReadsTheControlsBack) {
  CommutingFormValues values;
  values.KoutuDay = "1,480";
  values.koutuTei = "12,000";
  values.KoutuNiti = "40";
  values.koutuKei = kCommutingMonthlyFromDays;
  values.Op = kCommutingByGasoline;
  values.TuKM = "12.5";
  values.Gaso = "1,234.5";
  EXPECT_EQ(ReadCommutingForm(values),
            (CommutingSettings{1480, 12000, kCommutingMonthlyFromDays, 31, kCommutingByGasoline,
                               12.5f, 1234.5f}));
}

TEST(CommutingFormTest, EmptyBoxesReadAsZeroAndTheDayCountAsOne) {
  CommutingFormValues values;
  values.koutuKei = 9;
  values.Op = -1;
  EXPECT_EQ(ReadCommutingForm(values),
            (CommutingSettings{0, 0, kCommutingNone, 1, kCommutingByGasoline, 0, 0}));
}

TEST(CommutingFormTest, HugeFiguresAreHeldToTheFloatRange) {
  CommutingFormValues values;
  values.TuKM = std::string(60, '9');
  values.Gaso = "-" + std::string(60, '9');
  const CommutingSettings settings = ReadCommutingForm(values);
  EXPECT_EQ(settings.TuKM, std::numeric_limits<float>::max());
  EXPECT_EQ(settings.Gaso, -std::numeric_limits<float>::max());
}

TEST(CommutingFormTest, FillingAndReadingBackKeepsWholeSettings) {
  const CommutingSettings settings{500,  15000, kCommutingMonthly, 22, kCommutingByFare,
                                   0.1f, 16.3f};
  EXPECT_EQ(ReadCommutingForm(CommutingFormOf(settings)), settings);
}

}  // namespace
}  // namespace rokuvane
