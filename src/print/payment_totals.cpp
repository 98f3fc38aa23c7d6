#include "print/payment_totals.h"

namespace rokuvane {

PaymentTotals SumPayments(const std::vector<CardRecord>& cards) {
  PaymentTotals totals;
  for (const CardRecord& card : cards) {
    const CardPayAmounts amounts = CardPayAmountsOf(card);
    if (card.Siha == kPaidByTransfer) {
      totals.transfer_total += amounts.NetPay;
      ++totals.transfer_count;
    } else if (card.Siha == kPaidInCash) {
      totals.cash_total += amounts.NetPay;
      ++totals.cash_count;
    }
    totals.kept_deductions += amounts.kept_deductions;
  }
  return totals;
}

}  // namespace rokuvane
