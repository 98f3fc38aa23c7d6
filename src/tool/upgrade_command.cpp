// upgrade: the employee master and the card files of earlier releases brought to the current
// layout, with the same backups and the same crash safety as the program's start-up.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "payroll/kana.h"
#include "store/card_files.h"
#include "store/clock.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/employee_file.h"
#include "store/folders.h"
#include "store/sjis.h"
#include "store/upgrade.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/tool_lock.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool upgrade --company DIR [--year YYYY]\n"
    "                             [--bank-code N] [--bank-name KANA] [--branch-number N]\n"
    "                             [--branch-name KANA] [--account-type 1|2] [--no-bank]\n"
    "\n"
    "Upgrades the files of earlier releases in the company folder DIR as the program does when\n"
    "it opens them: the employee master Jyugyo.mas, and the card files of the year folder\n"
    "DIR/YYYY (with --year) or of every year folder. The old file is kept beside the new one\n"
    "(Jyugyo.095 to Jyugyo.097, CaData.095 to CaData.097); cards stamped 099 are brought up to\n"
    "date in place. Current files are left alone. A file of a version this release does not\n"
    "know is refused, and then nothing is changed at all.\n"
    "\n"
    "Converted employees with an account number get one bank, which the program asks for in its\n"
    "dialog: the company's own bank, with each --bank option given in its place (names in\n"
    "half-width katakana, full-width kana are converted; account type 1 ordinary, 2 current).\n"
    "--no-bank gives them none (code 0, no names, ordinary), as the dialog's "
    "\"一括セットしない\".\n"
    "\n"
    "One line per file: upgraded (with its backup), up to date in place, or current; and a line\n"
    "for an index that a crash had cut short, made whole again as the program's opening does.\n";

constexpr OptionRule kSpecs[] = {
    {"company"},       {"year"},        {"bank-code"},    {"bank-name"},
    {"branch-number"}, {"branch-name"}, {"account-type"}, {"no-bank", false},
};

constexpr std::size_t kBankNameBytes = 15;

std::string BankName(const std::string& typed, const char* option) {
  const std::string converted = ToHalfWidthKana(typed);
  if (!IsHalfWidth(converted)) {
    throw UsageError(std::string("--") + option + " takes half-width katakana");
  }
  if (SjisLength(converted).value_or(kBankNameBytes + 1) > kBankNameBytes) {
    throw UsageError(std::string("--") + option + " is longer than 15 bytes");
  }
  return converted;
}

// The bank the dialog would give: the company's own, with the options in place of its values.
BankData ChosenBank(const Options& options, const CompanyRecord& company) {
  const bool any_bank_option = options.Has("bank-code") || options.Has("bank-name") ||
                               options.Has("branch-number") || options.Has("branch-name") ||
                               options.Has("account-type");
  if (options.Has("no-bank")) {
    if (any_bank_option) throw UsageError("--no-bank cannot go with the other bank options");
    return BankData{};
  }
  BankData bank;
  bank.Kinyu = company.Kinyu;
  bank.Ginkou = company.Ginkou.text;
  bank.SitenBan = company.SitenBan;
  bank.SitenMei = company.SitenMei.text;
  bank.YokinSyu = 1;
  if (auto text = options.Value("bank-code")) {
    bank.Kinyu = static_cast<std::int16_t>(ParseInteger(*text, 0, 9999, "bank-code"));
  }
  if (auto text = options.Value("bank-name")) bank.Ginkou = BankName(*text, "bank-name");
  if (auto text = options.Value("branch-number")) {
    bank.SitenBan = static_cast<std::int16_t>(ParseInteger(*text, 0, 999, "branch-number"));
  }
  if (auto text = options.Value("branch-name")) bank.SitenMei = BankName(*text, "branch-name");
  if (auto text = options.Value("account-type")) {
    bank.YokinSyu = static_cast<std::int16_t>(ParseInteger(*text, 1, 2, "account-type"));
  }
  return bank;
}

std::vector<std::string> YearsToUpgrade(const std::filesystem::path& company_folder,
                                        const std::optional<std::string>& year_option) {
  if (year_option) {
    const std::string year = std::to_string(ParseYear(*year_option, "year"));
    RequireFolder(company_folder / year, "year folder");
    return {year};
  }
  std::vector<std::string> years;
  for (const std::string& name : ListSubfolders(company_folder)) {
    if (name.size() == 4 && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; })) {
      years.push_back(name);
    }
  }
  std::sort(years.begin(), years.end());
  return years;
}

std::string Describe(const std::filesystem::path& file, const UpgradeOutcome& outcome) {
  switch (outcome.kind) {
    case UpgradeKind::kNone:
      return file.string() + (std::filesystem::exists(file) ? ": current" : ": not there");
    case UpgradeKind::kInPlace:
      return file.string() + ": " + std::to_string(outcome.records) +
             " cards stamped 099 brought up to date in place";
    case UpgradeKind::kConverted:
      return file.string() + ": " + std::to_string(outcome.records) + " records of " +
             std::to_string(outcome.layout->record_size) +
             " bytes upgraded, the old file kept as " + outcome.backup.string();
  }
  return file.string();
}

// What the opening mended beside the upgrade; empty when nothing.
std::string DescribeOpening(const std::filesystem::path& year_folder, const YearOpening& opening) {
  std::string text;
  if (opening.commit == InterruptedCommit::kFinished) {
    text = (year_folder / kCardIndexFileName).string() +
           ": the index of a rewrite cut short put in place";
  }
  if (opening.index_entries_added > 0) {
    if (!text.empty()) text += "\n";
    text += (year_folder / kCardIndexFileName).string() + ": " +
            std::to_string(opening.index_entries_added) + " entries made again from their cards";
  }
  return text;
}

}  // namespace

int RunUpgrade(std::span<const std::string> args, std::ostream& out) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  RequireFolder(company_folder, "company folder");
  const std::vector<std::string> years = YearsToUpgrade(company_folder, options.Value("year"));
  const std::filesystem::path company_file = company_folder / kCompanyFileName;
  const CompanyRecord company =
      std::filesystem::exists(company_file) ? ReadCompanyRecord(company_file) : CompanyRecord{};
  const BankData bank = ChosenBank(options, company);

  const CompanyLock lock(company_folder, DescribeThisProcess("rokuvane-tool upgrade"));
  RequireCompanyLock(lock, company_folder);

  // Every file is looked at before any is changed, so that one refused file leaves all alone.
  const std::filesystem::path employee_file = company_folder / kEmployeeFileName;
  std::vector<std::filesystem::path> files = {employee_file};
  for (const std::string& year : years) files.push_back(company_folder / year / kCardDataFileName);
  try {
    InspectEmployeeFile(employee_file);
    for (std::size_t i = 1; i < files.size(); ++i) InspectCardFile(files[i]);
  } catch (const UnknownFileVersion& refused) {
    throw ToolError(refused.file().string() +
                    " has a version stamp this release does not know; nothing was changed");
  }

  SystemClock clock;
  UpgradeContext context;
  context.clock = &clock;
  context.choose_bank = [&bank] { return bank; };
  out << Describe(employee_file, UpgradeEmployeeFile(employee_file, context)) << "\n";
  for (const std::string& year : years) {
    const std::filesystem::path year_folder = company_folder / year;
    // Only a year folder that holds cards is opened, so that none is created here.
    if (!std::filesystem::exists(year_folder / kCardDataFileName)) continue;
    // Opened as the program opens a year, the upgrade included.
    UpgradeOutcome outcome;
    YearOpening opening;
    CardFiles cards = OpenCardFilesForWriting(year_folder, lock, &opening, [&](CardFiles& files) {
      outcome = UpgradeCardFile(files, context);
    });
    cards.Close();
    out << Describe(year_folder / kCardDataFileName, outcome) << "\n";
    if (const std::string done = DescribeOpening(year_folder, opening); !done.empty()) {
      out << done << "\n";
    }
  }
  return kExitOk;
}

}  // namespace rokuvane
