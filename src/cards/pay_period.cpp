#include "cards/pay_period.h"

#include <algorithm>
#include <array>

namespace rokuvane {
namespace {

// A calendar day of the given month, or none when the month lacks it (or the month itself is
// not a real one).
std::optional<CalendarDate> DayOf(int year, int month, int day) {
  CalendarDate date{year, month, day};
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

}  // namespace

int EffectiveClosingDay(int sime) { return sime >= 1 && sime <= 28 ? sime : kMonthEndClosingDay; }

int EffectiveFirstTableRows(int dan) { return dan == 15 ? 15 : 16; }

DayCode DayCodeOf(const CalendarDate& date) { return {(date.day - 1) / 7 + 1, Weekday(date)}; }

const PaySlot* PayPeriod::SlotAt(int table, int row) const {
  if (row < 1) return nullptr;
  int index = 0;
  if (table == 0) {
    if (row > first_table_rows) return nullptr;
    index = row - 1;
  } else if (table == 1) {
    index = first_table_rows + row - 1;
    if (index >= kPaySlots) return nullptr;
  } else {
    return nullptr;
  }
  return &days[index];
}

bool PayPeriod::HasDate(int table, int row) const {
  const PaySlot* slot = SlotAt(table, row);
  return slot != nullptr && slot->date.has_value();
}

namespace {

PayPeriod MakePayPeriod(int year, int month, int closing_day, int first_table_rows) {
  PayPeriod period;
  period.closing_day = closing_day;
  period.first_table_rows = first_table_rows;
  const bool real_month = month >= 1 && month <= 12;
  // Slots before the card month's own days belong to the month before.
  const int previous_year = month == 1 ? year - 1 : year;
  const int previous_month = month == 1 ? 12 : month - 1;
  const int days_from_previous =
      period.closing_day == kMonthEndClosingDay ? 0 : kMonthEndClosingDay - period.closing_day;

  for (int i = 0; i < kPaySlots; ++i) {
    PaySlot& slot = period.days[i];
    if (real_month) {
      slot.date = i < days_from_previous
                      ? DayOf(previous_year, previous_month, period.closing_day + 1 + i)
                      : DayOf(year, month, i - days_from_previous + 1);
    }
    if (i < period.first_table_rows) {
      slot.table = 0;
      slot.row = i + 1;
    } else {
      slot.table = 1;
      slot.row = i - period.first_table_rows + 1;
    }
  }
  return period;
}

}  // namespace

PayPeriod BuildPayPeriod(int year, int month, int sime, int dan) {
  const int closing_day = EffectiveClosingDay(sime);
  const int first_table_rows = EffectiveFirstTableRows(dan);
  // Work over a year builds the same few periods for thousands of cards: each thread keeps the
  // last one built for each month (any other month in one place).
  struct Kept {
    bool built = false;
    int year = 0;
    int month = 0;
    PayPeriod period;
  };
  thread_local std::array<Kept, 13> kept;
  Kept& k = kept[month >= 1 && month <= 12 ? month : 0];
  if (!k.built || k.year != year || k.month != month || k.period.closing_day != closing_day ||
      k.period.first_table_rows != first_table_rows) {
    k.period = MakePayPeriod(year, month, closing_day, first_table_rows);
    k.year = year;
    k.month = month;
    k.built = true;
  }
  return k.period;
}

CalendarDate ClosingDate(int year, int month, int sime) {
  const int closing_day = EffectiveClosingDay(sime);
  if (closing_day == kMonthEndClosingDay) return AddDays(CalendarDate{year, month + 1, 1}, -1);
  return AddDays(CalendarDate{year, month, 1}, closing_day - 1);
}

std::vector<DayCode> HolidayCodes(const HolidayRules& rules) {
  std::vector<DayCode> codes;
  for (int week = 1; week <= 5; ++week) {
    for (const auto& rule : rules) {
      if (rule[0] != 0 && rule[week] == 1) codes.push_back({week, rule[0]});
    }
  }
  return codes;
}

void MarkHolidays(const PayPeriod& period, const HolidayRules& rules, HolidayMarks& marks) {
  const std::vector<DayCode> codes = HolidayCodes(rules);
  for (const PaySlot& slot : period.days) {
    if (!slot.date) continue;
    if (std::find(codes.begin(), codes.end(), DayCodeOf(*slot.date)) != codes.end()) {
      marks[slot.table][slot.row] = 1;
    }
  }
}

std::string DayLabel(const CalendarDate& date, bool holiday) {
  std::string label = holiday ? "休" : "";
  label += std::to_string(date.day);
  if (date.day < 10) label += ' ';
  return label;
}

DayLabels BuildDayLabels(const PayPeriod& period, const HolidayMarks& marks) {
  DayLabels labels;
  for (const PaySlot& slot : period.days) {
    if (slot.date) {
      labels[slot.table][slot.row] = DayLabel(*slot.date, marks[slot.table][slot.row] == 1);
    }
  }
  return labels;
}

std::string ClosingPeriodText(int sime) {
  const int closing_day = EffectiveClosingDay(sime);
  return "月" +
         (closing_day == kMonthEndClosingDay ? std::string("末") : std::to_string(closing_day)) +
         "日〆分";
}

std::string SecondTableStartText(int sime, int dan) {
  int day = EffectiveClosingDay(sime) + EffectiveFirstTableRows(dan) + 1;
  if (day > kMonthEndClosingDay) day -= kMonthEndClosingDay;
  return "後半始まり：" + std::to_string(day) + "日";
}

}  // namespace rokuvane
