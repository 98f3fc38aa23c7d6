#include "print/ledger_amounts.h"

namespace rokuvane {

void LedgerTotals::Add(const CardRecord& card) {
  const CardPayAmounts a = CardPayAmountsOf(card);
  MonthlyPay += a.monthly_pay;
  GrossPay += a.TotalPay;
  HealthInsurance += card.KenG;
  Pension += card.NenG;
  EmploymentInsurance += card.KoyoG;
  WithholdingTax += card.GenG;
  YearEndSettlement += a.year_end_settlement;
  NetPay += a.NetPay;
  for (std::size_t i = 0; i < Deductions.size(); ++i) Deductions[i] += card.KouG[i];
}

}  // namespace rokuvane
