#include "payroll/pay_amounts.h"

#include "store/pay_item_slots.h"

namespace rokuvane {

CardPayAmounts CardPayAmountsOf(const CardRecord& card) {
  CardPayAmounts a;
  a.HolidayAllowance = std::int64_t{card.KyujituTea} * card.KyuNissu;
  a.TaxableAllowances =
      SumOfSlots(card.TeaG, 0, kFirstNonTaxableAllowanceSlot) + a.HolidayAllowance;
  a.NonTaxableAllowances = SumOfSlots(card.TeaG, kFirstNonTaxableAllowanceSlot, kPayItemSlots);
  a.monthly_pay =
      std::int64_t{card.KihonG} + card.ZanG - card.ChisouG + a.TaxableAllowances + card.ChoKa;
  a.TotalPay = a.monthly_pay + a.NonTaxableAllowances + card.ChoHi;
  a.PreTaxDeductions =
      std::int64_t{card.KenG} + card.NenG + card.KoyoG + card.KouG[kPreTaxDeductionSlot];
  a.TaxableAmount = a.monthly_pay - a.PreTaxDeductions;
  a.AfterTaxDeductions = SumOfSlots(card.KouG, 0, kPreTaxDeductionSlot);
  a.kept_deductions = a.PreTaxDeductions + card.GenG + a.AfterTaxDeductions;
  a.NetPay = a.TotalPay - a.kept_deductions;
  return a;
}

}  // namespace rokuvane
