#pragma once
// Money texts: whole yen with thousands separators ("#,##0"), plain or right-aligned for the
// columns of the results panel and the printouts.

#include <cstdint>
#include <string>

namespace rokuvane {

// "#,##0": 1234567 -> "1,234,567", 0 -> "0", -1234 -> "-1,234".
std::string FormatAmount(std::int64_t yen);

// FormatAmount right-aligned in 9 characters; a longer text is kept whole.
std::string FormatAmount9(std::int64_t yen);

// FormatAmount + "円", right-aligned in 10 and 11 columns. The columns are those of the fixed
// pitch screen and printer fonts, where "円" takes two: 1234 -> "   1,234円". A longer text is
// kept whole.
std::string FormatYen10(std::int64_t yen);
std::string FormatYen11(std::int64_t yen);

// The amount columns of the printed reports hold eight digits with their separators, a month's
// totals of a few dozen employees: FormatAmount right-aligned in 10 ("12,345,678") and
// FormatAmount + "円" in 12 columns ("12,345,678円").
std::string FormatAmount10(std::int64_t yen);
std::string FormatYen12(std::int64_t yen);

}  // namespace rokuvane
