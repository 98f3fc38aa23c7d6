#include "store/text_values.h"

#include <charconv>
#include <limits>
#include <string>

namespace rokuvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

constexpr std::string_view kIdeographicSpace = "\u3000";

bool IsBlank(char c, Blanks blanks) {
  switch (blanks) {
    case Blanks::kSpaces:
      return c == ' ';
    case Blanks::kSpacesAndTabs:
      return c == ' ' || c == '\t';
    case Blanks::kSpacesTabsAndNuls:
    case Blanks::kTyped:
      return c == ' ' || c == '\t' || c == '\0';
  }
  return false;
}

std::string_view TrimBytes(std::string_view text, Blanks blanks) {
  while (!text.empty() && IsBlank(text.front(), blanks)) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back(), blanks)) text.remove_suffix(1);
  return text;
}

}  // namespace

double NumericValue(std::string_view text, NumberRules rules) {
  std::string compact;
  if (rules.blanks_anywhere) {
    for (char c : text) {
      if (c != ' ' && c != '\t' && c != '\n') compact += c;
    }
    text = compact;
  }
  std::size_t i = 0;
  if (rules.leading_blanks) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  }
  bool negative = false;
  if (rules.sign && i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The number is rebuilt without its sign, in the form from_chars reads: "0digits.digitsEexp".
  const std::size_t whole_end = SkipDigits(text, i);
  const std::string_view whole = text.substr(i, whole_end - i);
  std::string number = "0" + std::string(whole);
  i = whole_end;
  std::string_view fraction;
  if (rules.decimals && i < text.size() && text[i] == '.') {
    const std::size_t fraction_end = SkipDigits(text, i + 1);
    fraction = text.substr(i + 1, fraction_end - (i + 1));
    number += "." + std::string(fraction);
    i = fraction_end;
  }
  if (whole.empty() && fraction.empty()) return 0;
  long long power = 0;
  if (rules.exponent && i < text.size() &&
      std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
    std::size_t at = i + 1;
    std::string sign;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      if (text[at] == '-') sign = "-";
      ++at;
    }
    const std::size_t exponent_end = SkipDigits(text, at);
    if (exponent_end > at) {
      const std::string digits(text.substr(at, exponent_end - at));
      number += "e" + sign + digits;
      power = digits.size() > 6 ? 1000000 : std::stoll(digits);
      if (!sign.empty()) power = -power;
    }
  }
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // The power of ten of the first significant digit tells an overflow from an underflow.
    const std::size_t first_whole = whole.find_first_not_of('0');
    long long magnitude = first_whole != std::string_view::npos
                              ? static_cast<long long>(whole.size() - first_whole)
                              : -static_cast<long long>(fraction.find_first_not_of('0'));
    const bool large = magnitude + power > 0;
    value = large && !rules.too_large_is_zero ? std::numeric_limits<double>::infinity() : 0;
  }
  return negative ? -value : value;
}

std::string_view TrimBlanks(std::string_view text, Blanks blanks) {
  if (blanks != Blanks::kTyped) return TrimBytes(text, blanks);
  for (;;) {
    const std::size_t before = text.size();
    text = TrimBytes(text, blanks);
    if (text.starts_with(kIdeographicSpace)) text.remove_prefix(kIdeographicSpace.size());
    if (text.ends_with(kIdeographicSpace)) text.remove_suffix(kIdeographicSpace.size());
    if (text.size() == before) return text;
  }
}

std::string ControlCharactersShown(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

}  // namespace rokuvane
