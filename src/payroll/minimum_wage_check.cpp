#include "payroll/minimum_wage_check.h"

#include <algorithm>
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

// The prefecture's minimums, oldest first.
std::vector<const MinimumWage*> MinimumsOf(const MinimumWages& wages, std::string_view prefecture) {
  std::vector<const MinimumWage*> minimums;
  for (const MinimumWage& wage : wages.wages) {
    if (wage.prefecture == prefecture) minimums.push_back(&wage);
  }
  std::sort(minimums.begin(), minimums.end(),
            [](const MinimumWage* a, const MinimumWage* b) { return a->from < b->from; });
  return minimums;
}

// False for an hourly card whose every band in use pays at least the highest minimum: it falls
// short on no day, whatever its day lines hold.
bool MayFallShort(const CardRecord& card, const DayContext& context,
                  const std::vector<const MinimumWage*>& minimums) {
  if (minimums.empty()) return false;
  if (PayClassOf(card.ku) != PayClass::kHourly) return true;
  std::int64_t highest = 0;
  for (const MinimumWage* wage : minimums) highest = std::max(highest, wage->hourly);
  return std::any_of(card.Kyu.begin(), card.Kyu.begin() + context.UsedBands,
                     [highest](std::int32_t rate) { return rate < highest; });
}

}  // namespace

bool MayFallShortOfMinimumWage(const CardRecord& card, const CompanyRecord& company,
                               const MinimumWages& wages, std::string_view prefecture) {
  return MayFallShort(card, PrepareDay(card, company), MinimumsOf(wages, prefecture));
}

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
  const std::vector<const MinimumWage*> minimums = MinimumsOf(wages, prefecture);
  if (minimums.empty()) return shortfalls;
  const auto in_force = [&minimums](const CalendarDate& date) -> const MinimumWage* {
    const MinimumWage* found = nullptr;
    for (const MinimumWage* wage : minimums) {
      if (date < wage->from) break;
      found = wage;
    }
    return found;
  };
  const PayPeriod period = BuildPayPeriod(year, card.Tuki, card.Sime, card.Dan);
  const DayContext context = PrepareDay(card, company);
  if (!MayFallShort(card, context, minimums)) return shortfalls;
  // Ordered by the day each minimum took effect, so the texts follow the period.
  std::map<CalendarDate, HeldDays> held;
  std::int64_t period_days = 0;
  for (const PaySlot& slot : period.days) {
    if (!slot.date) continue;
    ++period_days;
    const MinimumWage* minimum = in_force(*slot.date);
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
