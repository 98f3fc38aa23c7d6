#pragma once
// The working time of a card's month as the wage ledger shows it (労働基準法 108条, 施行規則 54条:
// days worked, hours worked, overtime, holiday and late-night hours). What the monthly
// computation counted is taken from the card; what it counts for no class (the days and hours of
// a fixed wage, the hours of a daily wage) comes from the card's day lines, as the card window
// shows each line's total.

#include <cstdint>
#include <optional>

#include "store/card_record.h"
#include "store/company_record.h"

namespace rokuvane {

struct CardWorkTime {
  std::int64_t days = 0;             // days worked
  std::int64_t holiday_days = 0;     // of them, days marked as holidays
  std::int64_t minutes = 0;          // worked on every day
  std::int64_t holiday_minutes = 0;  // of them, on the holidays
  // None where the card counts none: overtime for the hourly class only with its overtime
  // premium, for the daily class always (early and late work less the unconditional
  // deductions); late night for the hourly class only with its late-night premium.
  std::optional<std::int64_t> overtime_minutes;
  std::optional<std::int64_t> late_night_minutes;

  bool operator==(const CardWorkTime&) const = default;
};

// The card of month `card.Tuki` in the year folder `year`, with the company's rules for the day
// lines (grace minutes).
CardWorkTime CardWorkTimeOf(const CardRecord& card, const CompanyRecord& company, int year);

}  // namespace rokuvane
