#include "cards/pay_period.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "store/card_files.h"

namespace rokuvane {
namespace {

std::optional<CalendarDate> Date(int year, int month, int day) {
  return CalendarDate{year, month, day};
}

// The dates of the 31 slots, in slot order.
std::vector<std::optional<CalendarDate>> SlotDates(const PayPeriod& period) {
  std::vector<std::optional<CalendarDate>> dates;
  for (const PaySlot& slot : period.days) dates.push_back(slot.date);
  return dates;
}

TEST(PayPeriod, ClosingDay20InMarchOfACommonYear) {
  const PayPeriod period = BuildPayPeriod(2023, 3, 20, 15);
  std::vector<std::optional<CalendarDate>> expected;
  for (int day = 21; day <= 28; ++day) expected.push_back(Date(2023, 2, day));
  for (int i = 0; i < 3; ++i) expected.push_back(std::nullopt);  // 29, 30, 31 February
  for (int day = 1; day <= 20; ++day) expected.push_back(Date(2023, 3, day));
  EXPECT_EQ(SlotDates(period), expected);

  // With 15 rows the second table starts on 5 March.
  const PaySlot* second = period.SlotAt(1, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->date, Date(2023, 3, 5));
  EXPECT_EQ(period.SlotAt(0, 15)->date, Date(2023, 3, 4));
  EXPECT_EQ(period.SlotAt(1, 16)->date, Date(2023, 3, 20));
  EXPECT_EQ(period.SlotAt(0, 16), nullptr);
}

TEST(PayPeriod, MonthEndInALeapFebruary) {
  const PayPeriod period = BuildPayPeriod(2024, 2, 31, 16);
  for (int i = 0; i < 29; ++i) EXPECT_EQ(period.days[i].date, Date(2024, 2, i + 1)) << i;
  EXPECT_FALSE(period.days[29].date);
  EXPECT_FALSE(period.days[30].date);
  // 16 rows: the second table holds slots 17..31, so its row 16 lies beyond the period.
  EXPECT_EQ(period.SlotAt(1, 1)->date, Date(2024, 2, 17));
  EXPECT_FALSE(period.SlotAt(1, 14)->date);
  EXPECT_EQ(period.SlotAt(1, 16), nullptr);
  // A row shows a date only for a day of the period that its month has.
  EXPECT_TRUE(period.HasDate(1, 13));   // 29 February
  EXPECT_FALSE(period.HasDate(1, 14));  // 30 February
  EXPECT_FALSE(period.HasDate(1, 16));  // beyond the period
  EXPECT_FALSE(period.HasDate(0, 0));
}

TEST(PayPeriod, JanuaryStartsInDecemberOfTheYearBefore) {
  const PayPeriod period = BuildPayPeriod(2024, 1, 25, 16);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(period.days[i].date, Date(2023, 12, 26 + i)) << i;
  for (int i = 6; i < 31; ++i) EXPECT_EQ(period.days[i].date, Date(2024, 1, i - 5)) << i;
}

TEST(PayPeriod, ClosingDay28LeavesOnlyTheMissingDaysOfFebruaryDateless) {
  // Card month 3 of 2024: 29 February exists, 30 and 31 do not.
  const PayPeriod period = BuildPayPeriod(2024, 3, 28, 16);
  EXPECT_EQ(period.days[0].date, Date(2024, 2, 29));
  EXPECT_FALSE(period.days[1].date);
  EXPECT_FALSE(period.days[2].date);
  EXPECT_EQ(period.days[3].date, Date(2024, 3, 1));
  EXPECT_EQ(period.days[30].date, Date(2024, 3, 28));
}

TEST(PayPeriod, SlotsFillTheTablesInOrder) {
  for (int dan : {15, 16}) {
    const PayPeriod period = BuildPayPeriod(2023, 8, 31, dan);
    for (int i = 0; i < kPaySlots; ++i) {
      const PaySlot& slot = period.days[i];
      EXPECT_EQ(slot.table, i < dan ? 0 : 1) << dan << " " << i;
      EXPECT_EQ(slot.row, i < dan ? i + 1 : i - dan + 1) << dan << " " << i;
      EXPECT_EQ(period.SlotAt(slot.table, slot.row), &slot);
    }
  }
}

TEST(PayPeriod, RowsOutsideTheTablesHaveNoSlot) {
  const PayPeriod period = BuildPayPeriod(2023, 8, 31, 15);
  for (auto [table, row] : {std::pair{0, 0}, {1, 0}, {0, 16}, {1, 17}, {0, -1}, {2, 1}, {-1, 1}}) {
    EXPECT_EQ(period.SlotAt(table, row), nullptr) << table << " " << row;
  }
}

TEST(PayPeriod, DamagedClosingDaysAndRowsAreReadAsTheDefaults) {
  struct Case {
    int stored;
    int closing_day;
  };
  for (const Case& c : {Case{0, 31},
                        {29, 31},
                        {30, 31},
                        {31, 31},
                        {-5, 31},
                        {32, 31},
                        {1000, 31},
                        {1, 1},
                        {15, 15},
                        {28, 28}}) {
    EXPECT_EQ(EffectiveClosingDay(c.stored), c.closing_day) << c.stored;
  }
  for (auto [stored, rows] : {std::pair{15, 15}, {16, 16}, {0, 16}, {14, 16}, {17, 16}, {-1, 16}}) {
    EXPECT_EQ(EffectiveFirstTableRows(stored), rows) << stored;
  }
  // A damaged closing day gives the month-end period, never slots outside the tables.
  EXPECT_EQ(SlotDates(BuildPayPeriod(2023, 5, 30, 99)), SlotDates(BuildPayPeriod(2023, 5, 31, 16)));
}

TEST(PayPeriod, AMonthOutsideTheYearHasNoDates) {
  for (int month : {0, 13, -1, 32767}) {
    const PayPeriod period = BuildPayPeriod(2023, month, 20, 16);
    for (const PaySlot& slot : period.days) EXPECT_FALSE(slot.date) << month;
  }
}

TEST(DayCode, WeekOfTheMonthAndWeekday) {
  struct Case {
    CalendarDate date;
    DayCode code;
  };
  for (const Case& c : {
           Case{{2023, 3, 1}, {1, 4}},    // Wednesday
           Case{{2023, 3, 7}, {1, 3}},    // Tuesday, last day of week 1
           Case{{2023, 3, 8}, {2, 4}},    // first day of week 2
           Case{{2023, 3, 11}, {2, 7}},   // Saturday
           Case{{2023, 3, 28}, {4, 3}},   // last day of week 4
           Case{{2023, 3, 29}, {5, 4}},   // week 5
           Case{{2023, 12, 31}, {5, 1}},  // Sunday
       }) {
    EXPECT_EQ(DayCodeOf(c.date), c.code) << c.date.month << "/" << c.date.day;
  }
}

HolidayRules NoRules() { return {}; }

TEST(HolidayRulesTest, CodesGoByWeekThenRule) {
  HolidayRules rules = NoRules();
  rules[0] = {1, 1, 1, 1, 1, 1};  // every Sunday
  rules[1] = {7, 0, 1, 0, 1, 0};  // second and fourth Saturday
  rules[2] = {0, 1, 1, 1, 1, 1};  // no weekday: rule not in use
  rules[3] = {4, 0, 0, 2, 0, 0};  // a flag other than 1 does not count
  const std::vector<DayCode> expected = {{1, 1}, {2, 1}, {2, 7}, {3, 1}, {4, 1}, {4, 7}, {5, 1}};
  EXPECT_EQ(HolidayCodes(rules), expected);
}

TEST(HolidayRulesTest, SecondAndFourthSaturdaysInBothMonthsOfThePeriod) {
  HolidayRules rules = NoRules();
  rules[2] = {7, 0, 1, 0, 1, 0};
  // 21 February to 20 March 2023: Saturdays 25 February (week 4), 4, 11 and 18 March.
  const PayPeriod period = BuildPayPeriod(2023, 3, 20, 15);
  HolidayMarks marks{};
  MarkHolidays(period, rules, marks);

  std::vector<CalendarDate> marked;
  for (const PaySlot& slot : period.days) {
    if (marks[slot.table][slot.row] != 0) {
      ASSERT_TRUE(slot.date);
      EXPECT_EQ(marks[slot.table][slot.row], 1);
      marked.push_back(*slot.date);
    }
  }
  const std::vector<CalendarDate> expected = {{2023, 2, 25}, {2023, 3, 11}};
  EXPECT_EQ(marked, expected);
  // Row 0 and the row beyond the period stay unmarked.
  EXPECT_EQ(marks[0][0], 0);
  EXPECT_EQ(marks[1][0], 0);
  EXPECT_EQ(marks[0][16], 0);
}

TEST(HolidayRulesTest, DatelessSlotsNeverBecomeHolidays) {
  // Every day of every week, in two sets of rules (a set holds six).
  HolidayRules sunday_to_friday = NoRules();
  for (int r = 0; r < 6; ++r)
    sunday_to_friday[r] = {static_cast<std::int16_t>(r + 1), 1, 1, 1, 1, 1};
  HolidayRules saturday = NoRules();
  saturday[0] = {7, 1, 1, 1, 1, 1};
  const PayPeriod february = BuildPayPeriod(2023, 2, 31, 16);
  HolidayMarks marks{};
  MarkHolidays(february, sunday_to_friday, marks);
  MarkHolidays(february, saturday, marks);
  for (const PaySlot& slot : february.days) {
    EXPECT_EQ(marks[slot.table][slot.row], slot.date ? 1 : 0) << slot.table << " " << slot.row;
  }
}

TEST(HolidayRulesTest, MarksAreOnlyAdded) {
  HolidayRules rules = NoRules();
  rules[0] = {1, 1, 1, 1, 1, 1};  // Sundays: 5, 12, 19, 26 March 2023
  const PayPeriod period = BuildPayPeriod(2023, 3, 31, 16);
  HolidayMarks marks{};
  marks[0][1] = 1;  // 1 March, set by hand
  MarkHolidays(period, rules, marks);
  EXPECT_EQ(marks[0][1], 1);
  EXPECT_EQ(marks[0][5], 1);
  EXPECT_EQ(marks[1][10], 1);  // 26 March
  EXPECT_EQ(marks[0][2], 0);
}

TEST(DayLabels, DayOfMonthWithHolidayMark) {
  EXPECT_EQ(DayLabel({2023, 3, 5}, false), "5 ");
  EXPECT_EQ(DayLabel({2023, 3, 5}, true), "休5 ");
  EXPECT_EQ(DayLabel({2023, 3, 10}, false), "10");
  EXPECT_EQ(DayLabel({2023, 3, 21}, true), "休21");
}

TEST(DayLabels, OnePerDatedRow) {
  const PayPeriod period = BuildPayPeriod(2023, 3, 20, 15);
  HolidayMarks marks{};
  marks[0][1] = 1;   // 21 February
  marks[0][9] = 1;   // 29 February does not exist: no label, marked or not
  marks[1][16] = 1;  // 20 March
  const DayLabels labels = BuildDayLabels(period, marks);
  EXPECT_EQ(labels[0][0], "");
  EXPECT_EQ(labels[0][1], "休21");
  EXPECT_EQ(labels[0][8], "28");
  EXPECT_EQ(labels[0][9], "");
  EXPECT_EQ(labels[0][11], "");
  EXPECT_EQ(labels[0][12], "1 ");
  EXPECT_EQ(labels[0][15], "4 ");
  EXPECT_EQ(labels[0][16], "");  // beyond the 15 rows
  EXPECT_EQ(labels[1][0], "");
  EXPECT_EQ(labels[1][1], "5 ");
  EXPECT_EQ(labels[1][16], "休20");
}

// Cards of random bytes, as the card files give them: the day labels of any card can be built,
// and a row without a day shows nothing.
TEST(DayLabels, CardsOfRandomBytesLabelOnlyDatedRows) {
  std::mt19937 random(99);
  for (int n = 1; n <= 5; ++n) {
    Bytes bytes(kCardRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    CardRecord card = DecodeCardRecord(bytes);
    NormaliseCard(card);  // as ReadCard reads it
    const PayPeriod period = BuildPayPeriod(2023, card.Tuki, card.Sime, card.Dan);
    const DayLabels labels = BuildDayLabels(period, card.KyuHi);
    for (int h = 0; h < kCardTables; ++h) {
      for (int r = 0; r < kCardRows; ++r) {
        const PaySlot* slot = period.SlotAt(h, r);
        if (slot == nullptr || !slot->date) {
          EXPECT_EQ(labels[h][r], "") << n << " " << h << " " << r;
        }
      }
    }
  }
}

TEST(PeriodTexts, ClosingPeriodBesideTheMonth) {
  for (auto [sime, text] : {std::pair{20, "月20日〆分"},
                            {1, "月1日〆分"},
                            {28, "月28日〆分"},
                            {31, "月末日〆分"},
                            {0, "月末日〆分"},
                            {29, "月末日〆分"}}) {
    EXPECT_EQ(ClosingPeriodText(sime), text) << sime;
  }
}

TEST(PeriodTexts, SecondTableStart) {
  EXPECT_EQ(SecondTableStartText(31, 15), "後半始まり：16日");
  EXPECT_EQ(SecondTableStartText(31, 16), "後半始まり：17日");
  EXPECT_EQ(SecondTableStartText(20, 15), "後半始まり：5日");
  EXPECT_EQ(SecondTableStartText(0, 0), "後半始まり：17日");
}

TEST(PeriodTexts, SecondTableStartIsTheDayOfItsFirstRow) {
  // August: the month before has 31 days, so every slot is dated.
  for (int sime : {1, 2, 10, 15, 16, 20, 27, 28, 31}) {
    for (int dan : {15, 16}) {
      const PayPeriod period = BuildPayPeriod(2023, 8, sime, dan);
      const std::string text =
          "後半始まり：" + std::to_string(period.SlotAt(1, 1)->date->day) + "日";
      EXPECT_EQ(SecondTableStartText(sime, dan), text) << sime << " " << dan;
    }
  }
}

}  // namespace
}  // namespace rokuvane
