#include "payroll/pay_amounts.h"

#include "store/pay_item_slots.h"

namespace rokuvane {

CardPayAmounts CardPayAmountsOf(const CardRecord& card) {
  CardPayAmounts a;
  a.holiday_allowance = std::int64_t{card.KyujituTea} * card.KyuNissu;
  a.monthly_pay = std::int64_t{card.KihonG} + card.ZanG - card.ChisouG + a.holiday_allowance +
                  SumOfSlots(card.TeaG, 0, kFirstNonTaxableAllowanceSlot) + card.ChoKa;
  a.gross_pay = a.monthly_pay +
                SumOfSlots(card.TeaG, kFirstNonTaxableAllowanceSlot, kPayItemSlots) + card.ChoHi;
  a.social_insurance =
      std::int64_t{card.KenG} + card.NenG + card.KoyoG + card.KouG[kPreTaxDeductionSlot];
  a.net_pay =
      a.gross_pay - a.social_insurance - card.GenG - SumOfSlots(card.KouG, 0, kPreTaxDeductionSlot);
  return a;
}

}  // namespace rokuvane
