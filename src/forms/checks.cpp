#include "forms/checks.h"

#include <charconv>
#include <cmath>

#include "forms/amount_text.h"

namespace rokuvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one or two digits at `pos` and advances past them; nullopt when there is no digit.
std::optional<int> ReadOneOrTwoDigits(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
  int value = text[pos++] - '0';
  if (pos < text.size() && IsDigit(text[pos])) value = value * 10 + (text[pos++] - '0');
  return value;
}

bool IsTimeOfDay(std::string_view text) {
  if (text == "24:00") return true;
  std::size_t pos = 0;
  auto hours = ReadOneOrTwoDigits(text, pos);
  if (!hours || *hours > 23 || pos >= text.size() || text[pos++] != ':') return false;
  auto minutes = ReadOneOrTwoDigits(text, pos);
  if (!minutes || *minutes > 59) return false;
  if (pos == text.size()) return true;
  if (text[pos++] != ':') return false;
  auto seconds = ReadOneOrTwoDigits(text, pos);
  return seconds && *seconds <= 59 && pos == text.size();
}

std::string InvalidValueLine(std::string_view text) {
  return "[ " + std::string(text) + " ] は無効な値です。";
}

// The number a box holds, or nullopt when its text is not one (see CheckRange); the grammar is
// the amount box's, and a number too large to hold counts as no number.
std::optional<double> ParseNumber(std::string_view text) {
  std::optional<double> value = ParseAmountText(text);
  if (!value || std::isinf(*value)) return std::nullopt;
  return value;
}

std::string BoundText(std::optional<std::int64_t> bound, std::string_view missing) {
  return bound ? std::to_string(*bound) : std::string(missing);
}

}  // namespace

CheckResult CheckTime(std::string_view text) {
  CheckResult result;
  if (IsTimeOfDay(text)) return result;
  result.passed = false;
  result.message = InvalidValueLine(text);
  return result;
}

RangeCheckResult CheckRange(std::string_view text, std::optional<std::int64_t> lower,
                            std::optional<std::int64_t> upper) {
  RangeCheckResult result;
  result.field_text = text.empty() ? "0" : std::string(text);
  std::optional<double> value = ParseNumber(result.field_text);
  bool in_range = value.has_value();
  if (in_range && lower && *value < static_cast<double>(*lower)) in_range = false;
  if (in_range && upper && *value > static_cast<double>(*upper)) in_range = false;
  if (in_range) return result;
  result.passed = false;
  result.title = std::string(kInputErrorTitle);
  result.critical = true;
  result.message = InvalidValueLine(result.field_text) + std::string(kMessageLineBreak) +
                   BoundText(lower, "下限なし") + "から" + BoundText(upper, "上限なし") +
                   "までの範囲で入力してください。";
  return result;
}

RangeCheckResult CheckRange(std::string_view text, const Range& range) {
  return CheckRange(text, range.lower, range.upper);
}

}  // namespace rokuvane
