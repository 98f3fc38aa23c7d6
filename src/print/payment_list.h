#pragma once
// The payment list of a month: what is to be paid out, split into bank transfers, cash and the
// deductions the employer keeps; then the transfers with each employee's account, then the cash
// payments with the notes and coins of each envelope. A4 portrait, pages numbered from the run's
// page counter, ended with a new page.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "print/printer.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_record.h"

namespace rokuvane {

struct PaymentListRun {
  int DataYear = 0;
  std::string month_text;  // the month as typed in the print dialog, printed as it stands
  std::int16_t month = 0;  // the card month the list covers
  CompanyRecord company;
  // The run's page counter: 1 when the list starts, one more for every page it adds.
  int page_counter = 1;
};

// Prints the list of `cards` (the month's cards in ascending employee code). The printer is set
// to millimetres with the line width wanted for the rules. The bank data comes from record
// `JyuRec` of the employee master at `employee_file`, read only; a record number outside the
// file, or a missing file, prints the account of an employee without bank data.
void PrintPaymentList(Printer& printer, PaymentListRun& run, const std::vector<CardRecord>& cards,
                      const std::filesystem::path& employee_file);
// The same for the cards of `run.month` in the open year's card files.
void PrintPaymentList(Printer& printer, PaymentListRun& run, const CardFiles& files,
                      const std::filesystem::path& employee_file);

}  // namespace rokuvane
