#pragma once
// The pay ledger's figures of a card, worked out from the stored results of the monthly
// computation, and the totals over the ledger's cards. Sums are 64-bit: a ledger of many
// cards, or a card of large amounts, must not wrap around.

#include <array>
#include <cstdint>

#include "payroll/pay_amounts.h"
#include "store/card_record.h"

namespace rokuvane {

// A card's amounts are CardPayAmountsOf (payroll/pay_amounts.h), as the details view's.

struct LedgerTotals {
  std::int64_t MonthlyPay = 0;
  std::int64_t GrossPay = 0;
  std::int64_t HealthInsurance = 0;
  std::int64_t Pension = 0;
  std::int64_t EmploymentInsurance = 0;
  std::int64_t WithholdingTax = 0;
  std::int64_t YearEndSettlement = 0;  // as a deduction: a refund negative
  std::int64_t NetPay = 0;
  std::array<std::int64_t, 5> Deductions{};

  void Add(const CardRecord& card);
  bool operator==(const LedgerTotals&) const = default;
};

}  // namespace rokuvane
