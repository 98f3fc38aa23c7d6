#include "store/japanese_era.h"

#include <iterator>

namespace rokuvane {

EraYear EraYearOf(const CalendarDate& date) {
  for (auto era = std::rbegin(kJapaneseEras); era != std::rend(kJapaneseEras); ++era) {
    if (date < era->first_day) continue;
    return {era->name, date.year - era->first_day.year + 1};
  }
  return {"", date.year};
}

std::string EraYearNumber(const EraYear& era_year) {
  return !era_year.name.empty() && era_year.year == 1 ? "元" : std::to_string(era_year.year);
}

std::string EraDateText(const CalendarDate& date) {
  const EraYear era = EraYearOf(date);
  return std::string(era.name) + EraYearNumber(era) + "年" + std::to_string(date.month) + "月" +
         std::to_string(date.day) + "日";
}

std::string EraYearText(int year) {
  const EraYear era = EraYearOf(CalendarDate{year, 12, 31});
  return std::string(era.name) + EraYearNumber(era) + "年";
}

}  // namespace rokuvane
