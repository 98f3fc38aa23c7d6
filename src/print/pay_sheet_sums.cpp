#include "print/pay_sheet_sums.h"

#include <numeric>

namespace rokuvane {
namespace {

std::int64_t Sum(const Int32x5& values) {
  return std::accumulate(values.begin(), values.end(), std::int64_t{0});
}

}  // namespace

PaySheetSums SumPaySheet(const CardRecord& card) {
  PaySheetSums s;
  s.holiday_allowance = std::int64_t{card.KyujituTea} * card.KyuNissu;
  s.taxable_allowances =
      std::int64_t{card.TeaG[0]} + card.TeaG[1] + card.TeaG[2] + s.holiday_allowance;
  s.non_taxable_allowances = std::int64_t{card.TeaG[3]} + card.TeaG[4];
  s.social_insurance = std::int64_t{card.KenG} + card.NenG + card.KoyoG + card.KouG[4];
  s.other_deductions = std::int64_t{card.KouG[0]} + card.KouG[1] + card.KouG[2] + card.KouG[3];
  s.taxable_pay = std::int64_t{card.KihonG} + card.ZanG - card.ChisouG + s.taxable_allowances +
                  card.ChoKa - s.social_insurance;
  s.gross_pay = s.taxable_pay + s.social_insurance + s.non_taxable_allowances + card.ChoHi;
  s.net_pay = s.gross_pay - s.social_insurance - s.other_deductions - card.GenG;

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
