#include "print/ledger_amounts.h"

namespace rokuvane {

LedgerAmounts LedgerAmountsOf(const CardRecord& card) {
  LedgerAmounts a;
  a.HolidayAllowance = std::int64_t{card.KyujituTea} * card.KyuNissu;
  a.MonthlyPay = std::int64_t{card.KihonG} + card.ZanG - card.ChisouG + a.HolidayAllowance +
                 card.TeaG[0] + card.TeaG[1] + card.TeaG[2] + card.ChoKa;
  a.GrossPay = a.MonthlyPay + card.TeaG[3] + card.TeaG[4] + card.ChoHi;
  a.SocialInsurance = std::int64_t{card.KenG} + card.NenG + card.KoyoG + card.KouG[4];
  a.NetPay = a.GrossPay - a.SocialInsurance - card.GenG - card.KouG[0] - card.KouG[1] -
             card.KouG[2] - card.KouG[3];
  return a;
}

void LedgerTotals::Add(const CardRecord& card) {
  const LedgerAmounts a = LedgerAmountsOf(card);
  MonthlyPay += a.MonthlyPay;
  GrossPay += a.GrossPay;
  HealthInsurance += card.KenG;
  Pension += card.NenG;
  EmploymentInsurance += card.KoyoG;
  WithholdingTax += card.GenG;
  NetPay += a.NetPay;
  for (std::size_t i = 0; i < Deductions.size(); ++i) Deductions[i] += card.KouG[i];
}

}  // namespace rokuvane
