#include "store/milli_percent.h"

namespace rokuvane {

std::string MilliPercentText(MilliPercent rate) {
  std::string text = std::to_string(rate / kWholePercent);
  MilliPercent fraction = rate % kWholePercent;
  if (fraction == 0) return text;
  std::string decimals = std::to_string(kWholePercent + fraction).substr(1);
  while (decimals.back() == '0') decimals.pop_back();
  return text + "." + decimals;
}

std::optional<MilliPercent> ParseMilliPercentDigits(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    for (char c : part) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  if (whole.empty() || whole.size() > 3 || !digits(whole) || !digits(decimals) ||
      decimals.size() > 3 || (point != std::string_view::npos && decimals.empty())) {
    return std::nullopt;
  }
  MilliPercent value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  for (std::size_t d = 0; d < 3; ++d) {
    value = value * 10 + (d < decimals.size() ? decimals[d] - '0' : 0);
  }
  return value;
}

std::optional<MilliPercent> ParseMilliPercent(std::string_view text) {
  const std::optional<MilliPercent> value = ParseMilliPercentDigits(text);
  if (!value || *value > 100 * kWholePercent) return std::nullopt;
  return value;
}

}  // namespace rokuvane
