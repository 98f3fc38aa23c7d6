// details: the table of the monthly details view, every employee's figures of one month or one
// employee's month by month, as CSV. Reads only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "forms/details_table.h"
#include "forms/text_table.h"
#include "store/card_files.h"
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
    "usage: rokuvane-tool details --company DIR --year YYYY (--month M | --code C) [--csv FILE]\n"
    "\n"
    "Writes the table of the monthly details view of the year folder DIR/YYYY: with --month,\n"
    "every employee's stored figures of month M in code order (cards that pay nothing left\n"
    "out); with --code, employee C's figures month by month; a totals row at the end. The\n"
    "columns are named as the company master names its allowances and deductions.\n"
    "The table goes to standard output as CSV text (UTF-8, comma-separated, quoted where\n"
    "needed), or with --csv into FILE, which then starts with a byte-order mark so that a\n"
    "spreadsheet reads the Japanese headings right (\"--csv -\" is standard output). FILE is\n"
    "written whole or not at all, and never over a folder, a device or a file the program\n"
    "keeps (records, tables, backups, locks, settings). No record file is written.\n";

constexpr OptionRule kSpecs[] = {{"company"}, {"year"}, {"month"}, {"code"}, {"csv"}};

}  // namespace

int RunDetails(std::span<const std::string> args, std::ostream& out) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  const std::optional<std::string> month_text = options.Value("month");
  const std::optional<std::string> code_text = options.Value("code");
  if (month_text && code_text) throw UsageError("give --month or --code, not both");
  if (!month_text && !code_text) throw UsageError("--month or --code is required");
  const std::int64_t month = month_text ? ParseInteger(*month_text, 1, 12, "month") : 0;
  const std::int64_t code =
      code_text ? ParseInteger(*code_text, kLowestEmployeeCode, kHighestEmployeeCode, "code") : 0;
  std::optional<std::filesystem::path> csv_file;
  if (options.Has("csv")) csv_file = options.RequiredPath("csv");
  if (csv_file == kStandardOutputName) csv_file.reset();

  const YearFolderFiles year_files = OpenYearFolderFiles(company_folder, year);
  const std::filesystem::path& company_file = year_files.company_file;
  const KeptFolders kept = ToolKeptFolders(company_folder);
  if (csv_file) CheckOutputTarget(*csv_file, kept);

  const CompanyRecord company = ReadCompanyRecord(company_file);
  const RecordFile& cards = year_files.cards.data();
  const RecordFile& index = year_files.cards.index();
  // Each row goes out as it is made: the year's cards are never held at once.
  const auto write_rows = [&](const DetailsRowSink& sink) {
    return month_text
               ? WriteMonthDetails(company, index, cards, static_cast<std::int16_t>(month), sink)
               : WriteEmployeeDetails(company, index, cards, static_cast<std::int16_t>(code), sink);
  };
  if (!csv_file) {
    // A pipe gets the rows alone; the mark is for spreadsheets opening a file.
    write_rows([&out](const DetailsRow& row) { out << CsvRow(row); });
    return kExitOk;
  }
  OutputFile file(*csv_file, kept);
  file.Write(kUtf8Bom);
  const std::size_t rows = write_rows([&file](const DetailsRow& row) { file.Write(CsvRow(row)); });
  file.Commit();
  out << "月別明細を保存しました: " << csv_file->string() << " (" << rows << " 行)\n";
  return kExitOk;
}

}  // namespace rokuvane
