// nencho: the year-end adjustment of one employee from a JSON file of its inputs, or of a
// company's employees from their cards and declarations, every figure printed as JSON; with
// --settle or --unsettle, the settlement written on (or taken off) the cards.

#include "tool/nencho_command.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "payroll/year_end.h"
#include "payroll/year_end_rules.h"
#include "payroll/year_end_settlement.h"
#include "store/employee_file.h"
#include "tool/nencho_company.h"
#include "tool/nencho_settle.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/year_end_files.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool nencho --input FILE.json [--program-dir DIR]\n"
    "       rokuvane-tool nencho --company DIR --year YYYY [--code C] [--csv] [--program-dir DIR]\n"
    "       rokuvane-tool nencho --company DIR --year YYYY --settle last|january [--code C]\n"
    "                            [--program-dir DIR]\n"
    "       rokuvane-tool nencho --company DIR --year YYYY --unsettle [--code C]\n"
    "\n"
    "Computes the year-end adjustment (年末調整) of one employee and prints every figure as one\n"
    "JSON object. FILE.json holds one object (yen as whole numbers, dates YYYY-MM-DD):\n"
    "  year, pay, withheld (needed); social_insurance (deducted from pay),\n"
    "  social_insurance_declared, small_business_mutual_aid, last_pay_tax (the last pay's own\n"
    "  tax when it was computed, else 0), life {new_general, old_general, care_medical,\n"
    "  new_pension, old_pension}, earthquake, old_long_term, other_income, housing_loan_credit,\n"
    "  income_adjustment_declared (true/false);\n"
    "  spouse {born, income, disability} or null; dependants [{born, income, living_together,\n"
    "  disability, lineal_ascendant}] (under-16s included); specific_relatives [{born, income}];\n"
    "  self {disability, widow, single_parent, working_student}.\n"
    "Every income is the person's estimated 合計所得金額; disability is none, general, special or\n"
    "special_living_together (the employee: none, general or special). Amounts and flags left out\n"
    "are 0 or false; an unknown or misspelt field is refused. Ages are counted on 31 December.\n"
    "\n"
    "Prints year, rules (\"令和8年分\"), adjusted, pay, withheld, after_deduction,\n"
    "income_adjustment, after_adjustment, total_income, deductions {social_insurance,\n"
    "small_business_mutual_aid, life, earthquake, spouse, spouse_special, specific_relatives,\n"
    "dependants, disability, widow, single_parent, working_student, basic, total}, details {life,\n"
    "earthquake, spouse, dependants, specific_relatives}, taxable, computed_tax, after_housing,\n"
    "annual_tax, balance (withheld less annual_tax), set_against_last_pay, refund, collect.\n"
    "Pay above the rules' limit is not adjusted: adjusted is false, with the reason.\n"
    "The rules are those of the folder year_end of the program's shipped data (--program-dir:\n"
    "DIR/year_end); a year past the date through which they are known to hold is computed with\n"
    "the latest and named on stderr.\n"
    "\n"
    "--company DIR --year YYYY adjusts the employees of the company folder DIR from the cards\n"
    "paid in YYYY (by pay date: with payment in the month after, December's card of YYYY-1 is\n"
    "paid in January of YYYY and counts, December's of YYYY does not) and the declarations of\n"
    "DIR/NenchoYYYY.ini, the leaving dates of DIR/Jyugyo.ini. Prints a JSON array of every\n"
    "employee with a card paid in the year or a declaration (--code C: that one's object alone),\n"
    "each with code, name, cards, last_pay_date, social_insurance, last_pay_tax and the figures\n"
    "above. Not adjusted, with the reason: 乙欄, no withholding, no 扶養控除等申告書 filed, left\n"
    "during the year (unless after December's pay), pay above the limit. Reads only.\n"
    "\n"
    "--settle last|january writes each adjusted employee's settlement on their card: the last\n"
    "card paid in YYYY, or the first paid in January of YYYY+1. On the last card the excess is\n"
    "first set against that card's own tax when it was computed (年末調整充当額), the rest\n"
    "refunded (年末調整還付); on January's card the whole excess is refunded; a shortfall is\n"
    "collected (年末調整徴収). The lines change the card's net pay, its statement (show), the\n"
    "reports and the transfer file. A settlement of YYYY the employee's cards held is replaced,\n"
    "one of an employee no longer adjusted taken off.\n"
    "Nothing is written when an adjusted employee's card is not there. --unsettle takes the\n"
    "settlements of YYYY off the cards. Both write under the company's lock.\n"
    "--csv prints the same employees as the adjustment window's table instead, as CSV text\n"
    "(UTF-8 with its byte-order mark, CR LF): one row of headings, one row per employee.\n";

constexpr OptionRule kSpecs[] = {
    {"input"}, {"program-dir"}, {"company"},         {"year"},
    {"code"},  {"settle"},      {"unsettle", false}, {"csv", false},
};

}  // namespace

int RunNencho(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  if (options.Has("company") || options.Has("year") || options.Has("code") ||
      options.Has("settle") || options.Has("unsettle")) {
    if (options.Has("input")) throw UsageError("give --input or --company, not both");
    const std::filesystem::path company_folder = options.RequiredPath("company");
    RequireFolder(company_folder, "company folder");
    const int year = ParseYear(options.Required("year"), "year");
    std::optional<std::int16_t> code;
    if (const std::optional<std::string> text = options.Value("code")) {
      code = static_cast<std::int16_t>(
          ParseInteger(*text, kLowestEmployeeCode, kHighestEmployeeCode, "code"));
    }
    if (options.Has("settle") && options.Has("unsettle")) {
      throw UsageError("give --settle or --unsettle, not both");
    }
    if (options.Has("unsettle")) {
      if (options.Has("csv")) throw UsageError("give --unsettle or --csv, not both");
      UnsettleCompanyYearEnd(company_folder, year, code, out);
      return kExitOk;
    }
    std::optional<SettlementCard> settle;
    if (const std::optional<std::string> text = options.Value("settle")) {
      settle = SettlementCardNamed(*text);
      if (!settle) throw UsageError("--settle takes last or january, not " + *text);
    }
    const ProgramLayout layout = ToolProgramLayout(options.Value("program-dir"), err);
    const YearEndRules rules = ToolYearEndRules(layout, year, err);
    if (settle) {
      if (options.Has("csv")) throw UsageError("give --settle or --csv, not both");
      SettleCompanyYearEnd(company_folder, year, code, *settle, rules, out);
    } else if (options.Has("csv")) {
      PrintCompanyYearEndCsv(company_folder, year, code, rules, out);
    } else {
      PrintCompanyYearEnd(company_folder, year, code, rules, out);
    }
    return kExitOk;
  }
  if (options.Has("csv")) throw UsageError("--csv goes with --company DIR --year YYYY");
  const YearEndInput input = ReadYearEndFile(options.RequiredPath("input")).slip.input;
  const ProgramLayout layout = ToolProgramLayout(options.Value("program-dir"), err);
  const YearEndRules rules = ToolYearEndRules(layout, input.year, err);
  const YearEndResult result = ComputeYearEnd(rules, input);
  out << YearEndResultJson(input, rules, result) << "\n";
  return kExitOk;
}

}  // namespace rokuvane
