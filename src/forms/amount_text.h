#pragma once
// The text of an amount box: shown with "#,##0" while it is typed, read back with the separators
// ignored. Money is whole yen in int32.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rokuvane {

// The number a box's text holds: optional blanks, an optional sign, digits (separators allowed
// after the first digit), an optional decimal point with more digits, optional blanks. Nullopt
// when the text is not such a number (the empty text is not one either). A number too large
// for a double is an infinity.
std::optional<double> ParseAmountText(std::string_view text);

// What the box holds as whole yen: the number rounded to the nearest yen, exact halves to the
// even yen; the empty text is 0. Nullopt when the text is not a number or the yen fall outside
// the int32 range.
std::optional<std::int32_t> ReadAmountText(std::string_view text);

// The text shown after a change: a number becomes its whole yen in "#,##0" ("1234" -> "1,234",
// "2." -> "2"); any other text, the empty one included, stays as typed.
std::string ReformatAmountText(std::string_view text);

// Whether a typed text may stand in an amount box: a minus sign only where negative amounts are
// allowed, and no number beyond the int32 range. Text that is not a number is allowed; the
// box's check on leaving reports it.
bool AmountTextAllowed(std::string_view text, bool negative_allowed);

}  // namespace rokuvane
