#include "store/japanese_era.h"

#include <iterator>

namespace rokuvane {

std::string EraDateText(const CalendarDate& date) {
  const std::string month_day = std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
  for (auto era = std::rbegin(kJapaneseEras); era != std::rend(kJapaneseEras); ++era) {
    if (date < era->first_day) continue;
    const int year = date.year - era->first_day.year + 1;
    return std::string(era->name) + (year == 1 ? "元" : std::to_string(year)) + "年" + month_day;
  }
  return std::to_string(date.year) + "年" + month_day;
}

}  // namespace rokuvane
