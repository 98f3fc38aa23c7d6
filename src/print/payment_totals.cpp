#include "print/payment_totals.h"

#include <numeric>

namespace rokuvane {

// Sums run in 64 bits: a damaged card's int32 fields must not overflow them.

std::int64_t KeptDeductions(const CardRecord& card) {
  const std::int64_t deductions =
      std::accumulate(card.KouG.begin(), card.KouG.end(), std::int64_t{0});
  return std::int64_t{card.KenG} + card.NenG + card.KoyoG + card.GenG + deductions;
}

PaymentTotals SumPayments(const std::vector<CardRecord>& cards) {
  PaymentTotals totals;
  for (const CardRecord& card : cards) {
    if (card.Siha == kPaidByTransfer) {
      totals.transfer_total += NetPay(card);
      ++totals.transfer_count;
    } else if (card.Siha == kPaidInCash) {
      totals.cash_total += NetPay(card);
      ++totals.cash_count;
    }
    totals.kept_deductions += KeptDeductions(card);
  }
  return totals;
}

}  // namespace rokuvane
