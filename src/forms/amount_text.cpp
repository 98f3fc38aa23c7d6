#include "forms/amount_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "payroll/amounts.h"

namespace rokuvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Halves go to the even yen, whatever rounding mode the process runs in.
double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace

std::optional<double> ParseAmountText(std::string_view text) {
  std::size_t pos = 0;
  auto skip_blanks = [&] {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  };
  skip_blanks();
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  std::string plain;  // digits and point only, for from_chars
  bool any_digit = false;
  while (pos < text.size() && (IsDigit(text[pos]) || (text[pos] == ',' && any_digit))) {
    if (text[pos] != ',') {
      plain += text[pos];
      any_digit = true;
    }
    ++pos;
  }
  if (pos < text.size() && text[pos] == '.') {
    plain += text[pos++];
    while (pos < text.size() && IsDigit(text[pos])) {
      plain += text[pos++];
      any_digit = true;
    }
  }
  skip_blanks();
  if (!any_digit || pos != text.size()) return std::nullopt;
  if (plain.front() == '.') plain.insert(0, "0");
  if (plain.back() == '.') plain.pop_back();
  double value = 0;
  // from_chars ignores the process locale, which the window toolkit may have changed.
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Still a number: too large to hold, or a fraction too small to matter.
    bool large = plain.find_first_not_of('0') < plain.find('.');
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<std::int32_t> ReadAmountText(std::string_view text) {
  if (text.empty()) return 0;
  std::optional<double> value = ParseAmountText(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  double yen = RoundHalfEven(*value);
  if (yen < std::numeric_limits<std::int32_t>::min() ||
      yen > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(yen);
}

std::string ReformatAmountText(std::string_view text) {
  if (text.empty()) return std::string();
  std::optional<std::int32_t> yen = ReadAmountText(text);
  return yen ? FormatAmount(*yen) : std::string(text);
}

bool AmountTextAllowed(std::string_view text, bool negative_allowed) {
  if (!negative_allowed && text.find('-') != std::string_view::npos) return false;
  return !ParseAmountText(text) || ReadAmountText(text).has_value();
}

}  // namespace rokuvane
