#pragma once
// Turning money into whole yen: the company's rounding of hourly pay (Com_Hasu) and the pay for
// a number of minutes at an hourly rate, with or without a premium.

#include <cstdint>

namespace rokuvane {

// The company's rounding choice (Com_Hasu).
inline constexpr int kRoundHalfEven = 0;  // "四捨五入": nearest yen, exact halves to the even yen
inline constexpr int kRoundDown = 1;      // "切捨て": the fraction dropped (toward zero)
inline constexpr int kRoundUp = 2;        // "切り上げ": 0.9999 added, then the fraction dropped

// `amount` in whole yen by `com_hasu`. Rounding up adds 0.9999 rather than taking the ceiling,
// so 100.00005 stays 100; the fraction is then dropped toward zero, as rounding down does. The
// arithmetic is exact on the double's value. A choice outside 0..2 (a damaged company record)
// rounds as "四捨五入", the rule for every other amount. Not a number gives 0; a result beyond
// the int32 range is held at its end.
std::int32_t RoundPay(double amount, int com_hasu);

// RoundPay(`rate` × `minutes` ÷ 60), the pay for minutes at an hourly rate. Like every money
// product of the pay, the exact product is first kept to four decimals (halves to even), then
// rounded to yen.
std::int32_t MinutePay(std::int32_t rate, std::int32_t minutes, int com_hasu);

// RoundPay(`rate` × `premium` ÷ `divisor` × `minutes` ÷ 60), the premium for minutes at an hourly
// rate; the premium is in hundredths of a percent with divisor 10000, or whole percent with 100.
// A divisor of 0 or less gives 0.
std::int32_t PremiumPay(std::int32_t rate, std::int32_t premium, std::int32_t divisor,
                        std::int32_t minutes, int com_hasu);

}  // namespace rokuvane
