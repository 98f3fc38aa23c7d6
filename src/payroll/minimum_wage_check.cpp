#include "payroll/minimum_wage_check.h"

#include <map>

#include "cards/pay_period.h"
#include "payroll/amounts.h"
#include "payroll/daily.h"
#include "store/pay_class.h"

namespace rokuvane {
namespace {

// The days of the period held to one minimum.
struct HeldDays {
  const MinimumWage* minimum = nullptr;
  std::int64_t calendar_days = 0;
  std::int64_t weekdays_worked = 0;
  std::int64_t weekday_minutes = 0;
  std::int64_t minutes = 0;  // every day worked
  std::array<std::int64_t, kDayBands> weekday_band_minutes{};
};

// Wage `yen` over `minutes` in whole yen an hour, the fraction dropped.
std::int64_t HourlyOf(std::int64_t yen, std::int64_t minutes) { return yen * 60 / minutes; }

}  // namespace

std::vector<MinimumWageShortfall> CheckMinimumWage(const CardRecord& card,
                                                   const CompanyRecord& company, int year,
                                                   const MinimumWages& wages,
                                                   std::string_view prefecture) {
  std::vector<MinimumWageShortfall> shortfalls;
  const PayClass pay_class = PayClassOf(card.ku);
  if (pay_class != PayClass::kHourly && pay_class != PayClass::kDaily &&
      pay_class != PayClass::kFixed) {
    return shortfalls;
  }
  const PayPeriod period = BuildPayPeriod(year, card.Tuki, card.Sime, card.Dan);
  const DayContext context = PrepareDay(card, company);
  // Ordered by the day each minimum took effect, so the texts follow the period.
  std::map<CalendarDate, HeldDays> held;
  std::int64_t period_days = 0;
  for (const PaySlot& slot : period.days) {
    if (!slot.date) continue;
    ++period_days;
    const MinimumWage* minimum = wages.InForce(prefecture, *slot.date);
    if (minimum == nullptr) continue;
    HeldDays& days = held[minimum->from];
    days.minimum = minimum;
    ++days.calendar_days;
    if (!HasArrivalStamp(card, slot.table, slot.row)) continue;
    const DayResult day = ComputeDay(context, card, slot.table, slot.row, kPassWorking);
    if (day.BadRow != 0) continue;
    std::int64_t minutes = 0;
    for (std::int16_t m : day.BandMinutes) minutes += m;
    days.minutes += minutes;
    if (card.KyuHi[slot.table][slot.row] == 1) continue;
    ++days.weekdays_worked;
    days.weekday_minutes += minutes;
    for (int b = 0; b < kDayBands; ++b) days.weekday_band_minutes[b] += day.BandMinutes[b];
  }

  for (const auto& [from, days] : held) {
    const std::int64_t minimum = days.minimum->hourly;
    switch (pay_class) {
      case PayClass::kHourly:
        for (int b = 0; b < kDayBands; ++b) {
          if (days.weekday_band_minutes[b] > 0 && card.Kyu[b] < minimum) {
            shortfalls.push_back(
                {MinimumWageShortfall::Kind::kBandRate, b, card.Kyu[b], *days.minimum});
          }
        }
        break;
      case PayClass::kDaily: {
        if (days.weekday_minutes <= 0) break;
        const std::int64_t wage = std::int64_t{card.Kyu[0]} * days.weekdays_worked;
        if (wage * 60 < minimum * days.weekday_minutes) {
          shortfalls.push_back({MinimumWageShortfall::Kind::kDailyWage, 0,
                                HourlyOf(wage, days.weekday_minutes), *days.minimum});
        }
        break;
      }
      default: {
        if (days.minutes <= 0 || period_days <= 0) break;
        // The fixed wage's part for these days: wage × days / period days, kept exact.
        const std::int64_t part_times_days = std::int64_t{card.Kyu[0]} * days.calendar_days;
        if (part_times_days * 60 < minimum * days.minutes * period_days) {
          shortfalls.push_back({MinimumWageShortfall::Kind::kFixedWage, 0,
                                HourlyOf(part_times_days, days.minutes * period_days),
                                *days.minimum});
        }
        break;
      }
    }
  }
  return shortfalls;
}

std::vector<std::string> MinimumWageTexts(const std::vector<MinimumWageShortfall>& shortfalls) {
  std::vector<std::string> texts;
  for (const MinimumWageShortfall& s : shortfalls) {
    std::string what;
    switch (s.kind) {
      case MinimumWageShortfall::Kind::kBandRate:
        what = "時間帯" + std::to_string(s.band + 1) + "の時給 ";
        break;
      case MinimumWageShortfall::Kind::kDailyWage:
        what = "日給を就業時間で割った時給 ";
        break;
      case MinimumWageShortfall::Kind::kFixedWage:
        what = "固定給を就業時間で割った時給 ";
        break;
    }
    texts.push_back(what + FormatAmount(s.hourly) + "円は、" + s.minimum.prefecture +
                    "の最低賃金 " + FormatAmount(s.minimum.hourly) + "円（" +
                    FormatDate(s.minimum.from) + " から）を下回っています。");
  }
  return texts;
}

}  // namespace rokuvane
