#include "print/payment_totals.h"

#include "payroll/pay_amounts.h"

namespace rokuvane {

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
    // The one exact sum of the card: a damaged card's int32 fields never overflow it.
    const CardPayAmounts amounts = CardPayAmountsOf(card);
    method.total += amounts.NetPay;
    ++method.count;
    totals.kept_deductions += amounts.kept_deductions;
  }
  return totals;
}

}  // namespace rokuvane
