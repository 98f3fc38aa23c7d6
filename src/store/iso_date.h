#pragma once
// Dates written as YYYY-MM-DD, as the tool's files and the shipped rule files hold them.

#include <optional>
#include <string_view>

#include "store/datetime.h"

namespace rokuvane {

// Exactly four, two and two digits between two "-", naming a real calendar day; else none.
std::optional<CalendarDate> ReadIsoDate(std::string_view text);

}  // namespace rokuvane
