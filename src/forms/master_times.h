#pragma once
// The time boxes of the master windows: the standard start and end and the breaks, checked when
// they lose the focus. Times are compared as HHMM numbers on the 48-hour clock (36:30 is 3630).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "forms/checks.h"

namespace rokuvane {

inline constexpr char kEndBeforeStartMessage[] = "入力エラー(終了時間のほうが小さいです。)";
inline constexpr char kOverlappingBreakMessage[] = "重複した時間は、入力できません。";
inline constexpr std::size_t kBreakCount = 8;

// Hours × 100 + minutes of a time text: the digits before the first ":" and the digits after it
// ("36:30" -> 3630, "8:05" -> 805). Any other text gives what digits it has, 0 without any.
int HhmmValue(std::string_view text);

// `TeiST`: empty is accepted, anything else must be a time of the 24-hour day.
CheckResult CheckStandardStart(std::string_view start);

// `TeiEN`: empty is accepted. With `midnight_allowed` (the company's Shinya) an hour 24..48 is
// checked as that hour - 24 of the next day; then the time check, and an end before `start`
// (an empty start counts as 00:00) is refused with kEndBeforeStartMessage.
CheckResult CheckStandardEnd(std::string_view start, std::string_view end, bool midnight_allowed);

// The eight breaks as their boxes hold them.
struct BreakTexts {
  std::array<std::string, kBreakCount> starts;
  std::array<std::string, kBreakCount> ends;
};

// `KyuST(i)`: empty is accepted; the time check (hours past 24 as for the standard end); a
// start inside another break j (start(j) <= start < end(j)) is refused with
// kOverlappingBreakMessage. Breaks without a start or an end take no room.
CheckResult CheckBreakStart(const BreakTexts& breaks, std::size_t i, bool midnight_allowed);

// `KyuEN(i)`: empty is accepted. Otherwise the start of the break must pass its time check
// first (its message names the start); then the end's time check, an end before the start
// (kEndBeforeStartMessage), and an end inside another break j (start(j) < end <= end(j),
// kOverlappingBreakMessage).
CheckResult CheckBreakEnd(const BreakTexts& breaks, std::size_t i, bool midnight_allowed);

}  // namespace rokuvane
