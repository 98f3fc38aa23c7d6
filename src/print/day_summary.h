#pragma once
// The daily pay summary on one A4 landscape page: the title, the company and month, the
// headings and a ruled line per day of the period, then the totals, and under them the line
// that says how far the totals differ from the cards when they do.

#include <string>

#include "payroll/day_summary.h"
#include "print/printer.h"
#include "store/company_record.h"

namespace rokuvane {

struct DaySummaryPrint {
  CompanyRecord company;
  std::string DataYear;   // the year folder's name, printed as it is
  std::string MonthText;  // the month box's text
  DaySummary summary;
};

// Prints the table and ends the document. The page is turned to landscape; the scale is left
// as the printer has it (see the source for the unit that gives).
void PrintDaySummary(Printer& printer, const DaySummaryPrint& run);

}  // namespace rokuvane
