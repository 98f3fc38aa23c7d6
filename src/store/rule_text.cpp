/*
 * Turns rule text into lines of words and converts single words into checked numbers, dates and
 * months. SplitRuleText makes one RuleLine per data line, with its source and line number; the
 * converters then take a value by index. A word that fails a check ends in Refuse, which throws
 * std::invalid_argument naming that source and line.
 */
#include "store/rule_text.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "store/data_lines.h"
#include "store/iso_date.h"
#include "store/milli_percent.h"

namespace rokuvane {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void RuleLine::RequireValues(std::size_t n) const {
  if (values() != n) {
    Refuse("\"" + std::string(key()) + "\" takes " + std::to_string(n) + " value" +
           (n == 1 ? "" : "s") + ", not " + std::to_string(values()));
  }
}

std::int64_t RuleLine::Whole(std::size_t i) const {
  const std::string_view text = Text(i);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" parses as 12 but leaves ptr
  // short of end. Empty text and overflow set ec; the limit itself is accepted with either sign.
  if (ec != std::errc() || ptr != end || value > kRuleValueLimit || value < -kRuleValueLimit) {
    Refuse(Quoted(text) + " is not a whole number of yen");
  }
  return value;
}

std::int64_t RuleLine::NonNegative(std::size_t i) const {
  const std::int64_t value = Whole(i);
  if (value < 0) Refuse(Quoted(Text(i)) + " is below 0");
  return value;
}

std::optional<std::int64_t> RuleLine::Bound(std::size_t i) const {
  // A lone "-" means no bound and must be caught before Whole, which would refuse it; "-5" goes on
  // and is refused as below 0.
  if (Text(i) == "-") return std::nullopt;
  return NonNegative(i);
}

std::int64_t RuleLine::Percent(std::size_t i) const {
  const std::string_view text = Text(i);
  const std::optional<MilliPercent> value = ParseMilliPercentDigits(text);
  // Refuse always throws, so *value is only read when parsing succeeded.
  if (!value) Refuse(Quoted(text) + " is not a percentage with up to 3 decimals");
  // Exactly 100 % still passes.
  if (*value > 100 * kWholePercent) Refuse(Quoted(text) + " is above 100 %");
  return *value;
}

CalendarDate RuleLine::Date(std::size_t i) const {
  const std::optional<CalendarDate> date = ReadIsoDate(Text(i));
  if (!date) Refuse(Quoted(Text(i)) + " is not a date YYYY-MM-DD");
  return *date;
}

YearMonth RuleLine::Month(std::size_t i) const {
  const std::optional<YearMonth> month = ParseYearMonthText(Text(i));
  if (!month) Refuse(Quoted(Text(i)) + " is not a month YYYY-MM");
  return *month;
}

void RuleLine::Refuse(const std::string& what) const {
  throw std::invalid_argument(source_ + " line " + std::to_string(number_) + ": " + what);
}

std::vector<RuleLine> SplitRuleText(std::string_view text, const std::string& source) {
  std::vector<RuleLine> lines;
  for (const DataLine& line : DataLines(text)) {
    lines.emplace_back(source, line.number,
                       std::vector<std::string>(line.words.begin(), line.words.end()));
  }
  return lines;
}

}  // namespace rokuvane
