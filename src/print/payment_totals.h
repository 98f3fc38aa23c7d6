#pragma once
// What one card pays out and what the month's payment list adds up, before anything is printed.

#include <cstdint>
#include <vector>

#include "payroll/pay_amounts.h"
#include "store/card_record.h"

namespace rokuvane {

// `Siha`, the card's payment method; other values belong to neither list.
inline constexpr std::int16_t kPaidInCash = 0;
inline constexpr std::int16_t kPaidByTransfer = 1;

// A card's net pay and what the employer keeps of its pay (insurance, withholding tax and every
// deduction) are those of every report (CardPayAmountsOf: NetPay, kept_deductions); only the
// month's sums are the list's own.

struct PaymentTotals {
  std::int64_t transfer_total = 0;
  int transfer_count = 0;
  std::int64_t cash_total = 0;
  int cash_count = 0;
  std::int64_t kept_deductions = 0;  // over every card, whatever its payment method

  std::int64_t TotalPayment() const { return transfer_total + cash_total + kept_deductions; }
};

PaymentTotals SumPayments(const std::vector<CardRecord>& cards);

}  // namespace rokuvane
