#include "forms/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace rokuvane {

std::string PlainNumberText(float value) {
  if (value == 0) return "0";  // also -0
  // The largest float written in full takes 39 digits; the smallest fixed fraction 46 decimals.
  std::array<char, 64> buffer{};
  auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (error != std::errc()) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  return std::string(buffer.data(), end);
}

}  // namespace rokuvane
