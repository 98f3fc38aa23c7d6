#pragma once
// The lines of a shipped rule file: UTF-8 text, one entry a line, words separated by spaces or
// tabs, "#" to the end of the line a comment. Each value is read strictly; anything else is
// refused with std::invalid_argument naming the file and the line ("2026.txt line 12: ...").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datetime.h"
#include "store/year_month.h"

namespace rokuvane {

// Amounts of a rule file stay far inside this, so that an amount times a rate and the sums after
// it cannot leave int64.
inline constexpr std::int64_t kRuleValueLimit = 1'000'000'000'000;

class RuleLine {
 public:
  RuleLine(std::string source, int number, std::vector<std::string> words)
      : source_(std::move(source)), number_(number), words_(std::move(words)) {}

  std::string_view key() const { return words_.front(); }
  int number() const { return number_; }
  // Words after the key.
  std::size_t values() const { return words_.size() - 1; }
  // Refuses the line unless it holds exactly `n` values after the key.
  void RequireValues(std::size_t n) const;

  // Value i (from 1) as text.
  std::string_view Text(std::size_t i) const { return words_.at(i); }
  // A whole number of yen within -kRuleValueLimit..kRuleValueLimit.
  std::int64_t Whole(std::size_t i) const;
  // A whole number from 0 (a bound, a count, an age).
  std::int64_t NonNegative(std::size_t i) const;
  // "-" for no bound, else a whole number from 0.
  std::optional<std::int64_t> Bound(std::size_t i) const;
  // A percentage from 0 to 100 with at most three decimals, in thousandths of a percent.
  std::int64_t Percent(std::size_t i) const;
  // YYYY-MM-DD naming a real day.
  CalendarDate Date(std::size_t i) const;
  // YYYY-MM naming a month.
  YearMonth Month(std::size_t i) const;

  [[noreturn]] void Refuse(const std::string& what) const;

 private:
  std::string source_;
  int number_;
  std::vector<std::string> words_;  // the key first
};

// The lines of `text` that hold an entry, in order; `source` names the file in refusals.
std::vector<RuleLine> SplitRuleText(std::string_view text, const std::string& source);

}  // namespace rokuvane
