#pragma once
// The pay ledger on A4 landscape: one block of two lines per card with the card's pay items in
// 18 columns, then the totals. The ledger of a month has a block per employee with a card of
// that month; the personal ledger a block per month of one employee's cards in the year folder.

#include <cstdint>
#include <filesystem>
#include <string>

#include "print/printer.h"
#include "store/card_files.h"
#include "store/company_record.h"

namespace rokuvane {

// What the print run keeps for its ledgers.
struct LedgerRun {
  std::string DataYear;  // the year folder's name, printed as it is
  CompanyRecord company;
  int LedgerPage = 0;  // pages of the ledger being printed; each ledger starts again at 0
  // For the wage ledger (legal_ledger.h): the year folder's year, for the pay periods, and the
  // employee master, for the employees' sex.
  int year = 0;
  std::filesystem::path employee_file;
};

// Both print nothing when no card is chosen; otherwise they end with a new page and portrait
// orientation, ready for whatever the run prints next.
void PrintPayLedger(Printer& printer, LedgerRun& run, const CardFiles& files, std::int16_t month);
void PrintPersonalLedger(Printer& printer, LedgerRun& run, const CardFiles& files,
                         std::int16_t code);

}  // namespace rokuvane
