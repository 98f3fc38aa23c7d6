#pragma once
// The pay period of a card: 31 day slots counted from the day after the closing day, split into
// the two half-month tables of the card, with the day codes that the holiday rules match and the
// texts the card window shows for them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/card_record.h"
#include "store/datetime.h"

namespace rokuvane {

inline constexpr int kPaySlots = 31;
inline constexpr int kMonthEndClosingDay = 31;

// The closing day a period is built with: 1..28 as stored, anything else (31, or 0, 29, 30 and
// other values of a damaged record) is the month end.
int EffectiveClosingDay(int sime);
// Rows of the first table: 15 as stored, anything else 16, so both tables fit their 16 rows.
int EffectiveFirstTableRows(int dan);

// The n-th weekday of a month: week 1..5 (days 1-7 are week 1) and weekday 1 = Sunday .. 7.
struct DayCode {
  int week = 0;
  int weekday = 0;
  bool operator==(const DayCode&) const = default;
};
DayCode DayCodeOf(const CalendarDate& date);

struct PaySlot {
  std::optional<CalendarDate> date;  // none for a day that its month lacks (30 February)
  int table = 0;                     // 0 or 1
  int row = 0;                       // 1..16
};

struct PayPeriod {
  int closing_day = kMonthEndClosingDay;
  int first_table_rows = 16;
  std::array<PaySlot, kPaySlots> days;

  // The slot shown at a table row; nullptr for a row beyond the period (or row 0).
  const PaySlot* SlotAt(int table, int row) const;
  // Whether a table row shows a day of the period: false beyond the period and for a day its
  // month lacks.
  bool HasDate(int table, int row) const;
};

// The period of card month `month` in year `year` (the year folder's). A month outside 1..12
// (a damaged card) gives a period whose slots all lack a date.
PayPeriod BuildPayPeriod(int year, int month, int sime, int dan);

// The closing date of card month `month` in year `year`: the last day of its pay period, day
// `sime` of the month, or the month's last day for the month end. A month outside 1..12 runs
// on into the years beside, as plain date arithmetic does.
CalendarDate ClosingDate(int year, int month, int sime);

// Holiday rules Kyujitu[r][c] of the employee: column 0 the weekday (0 = rule not used), columns
// 1..5 are 1 for the weeks the rule applies to.
using HolidayRules = std::array<std::array<std::int16_t, 6>, 6>;
// KyuHi[h][r] of a card.
using HolidayMarks = std::array<std::array<std::int16_t, kCardRows>, kCardTables>;

// The (week, weekday) pairs the rules name, weeks 1..5 and within a week rules 0..5.
std::vector<DayCode> HolidayCodes(const HolidayRules& rules);
// Sets the mark of every dated slot whose day code the rules name. Marks are only ever added.
void MarkHolidays(const PayPeriod& period, const HolidayRules& rules, HolidayMarks& marks);

// Column 0 of the card grids: the day of the month, followed by a space below 10, with "休" in
// front when marked; empty for row 0 and for rows without a date.
using DayLabels = std::array<std::array<std::string, kCardRows>, kCardTables>;
std::string DayLabel(const CalendarDate& date, bool holiday);
DayLabels BuildDayLabels(const PayPeriod& period, const HolidayMarks& marks);

// "月" + closing day (or "末" for the month end) + "日〆分", shown beside the card month.
std::string ClosingPeriodText(int sime);
// "後半始まり：" + the first day of the second table + "日", shown by the company window.
std::string SecondTableStartText(int sime, int dan);

}  // namespace rokuvane
