#pragma once
// The Japanese eras, as dates are typed and shown: their names, the letters that stand for them
// and their first days.

#include <string>
#include <string_view>

#include "store/datetime.h"

namespace rokuvane {

struct JapaneseEra {
  std::string_view name;  // "令和"
  char letter;            // 'R'
  CalendarDate first_day;
};

// Oldest first.
inline constexpr JapaneseEra kJapaneseEras[] = {
    {"明治", 'M', {1868, 10, 23}}, {"大正", 'T', {1912, 7, 30}}, {"昭和", 'S', {1926, 12, 25}},
    {"平成", 'H', {1989, 1, 8}},   {"令和", 'R', {2019, 5, 1}},
};

// A date in its era: "令和8年4月1日", "平成31年4月30日", "令和元年5月1日"; a date before 明治 in
// the western year ("1868年1月1日").
std::string EraDateText(const CalendarDate& date);

// The era a date lies in and its year of that era (1 for 元年); before 明治 no era name and the
// western year.
struct EraYear {
  std::string_view name;  // "令和", or empty
  int year = 0;
};
EraYear EraYearOf(const CalendarDate& date);

// A year's number as its era writes it: "8", or "元" for the first year.
std::string EraYearNumber(const EraYear& era_year);

// A calendar year in the era of its last day: "令和8年" for 2026, "令和元年" for 2019.
std::string EraYearText(int year);

}  // namespace rokuvane
