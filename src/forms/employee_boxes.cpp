#include "forms/employee_boxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "forms/amount_text.h"
#include "store/employee_file.h"

namespace rokuvane {
namespace {

double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace

RangeCheckResult CheckCodeBox(std::string_view text) {
  RangeCheckResult result = CheckRange(text, kCodeRange);
  if (!result.passed) return result;
  std::optional<double> value = ParseAmountText(result.field_text);
  if (value && *value > kHighestEmployeeCode) {
    return CheckRange(result.field_text, kLowestEmployeeCode, kHighestEmployeeCode);
  }
  return result;
}

std::optional<std::int16_t> CodeOfBox(std::string_view text) {
  std::optional<std::int32_t> value = ReadAmountText(text);
  if (text.empty() || !value) return std::nullopt;
  if (*value < kLowestEmployeeCode || *value > kHighestEmployeeCode) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

std::int16_t Int16OfBox(std::string_view text) {
  std::optional<double> value = ParseAmountText(text);
  if (!value) return 0;
  constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(std::clamp(RoundHalfEven(*value), kLowest, kHighest));
}

std::int32_t DigitsOfBox(std::string_view text, std::int32_t highest) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min<std::int64_t>(value * 10 + (c - '0'), highest);
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, highest));
}

std::string DigitsBoxText(std::int64_t value, int digits) {
  std::string text = std::to_string(value);
  if (value > 0 && text.size() < static_cast<std::size_t>(digits)) {
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  }
  return text;
}

}  // namespace rokuvane
