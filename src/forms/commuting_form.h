#pragma once
// The commuting settings as the commuting dialog's controls hold them: the texts of the boxes
// and the chosen options. Filling the controls, the day count's bounds and reading the controls
// back need no window.

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/checks.h"
#include "store/commuting_settings.h"

namespace rokuvane {

inline constexpr int kCommutingModes = 4;  // options koutuKei(0..3)

// Bounds of the day count of the monthly-from-days mode, and what a stored 0 shows as.
inline constexpr std::int16_t kFewestDays = 1;
inline constexpr std::int16_t kMostDays = 31;
inline constexpr std::int16_t kUnsetDaysShownAs = 20;

// The amounts, the distance and the gasoline price: not negative, and no more than an int32
// holds, so that what passes is what is stored.
inline constexpr Range kCommutingRange{0, 2147483647};

struct CommutingFormValues {
  std::string KoutuDay;  // "#,##0"
  std::string koutuTei;  // "#,##0"
  std::string KoutuNiti;
  int koutuKei = kCommutingNone;  // chosen option
  int Op = kCommutingByFare;      // chosen option
  std::string TuKM;               // plain number
  std::string Gaso;               // plain number

  bool operator==(const CommutingFormValues&) const = default;
};

// The controls filled from the settings. A day count of 0 shows as 20; a mode outside 0..3
// (a damaged record) shows as "no allowance", and an `Op` other than 1 as "by fare", since no
// option stands for them.
CommutingFormValues CommutingFormOf(const CommutingSettings& settings);

// The day count once its box is left: a number below 1 (text that is not a number counts as 0)
// becomes 1, one above 31 becomes 31, and anything between is rounded to a whole day with exact
// halves to the even day.
std::int16_t BoundedDayCount(std::string_view text);

// The check "登録" runs on the amounts (KoutuDay, koutuTei), the distance and the price (TuKM,
// Gaso), with the range message of kCommutingRange; an empty box counts as 0.
RangeCheckResult CheckCommutingBox(std::string_view text);

// The settings the controls hold: amounts with grouping commas ignored, the day count bounded
// as on leaving its box, a box that is not a number as 0.
CommutingSettings ReadCommutingForm(const CommutingFormValues& values);

}  // namespace rokuvane
