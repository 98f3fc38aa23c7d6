#pragma once
// The number boxes of the employee master window: what the code box accepts, and the numbers
// the boxes hand to the record when it is registered.

#include <cstdint>
#include <optional>
#include <string>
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

// The digits of the bank boxes (`Kinyu`, `SitenBan`, `KouzaBan`) and the highest number each holds.
inline constexpr int kBankCodeDigits = 4;
inline constexpr int kBranchNumberDigits = 3;
inline constexpr int kAccountNumberDigits = 7;
inline constexpr std::int32_t kHighestBankCode = 9999;
inline constexpr std::int32_t kHighestBranchNumber = 999;
inline constexpr std::int32_t kHighestAccountNumber = 9999999;

// A box of digits (`Kinyu`, `SitenBan`, `KouzaBan`): the value of its leading digits, 0 when
// there are none, held to `highest`.
std::int32_t DigitsOfBox(std::string_view text, std::int32_t highest);

// What a box of `digits` digits shows for the number stored from it: zero-padded to its width,
// as bank codes are written (5 -> "0005", 45 -> "045"). 0, which stands for nothing entered,
// shows as "0"; a longer or negative number (a damaged record) shows as it is.
std::string DigitsBoxText(std::int64_t value, int digits);

}  // namespace rokuvane
