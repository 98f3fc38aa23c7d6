#include "payroll/closing_day_change.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "cards/pay_period.h"
#include "payroll/card_month.h"

namespace rokuvane {
namespace {

constexpr int kMonthsLooked = 36;  // from January of the year before today's

// The dated days of a card month's period, first and last.
std::optional<DateRange> PeriodRange(int year, int month, int sime, int dan) {
  const PayPeriod period = BuildPayPeriod(year, month, sime, dan);
  std::optional<DateRange> range;
  for (const PaySlot& slot : period.days) {
    if (!slot.date) continue;
    if (!range) range = DateRange{*slot.date, *slot.date};
    range->first = std::min(range->first, *slot.date);
    range->last = std::max(range->last, *slot.date);
  }
  return range;
}

bool Holds(const DateRange& range, const CalendarDate& date) {
  return range.first <= date && date <= range.last;
}

bool Overlap(const DateRange& a, const DateRange& b) {
  return a.first <= b.last && b.first <= a.last;
}

}  // namespace

CardMonthOf FirstUnpaidCardMonth(const CompanyRecord& stored, const CalendarDate& today) {
  for (int i = 0; i < kMonthsLooked; ++i) {
    const int year = today.year - 1 + i / 12;
    const int month = i % 12 + 1;
    if (!(PayDate(year, month, stored) < today)) return {year, month};
  }
  // A pay date is at most a month after its card month, so the loop always ends above.
  return {today.year + 1, 12};
}

DoublyPaidDays FindDoublyPaidDays(const std::vector<StoredCardPeriod>& cards,
                                  const CompanyRecord& stored, const CompanyRecord& edited,
                                  const CalendarDate& today) {
  DoublyPaidDays found;
  if (EffectiveClosingDay(stored.Sime) == EffectiveClosingDay(edited.Sime)) return found;
  const CardMonthOf unpaid = FirstUnpaidCardMonth(stored, today);
  found.year = unpaid.year;
  found.month = unpaid.month;
  const std::optional<DateRange> new_period =
      PeriodRange(unpaid.year, unpaid.month, edited.Sime, edited.Dan);
  if (!new_period) return found;
  found.new_period = *new_period;

  for (const StoredCardPeriod& card : cards) {
    const CalendarDate pay_date = PayDate(card.year, card.month, stored);
    if (!(pay_date < today)) continue;
    const std::optional<DateRange> period = PeriodRange(card.year, card.month, card.Sime, card.Dan);
    if (!period || !Overlap(*period, *new_period)) continue;
    auto group = std::find_if(found.paid.begin(), found.paid.end(), [&](const PaidCardGroup& g) {
      return g.year == card.year && g.month == card.month && g.period == *period;
    });
    if (group == found.paid.end()) {
      found.paid.push_back({card.year, card.month, *period, pay_date, {}});
      group = found.paid.end() - 1;
    }
    group->cards.push_back(card);
  }
  std::sort(found.paid.begin(), found.paid.end(),
            [](const PaidCardGroup& a, const PaidCardGroup& b) {
              return std::tie(a.year, a.month, a.period.first) <
                     std::tie(b.year, b.month, b.period.first);
            });

  // The days of the new period that a paid card covers, in runs of consecutive days.
  for (CalendarDate day = new_period->first; day <= new_period->last; day = AddDays(day, 1)) {
    const bool paid = std::any_of(found.paid.begin(), found.paid.end(),
                                  [&](const PaidCardGroup& g) { return Holds(g.period, day); });
    if (!paid) continue;
    if (!found.days.empty() && AddDays(found.days.back().last, 1) == day) {
      found.days.back().last = day;
    } else {
      found.days.push_back({day, day});
    }
  }
  return found;
}

}  // namespace rokuvane
