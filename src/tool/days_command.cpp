// days: the daily pay summary of the hourly-paid for one card month, worked out from the cards
// as the summary window does, as CSV text. Reads only, unless --csv names the file to write.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/day_summary_table.h"
#include "payroll/day_summary.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_file.h"
#include "store/employee_file.h"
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
    "both, then the totals. The table is written as CSV text (UTF-8 with a byte-order mark) to\n"
    "FILE, or to standard output without --csv. Nothing else is written. A card with a bad day\n"
    "line stops the summary (exit status 3).\n";

constexpr OptionRule kSpecs[] = {{"company"}, {"year"}, {"month"}, {"csv"}};

std::vector<CardIndexEntry> ReadIndexEntries(const std::filesystem::path& path) {
  RecordFile index(path, kCardIndexEntrySize, FileAccess::kReadOnly);
  std::vector<CardIndexEntry> entries;
  for (std::int64_t n = 1; n <= index.Count(); ++n) {
    entries.push_back(DecodeCardIndexEntry(index.Read(n)));
  }
  return entries;
}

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

  const YearFolderFiles year_files = RequireYearFolderFiles(company_folder, year);
  const std::filesystem::path& company_file = year_files.company_file;
  const std::filesystem::path& card_file = year_files.card_file;
  const std::filesystem::path& index_file = year_files.index_file;
  if (csv_file) {
    CheckCsvTarget(*csv_file, {company_file, card_file, index_file, year_files.employee_file});
  }

  const CompanyRecord company = ReadCompanyRecord(company_file);
  const std::vector<CardRecord> cards = ReadStoredCards(card_file);
  const std::vector<CardIndexEntry> index = ReadIndexEntries(index_file);
  const DaySummary summary = SummariseDays(
      index,
      [&](std::int64_t n) {
        // As the program reads a card: one past the end of the file is a zero card.
        CardRecord card =
            n <= static_cast<std::int64_t>(cards.size()) ? cards[n - 1] : CardRecord{};
        NormaliseCard(card);
        return card;
      },
      company, year, month);
  if (summary.bad_line) {
    throw ToolError("card of employee " + std::to_string(summary.bad_card_code) + ": " +
                        summary.bad_line->message,
                    kExitCardsRefused);
  }

  const std::string csv = DaySummaryCsv(summary);
  if (csv_file) {
    ReplaceFileContent(*csv_file, csv);
  } else {
    out << csv;
  }
  return kExitOk;
}

}  // namespace rokuvane
