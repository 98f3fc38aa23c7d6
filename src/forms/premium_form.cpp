#include "forms/premium_form.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "forms/amount_text.h"

namespace rokuvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// More integer digits than this cannot be a rate anyone meant; they would overflow the sum.
constexpr std::size_t kMostIntegerDigits = 15;

std::int16_t HeldToInt16(double value) {
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  if (std::isnan(value)) return 0;
  if (value < kLow) return std::numeric_limits<std::int16_t>::min();
  if (value > kHigh) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(value);
}

// Nearest integer, exact halves to the even one, whatever rounding mode the process runs in.
double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

double NumberOrZero(std::string_view text) { return ParseAmountText(text).value_or(0.0); }

std::string WholeHours(std::int16_t minutes) { return std::to_string(minutes / 60); }
std::string RemainingMinutes(std::int16_t minutes) { return std::to_string(minutes % 60); }

}  // namespace

PremiumFormTexts PremiumFormOf(const PremiumSettings& settings) {
  PremiumFormTexts texts;
  texts.ZanWariCHK = settings.ZanWariCHK != 0;
  texts.ZanWari = PercentText(settings.ZanWari);
  bool known_option = settings.ZanWariOP >= kOvertimeAfterWorkedTime &&
                      settings.ZanWariOP <= kOvertimeAfterStandardEnd;
  texts.ZanWariOP = known_option ? settings.ZanWariOP : kOvertimeAfterWorkedTime;
  texts.ZanJituH = WholeHours(settings.ZanJitu);
  texts.ZanJituM = RemainingMinutes(settings.ZanJitu);
  texts.ZanFunH = WholeHours(settings.ZanFun);
  texts.ZanFunM = RemainingMinutes(settings.ZanFun);
  texts.SinWariCHK = settings.SinWariCHK != 0;
  texts.SinWari = PercentText(settings.SinWari);
  texts.SinWariSTH = WholeHours(settings.SinWariST);
  texts.SinWariSTM = RemainingMinutes(settings.SinWariST);
  texts.SinWariENH = WholeHours(settings.SinWariEN);
  texts.SinWariENM = RemainingMinutes(settings.SinWariEN);
  return texts;
}

PremiumSettings ReadPremiumForm(const PremiumFormTexts& texts) {
  auto rate = [](std::string_view text) {
    return HeldToInt16(static_cast<double>(PercentHundredths(text).value_or(0)));
  };
  PremiumSettings settings;
  settings.ZanWariCHK = texts.ZanWariCHK ? 1 : 0;
  settings.ZanWari = rate(texts.ZanWari);
  settings.ZanWariOP = static_cast<std::int16_t>(texts.ZanWariOP);
  settings.ZanJitu = MinutesOfBoxes(texts.ZanJituH, texts.ZanJituM);
  settings.ZanFun = MinutesOfBoxes(texts.ZanFunH, texts.ZanFunM);
  settings.SinWariCHK = texts.SinWariCHK ? 1 : 0;
  settings.SinWari = rate(texts.SinWari);
  settings.SinWariST = MinutesOfBoxes(texts.SinWariSTH, texts.SinWariSTM);
  settings.SinWariEN = MinutesOfBoxes(texts.SinWariENH, texts.SinWariENM);
  return settings;
}

std::string PercentText(std::int64_t hundredths) {
  bool negative = hundredths < 0;
  // Unsigned, so that the most negative value has a magnitude too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                     : static_cast<std::uint64_t>(hundredths);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
  std::uint64_t cents = magnitude % 100;
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

std::optional<std::int64_t> PercentHundredths(std::string_view text) {
  if (text.empty()) return 0;
  if (!ParseAmountText(text)) return std::nullopt;
  // The grammar is known to hold now: blanks, a sign, digits and separators, a point, digits.
  bool negative = false;
  std::string whole;
  std::string decimals;
  bool after_point = false;
  for (char c : text) {
    if (c == '-') negative = true;
    if (c == '.') after_point = true;
    if (!IsDigit(c)) continue;
    if (after_point) {
      decimals += c;
    } else if (!whole.empty() || c != '0') {
      whole += c;
    }
  }
  if (whole.size() > kMostIntegerDigits) return std::nullopt;
  std::int64_t value = whole.empty() ? 0 : std::stoll(whole);
  decimals.resize(std::max<std::size_t>(decimals.size(), 2), '0');
  value = value * 100 + (decimals[0] - '0') * 10 + (decimals[1] - '0');
  std::string_view rest = std::string_view(decimals).substr(2);
  if (!rest.empty()) {
    char first = rest.front();
    bool beyond_half = rest.substr(1).find_first_not_of('0') != std::string_view::npos;
    bool up = first > '5' || (first == '5' && (beyond_half || value % 2 != 0));
    if (up) ++value;
  }
  return negative ? -value : value;
}

std::string RoundedPercentText(std::string_view text) {
  std::optional<std::int64_t> hundredths = PercentHundredths(text);
  return hundredths ? PercentText(*hundredths) : std::string(text);
}

std::int16_t MinutesOfBoxes(std::string_view hours, std::string_view minutes) {
  return HeldToInt16(RoundHalfEven(NumberOrZero(hours) * 60 + NumberOrZero(minutes)));
}

}  // namespace rokuvane
