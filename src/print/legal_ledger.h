#pragma once
// The wage ledger with the items 労働基準法 108条 and 施行規則 54条 ask for
// ("給与台帳（法定項目）"), beside the pay ledger's own layout: per card the employee's name and
// sex, the pay period, the days and hours worked, the overtime, holiday and late-night hours, every
// pay item and every deduction, and the totals of every column. The same two forms as the pay
// ledger: the month's cards in ascending employee code, or one employee's cards of the year folder
// by month.

#include <cstdint>

#include "print/ledger_columns.h"
#include "print/pay_ledger.h"
#include "print/printer.h"
#include "store/card_files.h"

namespace rokuvane {

// Column 0 holds the pay period ("2026/11/21～2026/12/20"); the others an amount of eight digits
// or the hours of a month's totals ("6400時間 0分"). Twelve columns leave room for a larger size
// than the pay ledger's eighteen.
inline constexpr LedgerLayout kLegalLedgerLayout{12, 12, 22, 9};

// Both print nothing when no card is chosen; otherwise they end with a new page and portrait
// orientation. `run.year` and `run.employee_file` are needed beside the pay ledger's values.
void PrintLegalLedger(Printer& printer, LedgerRun& run, const CardFiles& files, std::int16_t month);
void PrintLegalPersonalLedger(Printer& printer, LedgerRun& run, const CardFiles& files,
                              std::int16_t code);

}  // namespace rokuvane
