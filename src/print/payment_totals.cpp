#include "print/payment_totals.h"

#include <numeric>

namespace rokuvane {

// Sums run in 64 bits: a damaged card's int32 fields must not overflow them.

std::int64_t KeptDeductions(const CardRecord& card) {
  const std::int64_t deductions =
      std::accumulate(card.KouG.begin(), card.KouG.end(), std::int64_t{0});
  return std::int64_t{card.KenG} + card.NenG + card.KoyoG + card.GenG + deductions;
}

bool UnknownPaymentMethod(std::int16_t siha) {
  return siha != kPaidInCash && siha != kPaidByTransfer && siha != kPaidByPostalTransfer;
}

PaymentTotals SumPayments(const std::vector<CardRecord>& cards) {
  PaymentTotals totals;
  for (const CardRecord& card : cards) {
    MethodTotal& method = card.Siha == kPaidByTransfer         ? totals.transfer
                          : card.Siha == kPaidByPostalTransfer ? totals.postal
                          : card.Siha == kPaidInCash           ? totals.cash
                                                               : totals.unknown;
    method.total += NetPay(card);
    ++method.count;
    totals.kept_deductions += KeptDeductions(card);
  }
  return totals;
}

}  // namespace rokuvane
