#include "forms/rate_period_form.h"

#include <charconv>
#include <string>

namespace rokuvane {

double LeadingNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // Only digits and one point: from_chars would also take an exponent, which Val reads
  // differently, and names such as "inf".
  std::size_t end = pos;
  bool point = false;
  while (end < text.size() &&
         ((text[end] >= '0' && text[end] <= '9') || (text[end] == '.' && !point))) {
    point = point || text[end] == '.';
    ++end;
  }
  const std::string_view number = text.substr(pos, end - pos);
  if (number.find_first_of("0123456789") == std::string_view::npos) return 0;
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return negative ? -value : value;
}

RatePeriodView ViewRatePeriod(const std::vector<RatePeriod>& periods, std::size_t shown) {
  RatePeriodView view;
  if (shown == 0 || shown > periods.size()) return view;
  const RatePeriod& period = periods[shown - 1];
  const bool without_start = LeadingNumber(period.start) == 0 && period.rate != 0;
  view.T_Kai = without_start ? kRateStartInitialText : period.start;
  view.start_enabled = !without_start;
  view.T_Syu = LeadingNumber(period.end) != 0 ? period.end : kRateEndCurrentText;
  view.T_Ryou = std::to_string(period.rate);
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
