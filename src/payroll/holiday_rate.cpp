#include "payroll/holiday_rate.h"

#include <cmath>
#include <limits>

namespace rokuvane {

std::int32_t HolidayRate(std::int32_t weekday_amount, float premium_percent) {
  const double premium = std::isfinite(premium_percent) ? double{premium_percent} : 0.0;
  // Amount × (100 + premium) first: for a whole premium the product is exact, so a half yen is
  // seen as a half and not as a hair below it.
  const double amount = static_cast<double>(weekday_amount) * (100.0 + premium) / 100.0;
  const double rounded = std::round(amount);  // halves away from zero
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (!(rounded >= kLowest)) return std::numeric_limits<std::int32_t>::min();
  if (rounded > kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace rokuvane
