#pragma once
// The question the company master asks before it registers a closing day under which a card
// would start inside the period of a card already paid.

#include <string>

#include "payroll/closing_day_change.h"

namespace rokuvane {

inline constexpr char kClosingDayQuestionTitle[] = "締日の変更";

// Lines joined by "\n": what the change does to the first unpaid month's card, the runs of days
// already paid, each card month of paid cards with its period and pay date and under it its
// employees (code and name, kClosingDayQuestionNamesPerLine to a line, at most
// kClosingDayQuestionNames of them, then how many more), and the question, with what "いいえ"
// keeps. `old_sime` and `new_sime` are the closing days as stored (31 or 0: the month end,
// "末日"). The lines stay short enough for a message box, which wraps lines wider than about
// 500 pixels anywhere.
inline constexpr int kClosingDayQuestionNames = 10;
inline constexpr int kClosingDayQuestionNamesPerLine = 3;
std::string ClosingDayQuestion(const DoublyPaidDays& days, int old_sime, int new_sime);

}  // namespace rokuvane
