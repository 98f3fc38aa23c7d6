#include "forms/number_entry.h"

#include <cmath>

#include "forms/amount_text.h"

namespace rokuvane {
namespace {

NumberEntry Refused(std::string_view text, const std::string& hint) {
  NumberEntry entry;
  entry.check.passed = false;
  entry.check.title = std::string(kInputErrorTitle);
  entry.check.critical = true;
  entry.check.message =
      "[ " + std::string(text) + " ] は無効な値です。" + std::string(kMessageLineBreak) + hint;
  return entry;
}

}  // namespace

NumberEntry ReadAmountEntry(std::string_view text) {
  const std::optional<std::int32_t> yen = ReadAmountText(text);
  if (!yen) return Refused(text, "金額を数字で入力してください。");
  return {*yen, {}};
}

NumberEntry ReadWholeNumberEntry(std::string_view text, const Range& range) {
  const RangeCheckResult range_check = CheckRange(text, range);
  if (!range_check.passed) return {std::nullopt, range_check};
  // In range, so a finite number.
  const double value = *ParseAmountText(range_check.field_text);
  if (std::floor(value) != value) return Refused(text, "整数で入力してください。");
  return {static_cast<std::int64_t>(value), {}};
}

}  // namespace rokuvane
