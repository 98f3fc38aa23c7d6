#pragma once
// Amounts of the daily pay summary for test fixtures: a decimal amount of yen (at most four
// places, as the test writes it) in the summary's exact units.

#include <cmath>
#include <cstdint>

#include "payroll/day_summary.h"

namespace rokuvane::testing {

inline ExactYen ExactYenOf(double yen) {
  constexpr std::int64_t kUnitsPerTenThousandth = kExactYenUnitsPerYen / 10000;
  return static_cast<ExactYen>(std::llround(yen * 10000)) * kUnitsPerTenThousandth;
}

// DayAmounts of yen amounts.
inline DayAmounts Amounts(double pay, double overtime, double late_night, std::int32_t count) {
  return {ExactYenOf(pay), ExactYenOf(overtime), ExactYenOf(late_night), count};
}

}  // namespace rokuvane::testing
