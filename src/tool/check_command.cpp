// check: the data check of a year folder without windows (for a backup script or a support
// call), and with --repair the repair the data check window makes.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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
    "usage: rokuvane-tool check --company DIR --year YYYY [--repair [--keep N ...]]\n"
    "\n"
    "Checks the cards of the year folder DIR/YYYY beside their index entries, as the data\n"
    "check window does, and lists what is wrong, one line per finding: index entries whose\n"
    "month is not 1 to 12, cards without an index entry, index entries that say another card,\n"
    "cards that lost their own code or month, index entries past the last card, a partial card\n"
    "or entry at the end of a file; and, as notes that leave the cards as they are, cards whose\n"
    "code is not in the employee master. Cards of one employee's month are listed together with\n"
    "their totals. The last line sums up. Nothing is written, and the company folder may be in\n"
    "use meanwhile: the year is shown as the next opening will leave it (an index cut short is\n"
    "completed from the cards, a repair cut short is finished or undone).\n"
    "\n"
    "--repair rewrites the card files as the window's repair does, under the company's lock:\n"
    "every card that can say which month it is stays, its index entry made anew from it; a card\n"
    "whose own code or month is lost takes its index entry's; only a card that cannot say its\n"
    "month from itself or from its index is taken out. Cards of one employee's month all stay,\n"
    "unless --keep N names the card (its number, No.) to keep of them: the others are taken out.\n"
    "The new files are complete on disk before they replace the old ones, and a repair cut off\n"
    "part way is finished or undone by the next opening of the year. The lines after the\n"
    "findings count what was done.\n"
    "\n"
    "Exit status 0 when the year is sound (after --repair: once it is repaired), 3 when\n"
    "something is wrong (also when cards of one employee's month are left).\n";

// The year has findings the repair mends, or duplicates.
constexpr int kExitYearDamaged = 3;

constexpr OptionRule kSpecs[] = {{"company"}, {"year"}, {"repair", false}, {"keep", true, true}};

std::vector<std::int16_t> ReadMasterCodes(const std::filesystem::path& company_folder) {
  // Read only: a missing master has no codes and is not created.
  const RecordFile employees(company_folder / kEmployeeFileName, kEmployeeRecordSize,
                             FileAccess::kReadOnly);
  return MasterCodes(employees);
}

// The check keeps its findings only (CheckKeeps::kFindingsOnly); the cards of each duplicate are
// read from `data` as it is listed.
void ListFindings(const CardCheck& check, const RecordFile& data, std::ostream& out) {
  for (const CardFinding& finding : check.findings) out << FindingText(finding) << "\n";
  for (const DuplicateCards& duplicate : check.duplicates) {
    DuplicateCards listed = duplicate;
    listed.cards = ReadDuplicateCards(data, duplicate);
    out << DuplicateText(listed) << "\n";
  }
  if (check.sound()) {
    out << kCheckSoundMessage << "\n";
  } else {
    out << CheckDetectedText(check.detected()) << "\n";
  }
}

// --keep: each number one card of a month that has duplicates, at most one per month.
RepairChoice ChoiceOf(const std::vector<std::int64_t>& keep, const CardCheck& check) {
  RepairChoice choice;
  std::vector<const DuplicateCards*> chosen;
  for (const std::int64_t n : keep) {
    const auto found = std::find_if(
        check.duplicates.begin(), check.duplicates.end(), [n](const DuplicateCards& duplicate) {
          return std::find(duplicate.record_nos.begin(), duplicate.record_nos.end(), n) !=
                 duplicate.record_nos.end();
        });
    if (found == check.duplicates.end()) {
      throw ToolError("--keep " + std::to_string(n) + ": card No." + std::to_string(n) +
                      " is not one of several cards of one employee's month; nothing was written");
    }
    if (std::find(chosen.begin(), chosen.end(), &*found) != chosen.end()) {
      throw ToolError("--keep " + std::to_string(n) +
                      ": another card of the same employee's month is kept already; nothing was "
                      "written");
    }
    chosen.push_back(&*found);
    choice.keep.push_back(n);
  }
  return choice;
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
  std::vector<std::int64_t> keep;
  for (const std::string& text : options.Values("keep")) {
    keep.push_back(ParseInteger(text, 1, std::numeric_limits<std::int32_t>::max(), "keep"));
  }
  if (!keep.empty() && !repair) throw UsageError("--keep goes with --repair");

  // Checked and opened for reading first: a refused year is refused before the lock is taken.
  YearFolderFiles year_files = OpenYearFolderFiles(company_folder, year, false);
  const std::vector<std::int16_t> codes = ReadMasterCodes(company_folder);

  if (!repair) {
    const CardCheck check = CheckCards(year_files.cards, codes, CheckKeeps::kFindingsOnly);
    ListFindings(check, year_files.cards.data(), out);
    return check.sound() ? kExitOk : kExitYearDamaged;
  }
  year_files.cards.Close();

  // One writer per company, as for recompute.
  const CompanyLock lock(company_folder, DescribeThisProcess("rokuvane-tool check --repair"));
  RequireCompanyLock(lock, company_folder);
  // Opened as the program opens a year: an interrupted repair is finished or undone first.
  CardFiles files = OpenCardFilesForWriting(year_files.year_folder, lock);
  const CardCheck check = CheckCards(files, codes, CheckKeeps::kFindingsOnly);
  ListFindings(check, files.data(), out);
  const RepairChoice choice = ChoiceOf(keep, check);
  if (!PlannedRepair(check, choice).any()) return check.sound() ? kExitOk : kExitYearDamaged;
  const RepairCounts done = RepairCards(files, choice);
  const bool sound = CheckCards(files, codes, CheckKeeps::kFindingsOnly).sound();
  files.Close();
  for (const std::string& sentence : RepairSentences(done, true)) out << sentence << "\n";
  return sound ? kExitOk : kExitYearDamaged;
}

}  // namespace rokuvane
