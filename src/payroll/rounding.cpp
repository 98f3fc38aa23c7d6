#include "payroll/rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "payroll/exact_division.h"

namespace rokuvane {
namespace {

// Money values keep four decimals: ten-thousandths of a yen. Three int32 factors times the money
// scale stay below 2^108, so Int128 holds every product exactly, whatever a damaged card holds.
constexpr Int128 kMoneyScale = 10000;
constexpr Int128 kRoundUpAddend = 9999;  // 0.9999 yen

constexpr std::int64_t kMinutesPerHour = 60;

std::int32_t SaturateToInt32(Int128 value) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  if (value > kMax) return kMax;
  if (value < kMin) return kMin;
  return static_cast<std::int32_t>(value);
}

enum class Rounding { kHalfUp, kDown, kUp, kHalfEven };

// The company's choice; anything but 1 and 2 (a damaged record) is "四捨五入".
Rounding RoundingOf(int com_hasu) {
  switch (com_hasu) {
    case kRoundDown:
      return Rounding::kDown;
    case kRoundUp:
      return Rounding::kUp;
    default:
      return Rounding::kHalfUp;
  }
}

// n / d in whole yen by `rounding`; d > 0. Division of Int128 truncates toward zero, which is
// how the fraction is dropped.
Int128 RoundFraction(Int128 n, Int128 d, Rounding rounding) {
  switch (rounding) {
    case Rounding::kDown:
      return n / d;
    case Rounding::kUp:
      return (n * kMoneyScale + kRoundUpAddend * d) / (kMoneyScale * d);
    case Rounding::kHalfEven:
      return DivideHalfEven(n, d);
    case Rounding::kHalfUp:
      break;
  }
  return DivideHalfUp(n, d);
}

// `amount` in whole numbers by `rounding`.
std::int32_t RoundDouble(double amount, Rounding rounding) {
  if (std::isnan(amount)) return 0;
  // From 2^32 on every double is a whole number beyond the int32 range whatever the rounding.
  constexpr double kWholeBeyondInt32 = 4294967296.0;
  if (amount >= kWholeBeyondInt32) return std::numeric_limits<std::int32_t>::max();
  if (amount <= -kWholeBeyondInt32) return std::numeric_limits<std::int32_t>::min();

  // The double is exactly mantissa × 2^(exponent − 53), so the rounding works on integers and
  // never rounds twice. Below 2^-37 an amount is no yen in any direction (even 0.9999 added to
  // it stays below 1); the limit keeps the shifted terms inside 128 bits.
  int exponent = 0;
  double fraction = std::frexp(amount, &exponent);
  if (fraction == 0.0 || exponent < -37) return 0;
  auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
  Int128 denominator = static_cast<Int128>(1) << (53 - exponent);
  return SaturateToInt32(RoundFraction(mantissa, denominator, rounding));
}

}  // namespace

std::int32_t RoundPay(double amount, int com_hasu) {
  return RoundDouble(amount, RoundingOf(com_hasu));
}

std::int32_t RoundHalfEven(double amount) { return RoundDouble(amount, Rounding::kHalfEven); }

std::int32_t RoundPayFraction(Int128 numerator, Int128 denominator, int com_hasu) {
  const Int128 money = DivideHalfEven(numerator * kMoneyScale, denominator);
  return SaturateToInt32(RoundFraction(money, kMoneyScale, RoundingOf(com_hasu)));
}

std::int32_t MinutePay(std::int32_t rate, std::int32_t minutes, int com_hasu) {
  return PremiumPay(rate, 1, 1, minutes, com_hasu);
}

std::int32_t PremiumPay(std::int32_t rate, std::int32_t premium, std::int32_t divisor,
                        std::int32_t minutes, int com_hasu) {
  if (divisor <= 0) return 0;
  // The classic arithmetic kept these products as currency values of four decimals before
  // rounding them to yen, so every one of them (not only the holiday late-night premium) is
  // first rounded to four decimals here. The exact rational product is used rather than a
  // double, so that halves are halves.
  Int128 numerator = static_cast<Int128>(rate) * premium * minutes;
  Int128 denominator = static_cast<Int128>(divisor) * kMinutesPerHour;
  return RoundPayFraction(numerator, denominator, com_hasu);
}

}  // namespace rokuvane
