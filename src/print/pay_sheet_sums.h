#pragma once
// The sums a pay calculation sheet prints beside the card's own amounts. They are worked out
// from the amounts the monthly computation stored, in 64 bits so that no card can overflow them.

#include <cstdint>

#include "payroll/pay_amounts.h"
#include "store/card_record.h"

namespace rokuvane {

struct PaySheetSums {
  CardPayAmounts pay;  // the pay and deductions, those of every report

  // The hourly class's premiums and worked minutes, each with its holiday part.
  std::int64_t overtime_minutes = 0;
  std::int64_t overtime_pay = 0;
  std::int64_t holiday_overtime_minutes = 0;
  std::int64_t holiday_overtime_pay = 0;
  std::int64_t late_night_minutes = 0;
  std::int64_t late_night_pay = 0;
  std::int64_t holiday_late_night_minutes = 0;
  std::int64_t holiday_late_night_pay = 0;
  std::int64_t worked_minutes = 0;
  std::int64_t holiday_worked_minutes = 0;
};

PaySheetSums SumPaySheet(const CardRecord& card);

}  // namespace rokuvane
