// sample: a small sample company folder to try the program and the other commands on.

#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "forms/year_end_table.h"
#include "payroll/monthly.h"
#include "payroll/year_end_rules.h"
#include "payroll_files/month_rules.h"
#include "payroll_files/year_end_rules_files.h"
#include "payroll_files/year_recompute.h"
#include "sample/sample_company.h"
#include "store/clock.h"
#include "store/company_file.h"
#include "store/company_settings.h"
#include "store/file_error.h"
#include "store/rate_files.h"
#include "store/year_opening.h"
#include "tool/commands.h"
#include "tool/nencho_settle.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool sample --out DIR [--today YYYY-MM-DD] [--year YYYY] [--raw]\n"
    "                            [--program-dir DIR]\n"
    "\n"
    "Writes a sample company folder DIR: the company master kaisya.mas (closing on the 20th,\n"
    "paid on the 25th) with its settings kaisya.ini (general business, the legal rounding of the\n"
    "employee's share), the rate periods Koyo.dat (the published employment-insurance shares of\n"
    "the program directory, as a new company gets them), the employee master Jyugyo.mas (fixed,\n"
    "daily and hourly pay, a night shift, a part-timer and an inactive employee) with their\n"
    "details Jyugyo.ini, the year-end declarations NenchoYYYY.ini of the year, and a year\n"
    "folder with a stamped card of every active employee for each month from January through\n"
    "the month the program opens on today (--today, default: the date of this machine). That\n"
    "month's year is the year folder, so the program's first window shows a statement.\n"
    "When the program opens on January, February or March, the year-end adjustment of the year\n"
    "before is the office's work: a computed sample then holds that whole year beside it too,\n"
    "its year folder of every month and its declarations, with the same masters.\n"
    "--year YYYY writes that year folder instead: every month of an earlier year; a later year\n"
    "has no month due yet and is refused.\n"
    "\n"
    "The cards are computed as \"recompute\" computes them, with the tables of the program\n"
    "directory (--program-dir, default: the tool's own folder) and its TaxRules setting;\n"
    "--raw leaves them stamped only (the rate periods still come from the program directory).\n"
    "A computed sample of a whole year (an earlier year, with December's card) holds its\n"
    "year-end adjustment settled on the last card paid in the year, as \"nencho --settle last\"\n"
    "writes it, when the shipped year-end rules cover the year.\n"
    "DIR must not exist yet or be an empty folder; nothing is overwritten.\n";

constexpr OptionRule kSpecs[] = {
    {"out"}, {"year"}, {"today"}, {"raw", false}, {"program-dir"},
};

bool IsEmptyFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error) && std::filesystem::is_empty(path, error) &&
         !error;
}

// A fresh folder beside `target`, so that the finished sample can be renamed into place.
std::filesystem::path StagingFolder(const std::filesystem::path& target) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate =
        target.parent_path() /
        ("." + target.filename().string() + ".sample-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
  throw ToolError("cannot make a folder beside " + target.string());
}

// The shipped tables the computation reads, there before anything is written.
void CheckProgramTables(const std::filesystem::path& program_dir) {
  RequireFolder(program_dir, "program directory");
  RequireFile(program_dir / kTaxTableFileName, "withholding-tax table");
  RequireFile(program_dir / kGradedInsuranceFileName, "graded employment-insurance table");
}

// The sample's cards computed in its year folder; a sample card that cannot be computed is a
// fault of the sample, never left behind as if it were one.
void ComputeSampleCards(const std::filesystem::path& company_folder, int year,
                        const std::filesystem::path& program_dir) {
  const CompanyRecord company = ReadCompanyRecord(company_folder / kCompanyFileName);
  const MonthRates rates = LoadMonthRules(program_dir, company_folder);
  // The staging folder is the sample's own: no other writer knows it yet.
  CardFiles files;
  OpenYearCards(files, company_folder / std::to_string(year));
  const YearRecomputeResult outcome = RecomputeYearCards(files, company, year, rates);
  files.Close();
  if (!outcome.refused.empty()) {
    throw ToolError("a sample card cannot be computed: " + outcome.refused.front());
  }
}

// The year's adjustment settled on the last card paid in it (December's: the sample pays in the
// card month) when the rules shipped in `shipped_dir` cover the year; whether it was.
bool SettleSampleYear(const std::filesystem::path& company_folder, int year,
                      const std::filesystem::path& shipped_dir) {
  std::vector<YearEndRules> rules;
  try {
    rules = ReadYearEndRules(shipped_dir / kYearEndFolderName);
  } catch (const FileError& error) {
    throw ToolError(error.what());
  }
  const YearEndRules* year_rules = YearEndRulesFor(rules, year);
  if (year_rules == nullptr || YearEndRulesWarning(rules, year)) return false;
  std::ostringstream lines;  // what the settlement says is not shown
  SettleUnsharedCompanyYearEnd(company_folder, year, SettlementCard::kLastPaidInYear, *year_rules,
                               lines);
  return true;
}

}  // namespace

int RunSample(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  std::filesystem::path target =
      std::filesystem::absolute(options.RequiredPath("out")).lexically_normal();
  if (!target.has_filename()) target = target.parent_path();  // "DIR/" names DIR
  const CalendarDate today = options.Value("today") ? ParseIsoDate(*options.Value("today"), "today")
                                                    : SystemClock().Today();
  const CardMonth opening = sample::SampleOpeningMonth(today);
  int year = opening.year;
  const std::optional<std::string> year_text = options.Value("year");
  if (year_text) year = ParseYear(*year_text, "year");
  const std::optional<int> last_month = sample::SampleLastMonth(year, today);
  if (!last_month) {
    throw UsageError("--year " + std::to_string(year) +
                     " is after the year the program opens on (" + std::to_string(opening.year) +
                     "); no card of it is due yet");
  }
  const bool raw = options.Has("raw");
  // Early in the year the window of the adjustment opens on the year before: the computed sample
  // of the opening month holds that year whole, so there is something to adjust.
  const int first_year =
      !year_text && !raw && DefaultTaxYear({opening.year, opening.month, 1}) < year ? year - 1
                                                                                    : year;
  const ProgramLayout layout = ToolProgramLayout(options.Value("program-dir"), err);
  const std::filesystem::path& program_dir = layout.program_dir;
  if (!raw) CheckProgramTables(program_dir);
  try {
    sample::SampleRatePeriods(program_dir);  // checked before anything is written
  } catch (const std::invalid_argument& missing) {
    throw ToolError(missing.what());
  }

  std::error_code error;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(target, error));
  if (exists && !IsEmptyFolder(target)) {
    throw ToolError(target.string() +
                    " already exists and is not an empty folder; not overwritten");
  }
  if (!std::filesystem::is_directory(target.parent_path(), error)) {
    throw ToolError("folder not found: " + target.parent_path().string());
  }

  // Built aside and renamed into place, so that a failure leaves no half-written company.
  const std::filesystem::path staging = StagingFolder(target);
  std::optional<int> settled_year;
  try {
    sample::WriteSampleCompany(staging, program_dir, first_year, year, *last_month);
    if (!raw) {
      for (int card_year = first_year; card_year <= year; ++card_year) {
        ComputeSampleCards(staging, card_year, program_dir);
      }
      // The whole year the sample holds, if any: the year before, or the year itself.
      const int whole_year = first_year < year ? first_year : year;
      if ((whole_year < year || *last_month == 12) &&
          SettleSampleYear(staging, whole_year, layout.shipped_dir)) {
        settled_year = whole_year;
      }
    }
    std::filesystem::rename(staging, target);
  } catch (...) {
    std::filesystem::remove_all(staging, error);
    throw;
  }
  out << "サンプルの会社フォルダーを作成しました: " << target.string() << " ("
      << (first_year < year ? std::to_string(first_year) + "年1〜12月分と" : "") << year << "年"
      << (*last_month == 1 ? "1月分" : "1〜" + std::to_string(*last_month) + "月分") << "の"
      << (raw ? "未計算の" : "計算済みの") << "カード"
      << (settled_year ? "、" + std::to_string(*settled_year) + "年分の年末調整は12月分で精算済み"
                       : "")
      << ")\n";
  return kExitOk;
}

}  // namespace rokuvane
