#pragma once
// The overtime and late-night premium settings as the premium dialog's boxes hold them: rates
// in percent, times split into hours and minutes. Filling the boxes from the stored values and
// reading them back need no window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/company_file.h"

namespace rokuvane {

// Options of `ZanWariOP`: what counts as overtime.
inline constexpr int kOvertimeAfterWorkedTime = 0;  // "実働"
inline constexpr int kOvertimeAfterClockTime = 1;   // "毎日"
inline constexpr int kOvertimeAfterStandardEnd = 2;  // "定時終了時間以降は、残業時間とする。"

// The texts of the boxes, the two check boxes and the chosen option. A default-made value is
// what the dialog shows before an opener fills it.
struct PremiumFormTexts {
  bool ZanWariCHK = false;
  std::string ZanWari = "25";
  int ZanWariOP = kOvertimeAfterWorkedTime;
  std::string ZanJituH = "8";
  std::string ZanJituM = "0";
  std::string ZanFunH = "17";
  std::string ZanFunM = "0";
  bool SinWariCHK = false;
  std::string SinWari = "25";
  std::string SinWariSTH = "22";
  std::string SinWariSTM = "00";
  std::string SinWariENH = "5";
  std::string SinWariENM = "00";

  bool operator==(const PremiumFormTexts&) const = default;
};

// The boxes filled from stored values: flags ticked when not 0, rates divided by 100 as plain
// numbers, minutes split into whole hours and the remainder (480 shows "8" and "0"). An option
// outside 0..2 (a damaged record) shows as option 0, since no option button stands for it.
PremiumFormTexts PremiumFormOf(const PremiumSettings& settings);

// The boxes read back: flags as 0/1, each rate as its number × 100 rounded to an integer, each
// time as hours × 60 + minutes rounded to an integer. A box whose text is not a number counts
// as 0, and a value beyond the int16 range is held at its end, so that unchecked text can
// never make the record hold something other than what the boxes plainly say.
PremiumSettings ReadPremiumForm(const PremiumFormTexts& texts);

// Hundredths of a percent as the rate box shows them: 2500 -> "25", 3750 -> "37.5",
// 2512 -> "25.12", 5 -> "0.05".
std::string PercentText(std::int64_t hundredths);

// The text of a rate box in hundredths of a percent, rounded on its decimal digits with exact
// halves to the even hundredth ("25.125" -> 2512, "25.135" -> 2514). The empty text is 0.
// Nullopt when the text is not a number or too large to hold.
std::optional<std::int64_t> PercentHundredths(std::string_view text);

// The rate box after its range check passed: its value rounded to two decimals and written as
// a plain number ("25.125" -> "25.12", "" -> "0", "1,5" stays a number: "15").
std::string RoundedPercentText(std::string_view text);

// Hours × 60 + minutes from the two boxes of a time, rounded to whole minutes with exact halves
// to the even minute; a box that is not a number counts as 0; held to the int16 range.
std::int16_t MinutesOfBoxes(std::string_view hours, std::string_view minutes);

}  // namespace rokuvane
