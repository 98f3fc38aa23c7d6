#include "forms/rate_period_form.h"

#include <string>

#include "store/text_values.h"

namespace rokuvane {
namespace {

// A date of the rate file read as a number: 0 for a blank or an unreadable one. A number too
// large to hold reads as 0 as well.
double StoredDateValue(std::string_view date) {
  return NumericValue(date, {.too_large_is_zero = true});
}

}  // namespace

RatePeriodView ViewRatePeriod(const std::vector<RatePeriod>& periods, std::size_t shown) {
  RatePeriodView view;
  if (shown == 0 || shown > periods.size()) return view;
  const RatePeriod& period = periods[shown - 1];
  const bool without_start = StoredDateValue(period.start) == 0 && period.rate != 0;
  view.T_Kai = without_start ? kRateStartInitialText : period.start;
  view.start_enabled = !without_start;
  view.T_Syu = StoredDateValue(period.end) != 0 ? period.end : kRateEndCurrentText;
  view.T_Ryou = RateText(period.rate);
  view.rate_enabled = true;
  const bool newest = shown == periods.size();
  view.delete_enabled = newest;
  view.up_enabled = !newest;
  view.newest_enabled = !newest;
  view.first_enabled = shown != 1;
  view.down_enabled = shown != 1;
  return view;
}

std::vector<RatePeriod> PeriodsToWrite(const std::vector<RatePeriod>& periods) {
  std::vector<RatePeriod> written;
  for (const RatePeriod& period : periods) {
    if (period.rate == 0 || written.size() == kMaxRatePeriods) break;
    written.push_back(period);
  }
  if (written.size() < periods.size() && !written.empty()) written.back().end.clear();
  return written;
}

}  // namespace rokuvane
