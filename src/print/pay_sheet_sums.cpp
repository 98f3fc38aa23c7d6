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
  s.pay = CardPayAmountsOf(card);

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
