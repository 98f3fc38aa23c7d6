// recompute: every card of a year folder (or of one month) computed again and registered as the
// card window registers it, without refreshing the employee snapshot.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "payroll/monthly.h"
#include "payroll/social_insurance.h"
#include "payroll_files/month_rules.h"
#include "payroll_files/year_recompute.h"
#include "store/card_files.h"
#include "store/clock.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/rate_files.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/tool_lock.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool recompute --company DIR --year YYYY [--month M]\n"
    "                               [--tax-rules auto|gensen] [--program-dir DIR]\n"
    "\n"
    "Computes every card of the year folder DIR/YYYY again (only the cards of month M with\n"
    "--month) and registers each at its record number, with its index entry. The employee\n"
    "snapshot of a card is not refreshed. The withholding rules are those in force on each\n"
    "card's pay date: the built-in rules (folder withholding) or the version of gensen.dat that\n"
    "started later (auto), or gensen.dat only (gensen); the default is the setting TaxRules of\n"
    "the program directory's rokuvane.ini, else auto. The tables are read from the program\n"
    "directory (--program-dir, default: the tool's own folder). --today YYYY-MM-DD is still\n"
    "accepted and no longer changes anything: the pay date, not today, chooses the rules.\n"
    "The employment-insurance rate is that of the company's Koyo.dat on each card's closing\n"
    "date, the employee's share rounded by the rule of the company's kaisya.ini.\n"
    "\n"
    "A card with a bad day line is not written; it is listed as\n"
    "\"code month 前半|後半 row\". The last line counts the cards computed and refused.\n"
    "Exit status 3 when a card was refused.\n";

constexpr OptionRule kSpecs[] = {
    {"company"}, {"year"}, {"month"}, {"today"}, {"tax-rules"}, {"program-dir"},
};

void Warn(std::ostream& err, const std::string& text) {
  err << "rokuvane-tool: warning: " << text << "\n";
}

}  // namespace

int RunRecompute(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  std::optional<int> month;
  if (auto text = options.Value("month")) month = ParseInteger(*text, 1, 12, "month");
  if (auto text = options.Value("today")) ParseIsoDate(*text, "today");  // checked only
  const std::filesystem::path program_dir = ToolProgramDirectory(options.Value("program-dir"), err);

  // Every folder and file is checked and read before anything is opened for writing.
  RequireFolder(company_folder, "company folder");
  const std::filesystem::path company_file = company_folder / kCompanyFileName;
  const std::filesystem::path rate_periods_file = company_folder / kRatePeriodsFileName;
  const std::filesystem::path year_folder = company_folder / std::to_string(year);
  const std::filesystem::path card_file = year_folder / kCardDataFileName;
  const std::filesystem::path tax_table_file = program_dir / kTaxTableFileName;
  const std::filesystem::path graded_table_file = program_dir / kGradedInsuranceFileName;
  RequireFile(company_file, "company master");
  RequireFile(rate_periods_file, "employment-insurance rate periods");
  RequireFolder(year_folder, "year folder");
  RequireFile(card_file, "card file");
  RequireFolder(program_dir, "program directory");
  RequireFile(tax_table_file, "withholding-tax table");
  RequireFile(graded_table_file, "graded employment-insurance table");
  const MonthRates rates =
      LoadMonthRules(program_dir, company_folder, TaxRulesOption(options.Value("tax-rules")));

  const CompanyRecord company = ReadCompanyRecord(company_file);
  if (CompanyIsNew(company)) throw ToolError("no company is set up in " + company_file.string());
  // One writer per company: the cards are read, computed and written back under the company's
  // lock, so a card registered meanwhile by the program is never reverted.
  const CompanyLock lock(company_folder, DescribeThisProcess("rokuvane-tool recompute"));
  RequireCompanyLock(lock, company_folder);

  // Opened as the program opens a year: a short index completed, a commit cut short finished,
  // cards of an older release refused, before any card is computed.
  CardFiles files = OpenCardFilesForWriting(year_folder, lock);
  if (const std::size_t tail = files.data().PartialTail().size(); tail > 0) {
    Warn(err, card_file.string() + " ends in a partial card of " + std::to_string(tail) +
                  " bytes, which is left out");
  }
  if (rates.rate_periods.empty()) {
    Warn(err, rate_periods_file.string() +
                  " holds no employment-insurance rate period; the rate is 0 on every card");
  }
  YearRecomputeOptions recompute;
  recompute.month = month;
  const YearRecomputeResult outcome = RecomputeYearCards(files, company, year, rates, recompute);
  files.Close();
  if (outcome.without_rate > 0) {
    Warn(err, "no period of " + rate_periods_file.string() + " covers the closing date of " +
                  std::to_string(outcome.without_rate) +
                  " card(s); their employment-insurance rate is 0");
  }

  WarnOfWithholdingRules(err, rates.withholding, company, year, outcome.months);
  WarnOfInsuranceRates(err, program_dir, company, year, outcome.months);
  for (const std::string& line : outcome.insurance_problems) Warn(err, line);
  if (outcome.latest_premium_month) {
    if (const auto text = SocialInsuranceRatesWarning(rates.social_insurance, rates.insurance,
                                                      *outcome.latest_premium_month)) {
      Warn(err, *text);
    }
  }

  for (const std::string& line : outcome.refused) out << line << "\n";
  out << "再計算 " << outcome.computed << " 枚、計算できないカード " << outcome.refused.size()
      << " 枚\n";
  return outcome.refused.empty() ? kExitOk : kExitCardsRefused;
}

}  // namespace rokuvane
