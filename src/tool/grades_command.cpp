// grades: the September grades (定時決定) proposed from the pay of April, May and June, and the
// changes of fixed pay that make a revision candidate (随時改定), as the grades window shows
// them. Reads only: the window accepts a proposal.

#include <filesystem>
#include <string>

#include "forms/grade_review.h"
#include "payroll/amounts.h"
#include "store/company_file.h"
#include "store/file_error.h"
#include "store/social_insurance_rules.h"
#include "store/text_values.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool grades --company DIR --year YYYY [--program-dir DIR]\n"
    "\n"
    "Proposes the 標準報酬月額 from the September premium of YYYY (定時決定) of each active\n"
    "employee whose insurance is computed from it (\"標準報酬月額から計算\", Jyugyo.ini): the pay\n"
    "(報酬: the total pay, commuting included) of the cards paid in April, May and June of\n"
    "YYYY by their pay date, each month with its payment base days (the days worked for hourly\n"
    "and daily pay, the calendar days of the pay period for a fixed wage); only months of 17\n"
    "days or more count (11 for a short-time worker of an applicable workplace, 15 for a\n"
    "part-timer without a month of 17). Their average gives the grade, shown beside the grade in\n"
    "force for September with the difference in grades. A change of fixed pay (the fixed wage,\n"
    "the daily rate or an hourly band rate) paid in YYYY whose three months from the change\n"
    "average two grades or more away is shown as a revision candidate (随時改定の候補). The\n"
    "grade tables come from the program directory's social_insurance (--program-dir, default:\n"
    "the tool's own folder). Nothing is written: the grades window (集計表示 > "
    "標準報酬月額の見直し)\n"
    "takes a proposal into the employee master.\n";

constexpr OptionRule kSpecs[] = {{"company"}, {"year"}, {"program-dir"}};

std::string StandardText(std::optional<int> grade, std::optional<std::int32_t> standard) {
  if (!standard) return "なし";
  if (!grade) return FormatAmount(*standard) + "円";
  return GradeText(*grade, *standard);
}

void PrintProposal(std::ostream& out, const GradeProposal& p) {
  out << "コード " << p.code << "  " << ControlCharactersShown(p.name) << "  "
      << InsuredWorkText(p.kind) << "\n  ";
  for (const PaidMonth& month : p.average.months) {
    out << month.month << "月 " << PaidMonthText(month) << "  ";
  }
  if (!p.average.average) {
    out << "平均 なし\n  支払基礎日数 " << p.average.required_days
        << "日以上の月がありません。今の標準報酬月額のままです。\n";
  } else {
    out << "平均 " << FormatAmount(*p.average.average) << "円\n";
    out << "  健康保険 " << StandardText(p.current_grade, p.current_health) << " → "
        << GradeText(p.proposed->grade, p.proposed->health);
    if (p.difference) out << " (" << DifferenceText(*p.difference) << ")";
    out << "  厚生年金 "
        << (p.current_pension ? FormatAmount(*p.current_pension) + "円" : std::string("なし"))
        << " → " << FormatAmount(p.proposed->pension) << "円\n";
  }
  for (const RevisionCandidate& candidate : p.candidates) {
    out << "  随時改定の候補: " << CandidateText(candidate) << "\n";
  }
}

}  // namespace

int RunGrades(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  const std::filesystem::path program_dir = ToolProgramDirectory(options.Value("program-dir"), err);
  RequireFolder(company_folder, "company folder");
  const std::filesystem::path company_file = company_folder / kCompanyFileName;
  RequireFile(company_file, "company master");
  const CompanyRecord company = ReadCompanyRecord(company_file);
  if (CompanyIsNew(company)) throw ToolError("no company is set up in " + company_file.string());

  GradeReview review;
  try {
    review = ReviewGrades(company_folder, year, company, ReadSocialInsuranceRulesOf(program_dir));
  } catch (const std::invalid_argument& refused) {
    throw ToolError(refused.what());
  }
  if (!review.problem.empty()) throw ToolError(review.problem);
  out << year << "年9月分からの標準報酬月額（" << year << "年4月・5月・6月に支払った報酬から）\n";
  if (review.employees.empty()) {
    out << "標準報酬月額から計算する従業員はいません。\n";
    return kExitOk;
  }
  for (const GradeProposal& proposal : review.employees) PrintProposal(out, proposal);
  return kExitOk;
}

}  // namespace rokuvane
