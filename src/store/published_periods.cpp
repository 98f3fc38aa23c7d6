#include "store/published_periods.h"

#include <algorithm>

#include "store/text_values.h"

namespace rokuvane {
namespace {

// The published periods in which the type's share changes: a period with the share of the one
// before adds nothing to a file of the employee's share.
std::vector<const PublishedPeriod*> ChangesOf(const PublishedInsurance& published,
                                              BusinessType type) {
  std::vector<const PublishedPeriod*> changes;
  for (const PublishedPeriod& period : published.periods) {
    if (!changes.empty() && changes.back()->Share(type) == period.Share(type)) continue;
    changes.push_back(&period);
  }
  return changes;
}

struct LatestStart {
  std::optional<CalendarDate> date;  // none when every start is blank
  bool understood = true;            // false for a start that is neither blank nor a date
};

LatestStart LatestStartOf(const std::vector<RatePeriod>& periods) {
  LatestStart latest;
  for (const RatePeriod& period : periods) {
    const std::optional<CalendarDate> start = StoredRateDate(period.start);
    if (!start && !TrimBlanks(period.start, Blanks::kSpacesTabsAndNuls).empty()) {
      latest.understood = false;
    }
    if (start && (!latest.date || *latest.date < *start)) latest.date = start;
  }
  return latest;
}

}  // namespace

std::vector<RatePeriod> NewCompanyRatePeriods(const PublishedInsurance& published,
                                              BusinessType type) {
  std::vector<const PublishedPeriod*> changes = ChangesOf(published, type);
  if (changes.size() > static_cast<std::size_t>(kMaxRatePeriods)) {
    changes.erase(changes.begin(), changes.end() - kMaxRatePeriods);
  }
  std::vector<RatePeriod> periods;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    RatePeriod period;
    if (i > 0) period.start = FormatRateDate(changes[i]->from);
    if (i + 1 < changes.size()) period.end = FormatRateDate(AddDays(changes[i + 1]->from, -1));
    period.rate = changes[i]->Share(type);
    periods.push_back(period);
  }
  return periods;
}

bool HoldsNewCompanyPeriods(const std::vector<RatePeriod>& periods,
                            const PublishedInsurance& published) {
  if (periods.empty()) return false;
  for (BusinessType type : kBusinessTypes) {
    if (periods == NewCompanyRatePeriods(published, type)) return true;
  }
  return false;
}

std::vector<PublishedPeriod> MissingPublishedPeriods(
    const std::vector<RatePeriod>& periods, const PublishedInsurance& published, BusinessType type,
    const std::function<bool(const CalendarDate& start)>& answered) {
  std::vector<PublishedPeriod> missing;
  const LatestStart latest = LatestStartOf(periods);
  if (periods.empty() || !latest.understood) return missing;
  RatePerMille share_before = periods.back().rate;
  for (const PublishedPeriod& period : published.periods) {
    if (latest.date && !(*latest.date < period.from)) continue;
    if (period.Share(type) == share_before || answered(period.from)) continue;
    missing.push_back(period);
    share_before = period.Share(type);
  }
  return missing;
}

TypeChangePlan PlanTypeChange(const std::vector<RatePeriod>& periods,
                              const PublishedInsurance& published, bool new_company,
                              BusinessType stored_type, BusinessType chosen_type) {
  TypeChangePlan plan;
  if (!new_company && stored_type == chosen_type) return plan;
  std::vector<RatePeriod> chosen = NewCompanyRatePeriods(published, chosen_type);
  if (chosen.empty() || periods == chosen) return plan;
  const bool as_written = HoldsNewCompanyPeriods(periods, published);
  if (new_company) {
    if (as_written) plan = {TypeChangeStep::kRewrite, std::move(chosen)};
    return plan;
  }
  if (as_written) return {TypeChangeStep::kAsk, std::move(chosen)};
  return {TypeChangeStep::kCheck, {}};
}

AddedPeriods AddPublishedPeriods(std::vector<RatePeriod> periods,
                                 const std::vector<PublishedPeriod>& added, BusinessType type) {
  AddedPeriods result;
  for (const PublishedPeriod& period : added) {
    if (!periods.empty()) periods.back().end = FormatRateDate(AddDays(period.from, -1));
    periods.push_back(RatePeriod{FormatRateDate(period.from), "", period.Share(type)});
  }
  while (periods.size() > static_cast<std::size_t>(kMaxRatePeriods)) {
    // The older rate is kept over the span of both.
    periods[1].start = periods[0].start;
    periods[1].rate = periods[0].rate;
    periods.erase(periods.begin());
    ++result.joined;
  }
  result.periods = std::move(periods);
  return result;
}

}  // namespace rokuvane
