// check: the data check of a year folder without windows (for a backup script or a support
// call), and with --repair the repair the data check window makes.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "forms/card_check_text.h"
#include "store/card_check.h"
#include "store/card_files.h"
#include "store/company_lock.h"
#include "store/employee_file.h"
#include "store/employee_record.h"
#include "store/record_file.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/tool_lock.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool check --company DIR --year YYYY [--repair]\n"
    "\n"
    "Checks the cards of the year folder DIR/YYYY beside their index entries, as the data\n"
    "check window does, and lists what is wrong, one line per finding: index entries whose\n"
    "month is not 1 to 12 (the card is taken out), cards without an index entry, cards that\n"
    "lost their own month, index entries past the last card, a partial card or entry at the end\n"
    "of a file; and, as notes that leave the cards as they are, cards whose code is not in the\n"
    "employee master and index entries that differ from their card. The last line sums up.\n"
    "Nothing is written, and the company folder may be in use meanwhile.\n"
    "\n"
    "--repair rewrites the card files as the window's repair does, under the company's lock:\n"
    "the new files are complete on disk before they replace the old ones, and a repair cut off\n"
    "part way is finished or undone by the next opening of the year, without losing a card\n"
    "that is kept.\n"
    "\n"
    "Exit status 0 when the year is sound (after --repair: once it is repaired), 3 when\n"
    "something is wrong.\n";

// The year has findings the repair mends.
constexpr int kExitYearDamaged = 3;

constexpr OptionRule kSpecs[] = {{"company"}, {"year"}, {"repair", false}};

std::vector<std::int16_t> ReadMasterCodes(const std::filesystem::path& company_folder) {
  // Read only: a missing master has no codes and is not created.
  const RecordFile employees(company_folder / kEmployeeFileName, kEmployeeRecordSize,
                             FileAccess::kReadOnly);
  return MasterCodes(employees);
}

void ListFindings(const CardCheck& check, std::ostream& out) {
  for (const CardFinding& finding : check.findings) out << FindingText(finding) << "\n";
  if (check.sound()) {
    out << kCheckSoundMessage << "\n";
  } else {
    out << check.faults << "件の不正なデータを検出しました。\n";
  }
}

}  // namespace

int RunCheck(std::span<const std::string> args, std::ostream& out) {
  const Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  const bool repair = options.Has("repair");

  RequireFolder(company_folder, "company folder");
  const std::filesystem::path year_folder = company_folder / std::to_string(year);
  RequireFolder(year_folder, "year folder");
  RequireFile(year_folder / kCardDataFileName, "card file");
  const std::vector<std::int16_t> codes = ReadMasterCodes(company_folder);

  if (!repair) {
    const RecordFile data(year_folder / kCardDataFileName, kCardRecordSize, FileAccess::kReadOnly);
    const RecordFile index(year_folder / kCardIndexFileName, kCardIndexEntrySize,
                           FileAccess::kReadOnly);
    const CardCheck check = CheckCards(data, index, codes);
    ListFindings(check, out);
    return check.sound() ? kExitOk : kExitYearDamaged;
  }

  // One writer per company, as for recompute.
  const CompanyLock lock(company_folder, DescribeThisProcess("rokuvane-tool check --repair"));
  RequireCompanyLock(lock, company_folder);
  // Opened as the program opens a year: an interrupted removal or repair is finished first.
  CardFiles files = OpenCardFiles(year_folder);
  RepairEmptyCardIndex(files);
  const CardCheck check = CheckCards(files, codes);
  ListFindings(check, out);
  if (check.sound()) return kExitOk;
  RepairCards(files);
  const bool sound = CheckCards(files, codes).sound();
  files.Close();
  out << check.faults << "件の不正なデータを削除しました。\n";
  return sound ? kExitOk : kExitYearDamaged;
}

}  // namespace rokuvane
