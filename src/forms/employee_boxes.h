#pragma once
// The number boxes of the employee master window: what the code box accepts, and the numbers
// the boxes hand to the record when it is registered.

#include <cstdint>
#include <optional>
#include <string_view>

#include "forms/checks.h"

namespace rokuvane {

// The code box when it loses the focus: CheckRange with the lower bound 1 and no upper bound. A
// code the record's 16 bits cannot hold is refused with the range 1 to 32767 instead, so the
// operator sees the limit that applies.
RangeCheckResult CheckCodeBox(std::string_view text);

// The code a box holds: its number rounded to a whole code (halves to even). Nullopt for an
// empty box, text that is not a number, and numbers outside 1..32767.
std::optional<std::int16_t> CodeOfBox(std::string_view text);

// A small number box (`Fu`, `Saji`): its number rounded (halves to even) and held to the int16
// range; an empty box or text that is not a number is 0.
std::int16_t Int16OfBox(std::string_view text);

// A box of digits (`Kinyu`, `SitenBan`, `KouzaBan`): the value of its leading digits, 0 when
// there are none, held to `highest`.
std::int32_t DigitsOfBox(std::string_view text, std::int32_t highest);

}  // namespace rokuvane
