#include "payroll/card_work_time.h"

#include <numeric>

#include "payroll/daily.h"
#include "store/pay_class.h"

namespace rokuvane {
namespace {

template <typename Array>
std::int64_t Sum(const Array& values) {
  return std::accumulate(values.begin(), values.end(), std::int64_t{0});
}

// The days with an arrival stamp in the pay period and their minutes, as the card window totals
// each line; a line whose stamps are out of order is a day without minutes.
void FromDayLines(const CardRecord& card, const CompanyRecord& company, int year,
                  CardWorkTime& time) {
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 1; r < kCardRows; ++r) {
      const DayTotal total = ComputeDayTotal(card, company, year, card.Tuki, h, r);
      if (total.kind == DayTotal::Kind::kHidden) continue;
      const bool holiday = card.KyuHi[h][r] == 1;
      ++time.days;
      if (holiday) ++time.holiday_days;
      if (total.kind != DayTotal::Kind::kMinutes) continue;
      time.minutes += total.minutes;
      if (holiday) time.holiday_minutes += total.minutes;
    }
  }
}

}  // namespace

CardWorkTime CardWorkTimeOf(const CardRecord& card, const CompanyRecord& company, int year) {
  CardWorkTime time;
  switch (PayClassOf(card.ku)) {
    case PayClass::kHourly:
      time.days = card.Nissu;
      time.holiday_days = card.KyuNissu;
      // The per-band minutes without "Kyu" hold every day, holidays included.
      time.minutes = Sum(card.TujoFun);
      time.holiday_minutes = Sum(card.KyuTujoFun);
      if (card.ZanWariCHK == 1) time.overtime_minutes = Sum(card.ZanWariFun);
      if (card.SinWariCHK == 1) time.late_night_minutes = Sum(card.SinWariFun);
      break;
    case PayClass::kDaily:
      FromDayLines(card, company, year, time);
      time.days = card.Nissu;
      time.holiday_days = card.KyuNissu;
      time.overtime_minutes =
          std::int64_t{card.HayadeFun} + card.ZangyoFun - card.HayadeSaji - card.ZangyoSaji;
      break;
    default:
      FromDayLines(card, company, year, time);
      break;
  }
  return time;
}

}  // namespace rokuvane
