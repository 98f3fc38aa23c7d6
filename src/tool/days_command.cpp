// days: the daily pay summary of the hourly-paid for one card month, worked out from the cards
// as the summary window does, as CSV text. Reads only, unless --csv names the file to write.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/day_summary_table.h"
#include "payroll/day_summary.h"
#include "payroll_files/day_summary_files.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/output_file.h"
#include "store/record_file.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool days --company DIR --year YYYY --month M [--csv FILE]\n"
    "\n"
    "Works out the daily pay summary of the hourly-paid for card month M of the year folder\n"
    "DIR/YYYY: per day of the pay period the pay (premiums included), the overtime and\n"
    "late-night premiums and the number of employees who worked, for weekdays, holidays and\n"
    "both, then the totals, each the sum of the parts shown; when the totals differ from what\n"
    "the cards hold, a last line says by how much. The table is written as CSV text (UTF-8\n"
    "with a byte-order mark) to FILE, or to standard output without --csv or with \"--csv -\".\n"
    "FILE is written whole or not at all, and never over a folder, a device or a file the\n"
    "program keeps (records, tables, backups, locks, settings). Nothing else is written. A card\n"
    "with a bad day line stops the summary (exit status 3).\n";

constexpr OptionRule kSpecs[] = {{"company"}, {"year"}, {"month"}, {"csv"}};

}  // namespace

int RunDays(std::span<const std::string> args, std::ostream& out) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  const int month = static_cast<int>(ParseInteger(options.Required("month"), 1, 12, "month"));
  std::optional<std::filesystem::path> csv_file;
  if (options.Has("csv")) csv_file = options.RequiredPath("csv");
  if (csv_file == kStandardOutputName) csv_file.reset();

  const YearFolderFiles year_files = OpenYearFolderFiles(company_folder, year);
  const std::filesystem::path& company_file = year_files.company_file;
  const KeptFolders kept = ToolKeptFolders(company_folder);
  if (csv_file) CheckOutputTarget(*csv_file, kept);

  const CompanyRecord company = ReadCompanyRecord(company_file);
  const DaySummary summary = SummariseDays(year_files.cards, company, year, month);
  if (summary.bad_line) {
    throw ToolError("card of employee " + std::to_string(summary.bad_card_code) + ": " +
                        summary.bad_line->message,
                    kExitCardsRefused);
  }

  const std::string csv = DaySummaryCsv(summary);
  if (csv_file) {
    WriteOutputFile(*csv_file, kept, csv);
  } else {
    out << csv;
  }
  return kExitOk;
}

}  // namespace rokuvane
