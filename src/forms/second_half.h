#pragma once
// The first day of a card's second half-month table, as the employee master window labels it:
// the first table holds `Dan` rows from the day after the closing day `Sime`.

#include <string>

namespace rokuvane {

// `sime` + `dan` + 1, less 31 when that passes 31 (closing day 20 with 15 rows gives day 5).
int SecondHalfStartDay(int sime, int dan);

// "後半始まり：" + SecondHalfStartDay + "日".
std::string SecondHalfLabel(int sime, int dan);

}  // namespace rokuvane
