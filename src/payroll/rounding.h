#pragma once
// Turning money into whole yen: the company's rounding of hourly pay (Com_Hasu), the halves-up
// rounding of the premiums no choice governs, and the pay for a number of minutes at an hourly
// rate, with or without a premium.

#include <cstdint>

#include "payroll/exact_division.h"

namespace rokuvane {

// The company's rounding choice (Com_Hasu).
// "四捨五入": nearest yen, exact halves up (away from zero: 2.5 gives 3, -2.5 gives -3). Also
// the rounding of the premiums of the daily-wage class and of the gasoline allowance, whatever
// the company chose: 50 sen and up is the next yen.
inline constexpr int kRoundHalfUp = 0;
inline constexpr int kRoundDown = 1;  // "切捨て": the fraction dropped (toward zero)
inline constexpr int kRoundUp = 2;    // "切り上げ": 0.9999 added, then the fraction dropped

// `amount` in whole yen by `com_hasu`. Rounding up adds 0.9999 rather than taking the ceiling,
// so 100.00005 stays 100; the fraction is then dropped toward zero, as rounding down does. The
// arithmetic is exact on the double's value, so 1512.5 is a half and gives 1513. A choice
// outside 0..2 (a damaged company record) rounds as "四捨五入", the list's first entry. Not a
// number gives 0; a result beyond the int32 range is held at its end.
std::int32_t RoundPay(double amount, int com_hasu);

// `amount` to the nearest whole number, exact halves to the even one (2.5 gives 2, 3.5 gives
// 4): the rounding of figures no pay rule governs, such as a percentage of progress. Exact on
// the double's value, held to the int32 range like RoundPay.
std::int32_t RoundHalfEven(double amount);

// RoundPay(`rate` × `minutes` ÷ 60), the pay for minutes at an hourly rate. Like every money
// product of the pay, the exact product is first kept to four decimals (halves to even, as the
// currency values of the classic arithmetic were), then rounded to yen by `com_hasu`.
std::int32_t MinutePay(std::int32_t rate, std::int32_t minutes, int com_hasu);

// `numerator` ÷ `denominator` yen (denominator > 0, |numerator| below 2^112), an exact sum or
// product of pay, first kept to four decimals (halves to even) and then in whole yen by
// `com_hasu`, as MinutePay and PremiumPay round theirs. A result beyond the int32 range is held
// at its end.
std::int32_t RoundPayFraction(Int128 numerator, Int128 denominator, int com_hasu);

// RoundPay(`rate` × `premium` ÷ `divisor` × `minutes` ÷ 60), the premium for minutes at an hourly
// rate; the premium is in hundredths of a percent with divisor 10000, or whole percent with 100.
// A divisor of 0 or less gives 0.
std::int32_t PremiumPay(std::int32_t rate, std::int32_t premium, std::int32_t divisor,
                        std::int32_t minutes, int com_hasu);

}  // namespace rokuvane
