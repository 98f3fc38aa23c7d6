#pragma once
// A percentage in thousandths of a percent, exact: 5.105 % is 5105, 9.85 % is 9850. The rule
// files and the settings files write it as a decimal with at most three decimals.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rokuvane {

using MilliPercent = std::int64_t;
inline constexpr MilliPercent kWholePercent = 1000;

// "9.85" from 9850, "0" from 0, "50" from 50000.
std::string MilliPercentText(MilliPercent rate);
// A percentage 0..100 with at most three decimals ("9.85", "18.3", "0.230"); none for anything
// else (a sign, blanks, a point without decimals, more than three decimals, above 100).
std::optional<MilliPercent> ParseMilliPercent(std::string_view text);
// The same without the bound of 100 (at most 999.999), for a reader that refuses a larger
// value with a message of its own.
std::optional<MilliPercent> ParseMilliPercentDigits(std::string_view text);

}  // namespace rokuvane
