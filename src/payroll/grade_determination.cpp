#include "payroll/grade_determination.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "payroll/pay_amounts.h"
#include "payroll/pay_base_days.h"
#include "store/pay_class.h"

namespace rokuvane {
namespace {

int RequiredDays(const BaseDayRules& days, InsuredWorkKind kind) {
  return kind == InsuredWorkKind::kShortTime ? days.short_time : days.regular;
}

// The month after (year, month).
std::pair<int, int> NextMonth(int year, int month) {
  return month == 12 ? std::pair(year + 1, 1) : std::pair(year, month + 1);
}

PaidMonth MonthOf(const std::vector<PaidCard>& cards, int year, int month) {
  PaidMonth paid;
  paid.year = year;
  paid.month = month;
  for (const PaidCard& c : cards) {
    if (c.pay_date.year != year || c.pay_date.month != month) continue;
    ++paid.cards;
    paid.pay += CardPayAmountsOf(c.card).TotalPay;
    paid.base_days += PaymentBaseDays(c.card, c.data_year);
  }
  return paid;
}

// Counts the months with `days` base days and averages them.
void Average(PayAverage& average, int days) {
  average.required_days = days;
  average.counted = 0;
  std::int64_t sum = 0;
  for (PaidMonth& month : average.months) {
    month.counted = month.cards > 0 && month.base_days >= days;
    if (!month.counted) continue;
    ++average.counted;
    sum += month.pay;
  }
  average.average.reset();
  if (average.counted > 0) average.average = sum / average.counted;
}

// What a card's fixed pay is: its class and its rates.
struct FixedPay {
  std::int16_t ku = 0;
  std::array<std::int64_t, 5> rates{};
  bool operator==(const FixedPay&) const = default;
};

FixedPay FixedPayOf(const CardRecord& card) {
  FixedPay pay;
  pay.ku = card.ku;
  // A fixed wage and a daily wage are Kyu(0) (the daily class's Kyu(1), Kyu(2) price overtime
  // and lateness, which are not fixed pay); an hourly card's every band.
  const int rates = PayClassOf(card.ku) == PayClass::kHourly ? 5 : 1;
  for (int i = 0; i < rates; ++i) pay.rates[i] = card.Kyu[i];
  return pay;
}

}  // namespace

PayAverage RegularDetermination(const std::vector<PaidCard>& cards, int year, InsuredWorkKind kind,
                                const BaseDayRules& days) {
  PayAverage average;
  for (int i = 0; i < 3; ++i) average.months[i] = MonthOf(cards, year, 4 + i);
  Average(average, RequiredDays(days, kind));
  if (kind == InsuredWorkKind::kPartTime && average.counted == 0) Average(average, days.part_time);
  return average;
}

std::vector<FixedPayChange> FixedPayChanges(const std::vector<PaidCard>& cards, int year,
                                            InsuredWorkKind kind, const BaseDayRules& days) {
  std::vector<const PaidCard*> paid;
  for (const PaidCard& c : cards) paid.push_back(&c);
  std::stable_sort(paid.begin(), paid.end(),
                   [](const PaidCard* a, const PaidCard* b) { return a->pay_date < b->pay_date; });
  std::vector<FixedPayChange> changes;
  for (std::size_t i = 1; i < paid.size(); ++i) {
    const FixedPay before = FixedPayOf(paid[i - 1]->card);
    const FixedPay after = FixedPayOf(paid[i]->card);
    if (before == after || paid[i]->pay_date.year != year) continue;
    FixedPayChange change;
    change.year = paid[i]->pay_date.year;
    change.month = paid[i]->pay_date.month;
    // Two changes paid in one month are one.
    if (!changes.empty() && changes.back().year == change.year &&
        changes.back().month == change.month) {
      continue;
    }
    if (before.ku == after.ku) {
      bool up = false;
      bool down = false;
      for (std::size_t r = 0; r < before.rates.size(); ++r) {
        up = up || after.rates[r] > before.rates[r];
        down = down || after.rates[r] < before.rates[r];
      }
      change.raised = up && !down;
      change.lowered = down && !up;
    }
    int y = change.year;
    int m = change.month;
    for (PaidMonth& month : change.paid.months) {
      month = MonthOf(cards, y, m);
      std::tie(y, m) = NextMonth(y, m);
    }
    Average(change.paid, RequiredDays(days, kind));
    if (change.paid.counted < 3) change.paid.average.reset();
    changes.push_back(change);
  }
  return changes;
}

}  // namespace rokuvane
