#include "payroll/pay_amounts.h"

#include <optional>

#include "store/card_year_end.h"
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
  if (const std::optional<CardYearEndSettlement> settled = CardYearEndOf(card)) {
    a.year_end_set_against = settled->set_against;
    a.year_end_refund = settled->refund;
    a.year_end_collect = settled->collect;
    a.year_end_settlement = settled->collect - settled->set_against - settled->refund;
  }
  a.kept_deductions = a.PreTaxDeductions + card.GenG + a.AfterTaxDeductions + a.year_end_settlement;
  a.NetPay = a.TotalPay - a.kept_deductions;
  return a;
}

}  // namespace rokuvane
