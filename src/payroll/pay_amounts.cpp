#include "payroll/pay_amounts.h"

#include "store/pay_item_slots.h"

namespace rokuvane {

CardPayAmounts CardPayAmountsOf(const CardRecord& card) {
  CardPayAmounts a;
  a.holiday_allowance = std::int64_t{card.KyujituTea} * card.KyuNissu;
  a.taxable_allowances =
      SumOfSlots(card.TeaG, 0, kFirstNonTaxableAllowanceSlot) + a.holiday_allowance;
  a.non_taxable_allowances = SumOfSlots(card.TeaG, kFirstNonTaxableAllowanceSlot, kPayItemSlots);
  a.monthly_pay =
      std::int64_t{card.KihonG} + card.ZanG - card.ChisouG + a.taxable_allowances + card.ChoKa;
  a.gross_pay = a.monthly_pay + a.non_taxable_allowances + card.ChoHi;
  a.social_insurance =
      std::int64_t{card.KenG} + card.NenG + card.KoyoG + card.KouG[kPreTaxDeductionSlot];
  a.taxable_amount = a.monthly_pay - a.social_insurance;
  a.after_tax_deductions = SumOfSlots(card.KouG, 0, kPreTaxDeductionSlot);
  a.deductions = a.social_insurance + card.GenG + a.after_tax_deductions;
  a.net_pay = a.gross_pay - a.deductions;
  return a;
}

}  // namespace rokuvane
