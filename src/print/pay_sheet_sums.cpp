#include "print/pay_sheet_sums.h"

#include <numeric>

#include "payroll/pay_amounts.h"
#include "store/pay_item_slots.h"

namespace rokuvane {
namespace {

std::int64_t Sum(const Int32x5& values) {
  return std::accumulate(values.begin(), values.end(), std::int64_t{0});
}

}  // namespace

PaySheetSums SumPaySheet(const CardRecord& card) {
  PaySheetSums s;
  // The pay and net pay are those of every report; the sheet names their parts as well.
  const CardPayAmounts pay = CardPayAmountsOf(card);
  s.holiday_allowance = pay.holiday_allowance;
  s.taxable_allowances =
      SumOfSlots(card.TeaG, 0, kFirstNonTaxableAllowanceSlot) + s.holiday_allowance;
  s.non_taxable_allowances = SumOfSlots(card.TeaG, kFirstNonTaxableAllowanceSlot, kPayItemSlots);
  s.social_insurance = pay.social_insurance;
  s.other_deductions = SumOfSlots(card.KouG, 0, kPreTaxDeductionSlot);
  s.taxable_pay = pay.monthly_pay - pay.social_insurance;
  s.gross_pay = pay.gross_pay;
  s.net_pay = pay.net_pay;

  s.overtime_minutes = Sum(card.ZanWariFun);
  s.overtime_pay = Sum(card.ZanWariG);
  s.holiday_overtime_minutes = Sum(card.KyuZanWariFun);
  s.holiday_overtime_pay = Sum(card.KyuZanWariG);
  s.late_night_minutes = Sum(card.SinWariFun);
  s.late_night_pay = Sum(card.SinWariG);
  s.holiday_late_night_minutes = Sum(card.KyuSinWariFun);
  s.holiday_late_night_pay = Sum(card.KyuSinWariG);
  s.worked_minutes = Sum(card.TujoFun);
  s.holiday_worked_minutes = Sum(card.KyuTujoFun);
  return s;
}

}  // namespace rokuvane
