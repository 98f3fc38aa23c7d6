#include "payroll/share_rounding.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace rokuvane {

std::int64_t RoundEmployeeShare(std::int64_t numerator, std::int64_t denominator,
                                ShareRounding rounding) {
  if (denominator <= 0) throw std::invalid_argument("a share is divided by a positive number");
  const bool negative = numerator < 0;
  // The magnitude, without the overflow of negating the lowest value.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(numerator) : static_cast<std::uint64_t>(numerator);
  const auto divisor = static_cast<std::uint64_t>(denominator);
  std::uint64_t yen = magnitude / divisor;
  const std::uint64_t fraction = magnitude % divisor;
  // More than half a yen: the fraction is above divisor / 2, compared without a half.
  if (rounding == ShareRounding::kLegal && fraction > divisor - fraction) ++yen;
  const auto result = static_cast<std::int64_t>(
      std::min<std::uint64_t>(yen, std::numeric_limits<std::int64_t>::max()));
  return negative ? -result : result;
}

}  // namespace rokuvane
