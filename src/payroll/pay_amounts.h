#pragma once
// The one sum of a card's pay and deductions, which the monthly computation, the results panel,
// every report, the views and the tool all take: exact in 64 bits, so that a damaged card's
// amounts never wrap around and every place shows the same figures for it.

#include <cstdint>

#include "store/card_record.h"

namespace rokuvane {

struct CardPayAmounts {
  std::int64_t HolidayAllowance = 0;  // 休日出勤手当: KyujituTea × KyuNissu
  // 手当課税分: the taxable allowances TeaG(0..2) and the holiday allowance.
  std::int64_t TaxableAllowances = 0;
  // 手当非課税分: the non-taxable allowances TeaG(3..4), the commuting allowance among them.
  std::int64_t NonTaxableAllowances = 0;
  // 月例給与: base pay and overtime, less the late deduction, the taxable allowances and the
  // taxable adjustment ChoKa.
  std::int64_t monthly_pay = 0;
  // 支給金額合計 (the gross pay): monthly pay, the non-taxable allowances and the non-taxable
  // adjustment ChoHi; every payment, taxable or not, the pay employment insurance is charged on.
  std::int64_t TotalPay = 0;
  // Deducted before tax (社保等計): health insurance, pension, employment insurance and the
  // deduction KouG(4).
  std::int64_t PreTaxDeductions = 0;
  // 社会保険料控除後の給与等の金額: monthly pay less the deductions before tax, the amount
  // withholding tax is computed from.
  std::int64_t TaxableAmount = 0;
  // Deducted after tax: KouG(0..3).
  std::int64_t AfterTaxDeductions = 0;
  // The year-end settlement the card carries (store/card_year_end.h), none on most cards: the
  // part of the excess set against the card's own tax (年末調整充当額), the rest of it paid back
  // (年末調整還付) and the shortfall collected (年末調整徴収).
  std::int64_t year_end_set_against = 0;
  std::int64_t year_end_refund = 0;
  std::int64_t year_end_collect = 0;
  // The settlement as a deduction: the shortfall less the excess (negative for a refund).
  std::int64_t year_end_settlement = 0;
  // What the employer keeps (控除預かり分): the deductions before tax, the withholding tax GenG,
  // the deductions after tax and the year-end settlement.
  std::int64_t kept_deductions = 0;
  // 差引支給額 (the net pay): the total pay less every deduction.
  std::int64_t NetPay = 0;

  bool operator==(const CardPayAmounts&) const = default;
};

CardPayAmounts CardPayAmountsOf(const CardRecord& card);

}  // namespace rokuvane
