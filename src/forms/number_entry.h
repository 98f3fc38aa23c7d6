#pragma once
// The checks of the tax windows' boxes, which take numbers only: whole yen, or a whole number in
// a range. They word the refusal the way the range check does; the window shows it and keeps
// the focus on the box, and nothing is written or computed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "forms/checks.h"

namespace rokuvane {

struct NumberEntry {
  std::optional<std::int64_t> value;  // none when refused
  CheckResult check;                  // failed when refused
};

// An amount box: whole yen as the amount box reads them ("1,234"; an empty box is 0). Text that
// is not a number, or yen beyond the int32 range, is refused.
NumberEntry ReadAmountEntry(std::string_view text);

// A box of a whole number within `range`; an empty box is 0. Text that is not a number, a
// number with a fraction and a number outside the range are refused.
NumberEntry ReadWholeNumberEntry(std::string_view text, const Range& range);

}  // namespace rokuvane
