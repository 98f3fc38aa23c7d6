#pragma once
// What the rate periods dialog shows for one period: the texts of its three boxes and which
// controls can be used. The periods themselves are edited with the operations of
// store/rate_files.h.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/rate_files.h"

namespace rokuvane {

inline constexpr char kRateStartInitialText[] = "初期日";  // a first period without a beginning
inline constexpr char kRateEndCurrentText[] = "現　在";    // a period without an end

struct RatePeriodView {
  std::string T_Kai;   // start
  std::string T_Syu;   // end
  std::string T_Ryou;  // rate
  bool start_enabled = false;
  bool rate_enabled = false;
  bool first_enabled = false;   // "最古 |<"
  bool down_enabled = false;    // "<"
  bool up_enabled = false;      // ">"
  bool newest_enabled = false;  // ">| 最新"
  bool delete_enabled = false;  // "削除"

  bool operator==(const RatePeriodView&) const = default;
};

// Period `shown` (numbered from 1) of `periods`. A start whose numeric value is 0 shows as
// "初期日" with its box disabled when the period has a rate; an end whose numeric value is 0 as
// "現　在". Only the newest period can be deleted, and only from it is there no later one to go
// to; from period 1 there is no earlier one. With no period to show (`shown` 0 or beyond the
// list, as after the last period was deleted) the slot is empty and only a new period can be
// added: nothing can be edited, navigated or deleted.
RatePeriodView ViewRatePeriod(const std::vector<RatePeriod>& periods, std::size_t shown);

// The periods "OK！" writes: in order, up to the first without a rate and at most ten. When
// periods are left out, the newest one written loses its end, as after deleting them: the end
// was only the day before a start that is not written, and a newest period that ended would
// leave every later pay date without a rate.
std::vector<RatePeriod> PeriodsToWrite(const std::vector<RatePeriod>& periods);

}  // namespace rokuvane
