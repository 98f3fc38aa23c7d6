#pragma once
// A card's amounts as the reports and the views add them up: exact in 64 bits, so that a
// damaged card's amounts never wrap around.

#include <cstdint>

#include "store/card_record.h"

namespace rokuvane {

struct CardPayAmounts {
  std::int64_t holiday_allowance = 0;  // KyujituTea × KyuNissu
  // Base pay, overtime, less the late deduction, the holiday allowance, the taxable allowances
  // 0..2 and the taxable adjustment.
  std::int64_t monthly_pay = 0;
  // Monthly pay, the non-taxable allowances 3..4 and the non-taxable adjustment.
  std::int64_t gross_pay = 0;
  // Health insurance, pension, employment insurance and the pre-tax deduction 4.
  std::int64_t social_insurance = 0;
  // Gross pay less social insurance, withholding tax and the deductions 0..3.
  std::int64_t net_pay = 0;

  bool operator==(const CardPayAmounts&) const = default;
};

CardPayAmounts CardPayAmountsOf(const CardRecord& card);

}  // namespace rokuvane
