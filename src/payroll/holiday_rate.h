#pragma once
// The holiday amounts of an employee follow the weekday amounts: KKyu(i) = Kyu(i) × (1 +
// KyujituWari / 100) whenever the weekday amount or the holiday premium is changed.

#include <cstdint>

namespace rokuvane {

// `weekday_amount` × (1 + `premium_percent` / 100), rounded to whole yen with exact halves away
// from zero (999 at 25 % gives 1,249). A premium that is not a finite number counts as 0; a
// result beyond the int32 range is held at its end.
std::int32_t HolidayRate(std::int32_t weekday_amount, float premium_percent);

}  // namespace rokuvane
