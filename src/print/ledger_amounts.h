#pragma once
// The pay ledger's figures of a card, worked out from the stored results of the monthly
// computation, and the totals over the ledger's cards. Sums are 64-bit: a ledger of many
// cards, or a card of large amounts, must not wrap around.

#include <array>
#include <cstdint>

#include "store/card_record.h"

namespace rokuvane {

struct LedgerAmounts {
  std::int64_t HolidayAllowance = 0;  // per day x holiday days
  // Base pay, overtime, late deduction, holiday allowance, taxable allowances 0-2 and the
  // taxable adjustment.
  std::int64_t MonthlyPay = 0;
  // Monthly pay, non-taxable allowances 3-4 and the non-taxable adjustment.
  std::int64_t GrossPay = 0;
  // Health insurance, pension, employment insurance and the pre-tax deduction 4.
  std::int64_t SocialInsurance = 0;
  // Gross pay less social insurance, withholding tax and deductions 0-3.
  std::int64_t NetPay = 0;

  bool operator==(const LedgerAmounts&) const = default;
};

LedgerAmounts LedgerAmountsOf(const CardRecord& card);

struct LedgerTotals {
  std::int64_t MonthlyPay = 0;
  std::int64_t GrossPay = 0;
  std::int64_t HealthInsurance = 0;
  std::int64_t Pension = 0;
  std::int64_t EmploymentInsurance = 0;
  std::int64_t WithholdingTax = 0;
  std::int64_t NetPay = 0;
  std::array<std::int64_t, 5> Deductions{};

  void Add(const CardRecord& card);
  bool operator==(const LedgerTotals&) const = default;
};

}  // namespace rokuvane
