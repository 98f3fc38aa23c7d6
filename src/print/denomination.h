#pragma once
// The notes and coins a cash payment is made up of, as the cash envelopes are filled.

#include <array>
#include <cstdint>

namespace rokuvane {

// The units of the cash list, largest first: 10000- and 5000-yen notes, 1000-yen notes, then the
// 500-, 100-, 50-, 10-, 5- and 1-yen coins.
inline constexpr std::array<int, 9> kDenominations = {10000, 5000, 1000, 500, 100, 50, 10, 5, 1};

// How many notes or coins of `unit` go into `amount` when every larger unit of kDenominations is
// taken first. Each count is truncated toward zero, so a negative amount (a card whose deductions
// exceed its pay) gives negative counts that still add up to it. A unit below 1 counts 0.
std::int64_t CountDenomination(std::int64_t amount, int unit);

}  // namespace rokuvane
