#pragma once
// Time texts of the 48-hour clock ("HH:MM", "00:00" to "48:00", blank = no time) and the minute
// texts shown on the card, in results and in printouts.

#include <cstdint>
#include <string>
#include <string_view>

namespace rokuvane {

namespace times_detail {

inline constexpr std::size_t kHourPos = 0;
inline constexpr std::size_t kMinutePos = 3;

// The value of the piece text[pos, pos + 2): its leading decimal digits after any leading
// spaces, 0 when there are none. Characters beyond the end of the text count as absent.
// Written out for its two characters, without a loop.
inline int PieceValue(std::string_view text, std::size_t pos) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (pos >= text.size()) return 0;
  char first = text[pos];
  char second = pos + 1 < text.size() ? text[pos + 1] : '\0';  // absent: no digit, no space
  if (first == ' ') {
    first = second;
    second = '\0';
  }
  if (!digit(first)) return 0;
  return digit(second) ? (first - '0') * 10 + (second - '0') : first - '0';
}

}  // namespace times_detail

// Minutes since 00:00 of the working day. Positional: characters 1-2 are the hours, 4-5 the
// minutes, each worth its leading decimal digits (leading spaces skipped) and 0 when it has none.
// "08:30" gives 510, "8:30" gives 480 (the hours must be two digits), a blank text gives 0.
// Any text is safe: a short or damaged field only yields smaller pieces. Inline: a year's
// recompute reads some 150 times of every card.
inline std::int16_t TimeToMinutes(std::string_view text) {
  namespace t = times_detail;
  const int hours = t::PieceValue(text, t::kHourPos);
  const int minutes = t::PieceValue(text, t::kMinutePos);
  return static_cast<std::int16_t>(hours * 60 + minutes);  // at most 99 * 60 + 99
}

// The day-line total: hours right-aligned in two characters, ":", two-digit minutes
// (480 -> " 8:00", 605 -> "10:05"). A negative total keeps its sign in front of the hours.
std::string MinutesToClock(std::int32_t minutes);

// Results and printouts: hours right-aligned in three characters, "時間", minutes right-aligned
// in two, "分" (125 -> "  2時間 5分"). A negative duration keeps its sign in front of the hours.
std::string FormatDuration(std::int32_t minutes);

// The kinds of time box of the master windows, which differ in how far past 24:00 they may run.
enum class TimeBoxKind {
  kStandardStart,  // TeiST: 00:00 to 24:00
  kStandardEnd,    // TeiEN: to 48:00 when shifts may run past midnight
  kBreak,          // KyuST, KyuEN: as TeiEN
  kBandEnd,        // Ti: hours up to 48 always; later cut to the day end by the band logic
};

// The text that CheckTime validates when a master window's time box loses the focus. CheckTime
// knows only the 24-hour day, so the 48-hour values are brought into it first: a band end with
// hours 24..48 is checked as "23" with the same minutes (30:15 as 23:15); a standard end or a
// break with hours 24..48 is checked with 24 subtracted from the hours (25:30 as 1:30) when
// `midnight_allowed` (the company's Shinya), and unchanged otherwise; a standard start is
// always checked unchanged.
std::string TimeTextToCheck(std::string_view text, TimeBoxKind kind, bool midnight_allowed);

}  // namespace rokuvane
