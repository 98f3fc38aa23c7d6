#include "store/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace rokuvane {
namespace {

std::string Show(const DateTime& v) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", v.date.year, v.date.month,
                v.date.day, v.hour, v.minute, v.second);
  return text;
}

// Values whose binary fraction is exact, so the stored double is compared exactly.
const struct {
  double serial;
  DateTime value;
} kExactSerials[] = {
    {0, {{1899, 12, 30}, 0, 0, 0}},
    {1, {{1899, 12, 31}, 0, 0, 0}},
    {2, {{1900, 1, 1}, 0, 0, 0}},
    {60, {{1900, 2, 28}, 0, 0, 0}},  // 1900 is not a leap year
    {61, {{1900, 3, 1}, 0, 0, 0}},
    {25569, {{1970, 1, 1}, 0, 0, 0}},
    {36526, {{2000, 1, 1}, 0, 0, 0}},
    {36585, {{2000, 2, 29}, 0, 0, 0}},
    {36586, {{2000, 3, 1}, 0, 0, 0}},
    {36892, {{2001, 1, 1}, 0, 0, 0}},
    {36892.5, {{2001, 1, 1}, 12, 0, 0}},
    {36892.75, {{2001, 1, 1}, 18, 0, 0}},
    {36951, {{2001, 3, 1}, 0, 0, 0}},
    {45351.25, {{2024, 2, 29}, 6, 0, 0}},
    {2958465, {{9999, 12, 31}, 0, 0, 0}},
    {-1, {{1899, 12, 29}, 0, 0, 0}},
    {-1.25, {{1899, 12, 29}, 6, 0, 0}},
    {-1.75, {{1899, 12, 29}, 18, 0, 0}},
    {-2.5, {{1899, 12, 28}, 12, 0, 0}},
    {-657434, {{100, 1, 1}, 0, 0, 0}},
    {-657434.5, {{100, 1, 1}, 12, 0, 0}},
};

TEST(DateTimeTest, SerialsOfExactValues) {
  for (const auto& c : kExactSerials) {
    SCOPED_TRACE(Show(c.value));
    EXPECT_EQ(DateTimeToSerial(c.value), c.serial);
    const auto back = SerialToDateTime(c.serial);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Show(*back), Show(c.value));
    if (c.value.hour == 0) {
      EXPECT_EQ(DateToSerial(c.value.date), static_cast<int>(c.serial));
    }
  }
}

TEST(DateTimeTest, TimesOfDayAsFractions) {
  const DateTime cases[] = {
      {{2001, 1, 1}, 8, 30, 0},     {{2001, 1, 1}, 0, 0, 1},     {{2001, 1, 1}, 23, 59, 59},
      {{2001, 12, 31}, 17, 45, 30}, {{1899, 12, 29}, 8, 30, 15}, {{1850, 6, 1}, 23, 59, 59},
  };
  for (const DateTime& value : cases) {
    SCOPED_TRACE(Show(value));
    const double serial = DateTimeToSerial(value);
    const double day = DateToSerial(value.date);
    const double fraction = (value.hour * 3600 + value.minute * 60 + value.second) / 86400.0;
    EXPECT_NEAR(serial, day < 0 ? day - fraction : day + fraction, 1e-9);
    const auto back = SerialToDateTime(serial);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Show(*back), Show(value));
  }
}

TEST(DateTimeTest, NegativeFractionBelowDayZeroIsTheSameDay) {
  // Between -1 and 0 the whole day is 0, so the fraction is a time of 1899-12-30.
  EXPECT_EQ(Show(*SerialToDateTime(-0.5)), "1899-12-30 12:00:00");
  EXPECT_EQ(Show(*SerialToDateTime(-0.25)), "1899-12-30 06:00:00");
}

TEST(DateTimeTest, TimeIsRoundedToTheNearestSecond) {
  const struct {
    double serial;
    const char* shown;
  } cases[] = {
      {36892 + 0.4 / 86400, "2001-01-01 00:00:00"},
      {36892 + 0.6 / 86400, "2001-01-01 00:00:01"},
      {36892 + 86399.4 / 86400, "2001-01-01 23:59:59"},
      {36892 + 86399.6 / 86400, "2001-01-02 00:00:00"},
      {36950 + 86399.6 / 86400, "2001-03-01 00:00:00"},  // into the next month
      {-1 - 86399.6 / 86400, "1899-12-30 00:00:00"},     // negative: the next day is later
      {-3 - 86399.6 / 86400, "1899-12-28 00:00:00"},
  };
  for (const auto& c : cases) {
    const auto value = SerialToDateTime(c.serial);
    ASSERT_TRUE(value.has_value()) << c.shown;
    EXPECT_EQ(Show(*value), c.shown);
  }
}

TEST(DateTimeTest, DamagedValuesAreRefused) {
  const double cases[] = {
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::lowest(),
      1e300,
      -1e19,
      2958466,                    // 10000-01-01
      2958465 + 86399.6 / 86400,  // rounds into the year 10000
      -657435,                    // 0099-12-31
      -657435.5,
  };
  for (double serial : cases) {
    EXPECT_EQ(SerialToDateTime(serial), std::nullopt) << serial;
  }
  EXPECT_TRUE(SerialToDateTime(2958465 + 86399.0 / 86400).has_value());
  EXPECT_TRUE(SerialToDateTime(-657434.999).has_value());
}

TEST(DateTimeTest, EveryDayOfTheRangeInOrder) {
  // Walks the calendar month by month and checks every serial against it, so that each day
  // from 0100-01-01 to 9999-12-31 converts both ways and the weekdays run on without a gap.
  std::int32_t serial = -657434;
  int weekday = Weekday({100, 1, 1});
  CalendarDate previous{100, 1, 1};
  for (int year = 100; year <= 9999; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day, ++serial) {
        const CalendarDate date{year, month, day};
        const auto value = SerialToDateTime(serial);
        ASSERT_TRUE(value.has_value()) << serial;
        ASSERT_EQ(value->date, date) << serial;
        ASSERT_EQ(DateToSerial(date), serial);
        ASSERT_TRUE(IsValidDate(date));
        if (serial != -657434) {
          ASSERT_EQ(AddDays(previous, 1), date) << serial;
          weekday = weekday % 7 + 1;
        }
        ASSERT_EQ(Weekday(date), weekday) << serial;
        previous = date;
      }
    }
  }
  EXPECT_EQ(serial, 2958466);
}

TEST(DateTimeTest, Weekdays) {
  const struct {
    CalendarDate date;
    int weekday;
  } cases[] = {
      {{1899, 12, 30}, 7}, {{1899, 12, 31}, 1}, {{1900, 1, 1}, 2},
      {{1899, 12, 24}, 1}, {{1899, 12, 29}, 6}, {{1970, 1, 1}, 5},
      {{2001, 1, 1}, 2},   {{2024, 2, 29}, 5},  {{2000, 1, 1}, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Weekday(c.date), c.weekday) << c.date.year << "-" << c.date.month;
  }
}

TEST(DateTimeTest, LeapYears) {
  const struct {
    int year;
    bool leap;
  } cases[] = {{1600, true},  {1700, false}, {1900, false}, {2000, true},
               {2001, false}, {2004, true},  {2100, false}, {2400, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
  }
}

TEST(DateTimeTest, DaysInMonth) {
  const struct {
    int year;
    int month;
    int days;
  } cases[] = {{2001, 1, 31},  {2001, 2, 28}, {2000, 2, 29}, {1900, 2, 28}, {2001, 4, 30},
               {2001, 12, 31}, {2001, 0, 0},  {2001, 13, 0}, {2001, -1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
}

TEST(DateTimeTest, ValidDates) {
  const struct {
    CalendarDate date;
    bool valid;
  } cases[] = {
      {{2000, 2, 29}, true},  {{2001, 2, 29}, false}, {{2001, 4, 31}, false}, {{2001, 0, 1}, false},
      {{2001, 13, 1}, false}, {{2001, 1, 0}, false},  {{100, 1, 1}, true},    {{99, 12, 31}, false},
      {{9999, 12, 31}, true}, {{10000, 1, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidDate(c.date), c.valid)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(DateTimeTest, AddDays) {
  const struct {
    CalendarDate from;
    int days;
    CalendarDate to;
  } cases[] = {
      {{2000, 2, 28}, 1, {2000, 2, 29}},    {{2000, 2, 28}, 2, {2000, 3, 1}},
      {{2001, 2, 28}, 1, {2001, 3, 1}},     {{2001, 1, 1}, -1, {2000, 12, 31}},
      {{1899, 12, 31}, -2, {1899, 12, 29}}, {{2001, 1, 1}, 365, {2002, 1, 1}},
      {{2001, 3, 15}, 0, {2001, 3, 15}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddDays(c.from, c.days), c.to) << c.days;
  }
}

TEST(DateTimeTest, FormatDateIsYearMonthDayWithSlashesAndZeros) {
  const struct {
    CalendarDate date;
    const char* text;
  } cases[] = {
      {{2027, 1, 25}, "2027/01/25"},
      {{2026, 12, 5}, "2026/12/05"},
      {{100, 2, 1}, "0100/02/01"},
      {{9999, 12, 31}, "9999/12/31"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDate(c.date), c.text);
}

TEST(DateTimeTest, ADateTypedAsItIsShownIsRead) {
  const struct {
    const char* text;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"2027/01/25", CalendarDate{2027, 1, 25}},
      {"2027/1/5", CalendarDate{2027, 1, 5}},
      {"2028/02/29", CalendarDate{2028, 2, 29}},
      {"2027/02/29", std::nullopt},  // no such day
      {"2027/13/01", std::nullopt},
      {"2027/00/10", std::nullopt},
      {"27/01/25", std::nullopt},
      {"2027/001/25", std::nullopt},
      {"2027-01-25", std::nullopt},
      {"2027/01/25 ", std::nullopt},
      {"2027/01/", std::nullopt},
      {"2027//25", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDateText(c.text), c.date) << c.text;
  // What FormatDate writes reads back.
  EXPECT_EQ(ParseDateText(FormatDate({2026, 12, 5})), (CalendarDate{2026, 12, 5}));
}

TEST(DateTimeTest, OutOfRangeMonthAndDayCarryOver) {
  EXPECT_EQ(DateToSerial({2000, 13, 1}), DateToSerial({2001, 1, 1}));
  EXPECT_EQ(DateToSerial({2001, 0, 1}), DateToSerial({2000, 12, 1}));
  EXPECT_EQ(DateToSerial({2001, 3, 0}), DateToSerial({2001, 2, 28}));
  EXPECT_EQ(DateToSerial({2001, 1, 32}), DateToSerial({2001, 2, 1}));
}

TEST(IsoDateTest, WritesAndReadsYearMonthDay) {
  EXPECT_EQ(IsoDateText({2026, 4, 1}), "2026-04-01");
  EXPECT_EQ(IsoDateText({999, 12, 31}), "0999-12-31");
  EXPECT_EQ(ParseIsoDateText("2026-04-01"), (CalendarDate{2026, 4, 1}));
  EXPECT_EQ(ParseIsoDateText("2024-02-29"), (CalendarDate{2024, 2, 29}));
  for (const char* refused : {"2026-4-01", "2026-04-1", "2026/04/01", "2025-02-29", "2026-13-01",
                              "2026-04-01 ", "+026-04-01", "", "2026-04-0a"}) {
    EXPECT_EQ(ParseIsoDateText(refused), std::nullopt) << refused;
  }
}

}  // namespace
}  // namespace rokuvane
