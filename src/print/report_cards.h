#pragma once
// Which cards of the open year folder a report prints, and in which order.

#include <cstdint>
#include <vector>

#include "store/card_files.h"

namespace rokuvane {

struct IndexedCard {
  std::int64_t record_no = 0;
  CardIndexEntry entry;
};

// Every card of the month with an employee code, by ascending employee code (cards of the same
// code keep their file order).
std::vector<IndexedCard> MonthCards(const CardFiles& files, std::int16_t month);
// Every card of one employee in the year, by ascending month (same months keep their file order).
std::vector<IndexedCard> EmployeeCards(const CardFiles& files, std::int16_t code);

}  // namespace rokuvane
