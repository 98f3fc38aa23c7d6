#pragma once
// A calendar month of a year: the premium month of social insurance, the month from which a
// standard monthly remuneration or a rate applies. Written "yyyy-mm" in the files.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "store/datetime.h"

namespace rokuvane {

struct YearMonth {
  int year = 1900;
  int month = 1;  // 1..12
  auto operator<=>(const YearMonth&) const = default;
};

// The month `months` later (earlier when negative).
YearMonth AddMonths(const YearMonth& month, int months);
// The month that holds the day.
inline YearMonth MonthOf(const CalendarDate& date) { return {date.year, date.month}; }

// "yyyy-mm".
std::string YearMonthText(const YearMonth& month);
// Reads exactly "yyyy-mm" (years 1000..9999, months 01..12); none for anything else.
std::optional<YearMonth> ParseYearMonthText(std::string_view text);

}  // namespace rokuvane
