#pragma once
// The report bodies of a print run, bound to the open year and the company: what the print
// dialog and the tool's print command hand to RunMonthlyPrint and RunPersonalLedgers.

#include <filesystem>
#include <string>

#include "print/print_runs.h"
#include "print/printer.h"
#include "store/card_files.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

struct ReportSources {
  const CardFiles* files = nullptr;  // the open year folder
  CompanyRecord company;
  std::string DataYear;                 // the year folder's name
  int edited_card_sime = 31;            // closing day of the card being edited in the main window
  std::filesystem::path employee_file;  // the employee master, for the bank data
};

// The pay sheet, payment list, month and personal ledgers in both layouts on `printer`, from
// `sources`, which both must outlive the bodies.
ReportBodies StandardReportBodies(Printer& printer, const ReportSources& sources);

}  // namespace rokuvane
