#pragma once
// What one card pays out and what the month's payment list adds up, before anything is printed.

#include <cstdint>
#include <vector>

#include "payroll/pay_amounts.h"
#include "store/card_record.h"

namespace rokuvane {

// `Siha`, the card's payment method. Any other value (a damaged card) is a method of its own,
// "unknown", so that the list still accounts for every card.
inline constexpr std::int16_t kPaidInCash = 0;
inline constexpr std::int16_t kPaidByTransfer = 1;
inline constexpr std::int16_t kPaidByPostalTransfer = 2;

// A card's net pay and what the employer keeps of its pay (insurance, withholding tax and every
// deduction) are those of every report (CardPayAmountsOf: NetPay, kept_deductions); only the
// month's sums are the list's own.

// The net pay and the number of the cards of one payment method.
struct MethodTotal {
  std::int64_t total = 0;
  int count = 0;
};

struct PaymentTotals {
  MethodTotal transfer;
  MethodTotal postal;
  MethodTotal cash;
  MethodTotal unknown;
  std::int64_t kept_deductions = 0;  // over every card, whatever its payment method

  // Every card's gross pay: the net pay of every method and what the employer keeps.
  std::int64_t TotalPayment() const {
    return transfer.total + postal.total + cash.total + unknown.total + kept_deductions;
  }
};

// Whether a card's `Siha` is none of the three methods.
bool UnknownPaymentMethod(std::int16_t siha);

PaymentTotals SumPayments(const std::vector<CardRecord>& cards);

}  // namespace rokuvane
