#pragma once
// A wide value kept in a narrower record field: held at the ends of the field's range, never
// wrapped round.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rokuvane {

constexpr std::int16_t SaturateToInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace rokuvane
