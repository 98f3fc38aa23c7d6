#pragma once
// The five time bands of an hourly employee as the employee master window holds them: band i
// runs from its start caption `Label1(i)` to its end `Ti(i)`, and the last band always ends at
// the day end ("24:00", or "48:00" when shifts may run past midnight). Keeping the bands
// consistent while an end is typed needs no window.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace rokuvane {

inline constexpr std::size_t kTimeBands = 5;
// The start caption of band 0; later bands start at the end of the one before + "～".
inline constexpr char kFirstBandStart[] = "0:00～";

struct TimeBands {
  std::array<std::string, kTimeBands> starts;  // Label1(i)
  std::array<std::string, kTimeBands> ends;    // Ti(i)
  std::array<bool, kTimeBands> end_enabled{};  // Ti(i) can be typed into

  // The rates of band i (Kyu(i), KKyu(i)) can be typed only while the band has an end.
  bool RatesEnabled(std::size_t i) const { return i < kTimeBands && !ends[i].empty(); }

  bool operator==(const TimeBands&) const = default;
};

// No band set yet: every start "0:00～", every end empty, only Ti(0) enabled.
TimeBands NoBands();

// What follows a change of Ti(i) (i in 0..4; anything else changes nothing). A complete end
// (five characters) before the band's start is emptied, one after `day_end` becomes `day_end`.
// A complete end other than `day_end` starts the next band there, ending at `day_end`, and that
// band follows in turn; an end equal to `day_end`, or an empty one, empties and disables every
// later band. Whenever Ti(3) has an end, Ti(4) is disabled: the last band ends at `day_end`.
// Returns true when the end was emptied, which the window answers with a beep.
bool UpdateBands(TimeBands& bands, std::size_t i, std::string_view day_end);

// The bands of a stored record, as showing its ends one after the other gives them: each end
// runs UpdateBands, and an end the bands before it have disabled is not taken (a damaged
// record cannot bring back a band after the day end).
TimeBands BandsOf(const std::array<std::string, kTimeBands>& ends, std::string_view day_end);

}  // namespace rokuvane
