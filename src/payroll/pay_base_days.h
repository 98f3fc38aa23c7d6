#pragma once
// The payment base days (支払基礎日数) of a card, which decide whether its month counts towards
// the 標準報酬月額: the days worked for hourly and daily pay, the calendar days of the pay period
// for a fixed wage.

#include <cstdint>

#include "store/card_record.h"

namespace rokuvane {

// The card of month `card.Tuki` in the year folder `data_year`: Nissu for the hourly and daily
// classes (the lines with an arrival), the dated days of its pay period for a fixed wage (and for
// a pay class a card should not hold).
std::int64_t PaymentBaseDays(const CardRecord& card, int data_year);

}  // namespace rokuvane
