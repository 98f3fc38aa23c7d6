#pragma once
// Stamping the days of a sample card: both sample sets fill a new card day by day from a rule.

#include <functional>
#include <optional>
#include <string>

#include "cards/pay_period.h"
#include "store/card_record.h"

namespace rokuvane::sample {

// The four stamps of one day line; "" leaves a column blank.
struct DayStamps {
  std::string arrival;
  std::string going_out;
  std::string coming_back;
  std::string leaving;
};

// Gives the stamps of a dated day of the pay period, or none for a day off; `index` counts the
// dated days before it.
using StampRule = std::function<std::optional<DayStamps>(const PaySlot& slot, int index)>;

// Writes the stamps of every dated day of the card's pay period (its Sime and Dan) of `month`.
void StampDays(CardRecord& card, int year, int month, const StampRule& rule);

}  // namespace rokuvane::sample
