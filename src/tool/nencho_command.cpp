// nencho: the year-end adjustment of one employee from a JSON file of its inputs, every figure
// printed as JSON, or its year-end forms printed. Reads only.

#include "tool/nencho_command.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "payroll/year_end.h"
#include "payroll/year_end_rules.h"
#include "store/file_error.h"
#include "tool/json_reader.h"
#include "tool/nencho_forms.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/year_end_json.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool nencho --input FILE.json [--program-dir DIR]\n"
    "                            [(--slip | --payment-report) (--pdf FILE | --printer NAME | "
    "--dump)]\n"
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
    "--slip prints the adjustment's 給与所得の源泉徴収票 (the employee's copy) instead, and\n"
    "--payment-report its 給与支払報告書 (the 総括表 and the 個人別明細書 for the municipality):\n"
    "--pdf writes a PDF file (\".pdf\" added to a new name without an extension), --printer\n"
    "prints on an installed printer, --dump writes the pages as text. The forms take from\n"
    "FILE.json beside the inputs: employee {code, name, kana, address, municipality (where the\n"
    "employee lives on 1 January after the year), born, payment_kind (種別, \"給料・手当\" when\n"
    "left out), joined and left (dates of the year), minor, foreigner, died, disaster, otsu};\n"
    "name and kana of the spouse, each dependant and each specific relative; housing_loan {count,\n"
    "entries [{moved_in, kind, balance}] (two at most)}; payer {address, name, telephone,\n"
    "contact}.\n"
    "What is left out prints blank; the computation reads none of it.\n"
    "\n"
    "The adjustment from a company's cards and declarations (--company DIR --year YYYY) is not\n"
    "available yet.\n";

constexpr OptionRule kSpecs[] = {
    {"input"},       {"program-dir"},           {"company"}, {"year"},    {"code"},
    {"slip", false}, {"payment-report", false}, {"pdf"},     {"printer"}, {"dump", false},
};

// An input file is a page of text; anything far larger is not one.
constexpr std::uintmax_t kInputSizeLimit = 1 << 20;

std::string ReadInputFile(const std::filesystem::path& path) {
  RequireFile(path, "input file");
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kInputSizeLimit) {
    throw ToolError(path.string() + ": larger than " + std::to_string(kInputSizeLimit) +
                    " bytes; not an input file");
  }
  return ReadWholeFile(path);
}

std::vector<YearEndRules> ReadRules(const std::filesystem::path& folder) {
  std::vector<YearEndRules> all;
  try {
    all = ReadYearEndRules(folder);
  } catch (const FileError& error) {
    throw ToolError(error.what());
  }
  if (all.empty()) throw ToolError("no year-end rules in " + folder.string());
  return all;
}

}  // namespace

int RunNencho(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  if (options.Has("company") || options.Has("year") || options.Has("code")) {
    throw UsageError(
        "the adjustment from a company's cards (--company, --year, --code) is not available "
        "yet: it needs the employees' year-end declarations, which the company folder does not "
        "hold yet; give --input FILE.json");
  }
  const std::filesystem::path input_path = options.RequiredPath("input");
  const std::optional<NenchoForms> forms = NenchoFormsOf(options);
  const std::string text = ReadInputFile(input_path);
  YearEndDocument document;
  const YearEndInput& input = document.slip.input;
  try {
    document = ReadYearEndDocument(ParseJson(text));
    CheckYearEndInput(input);
  } catch (const JsonError& error) {
    throw UsageError(input_path.string() + ": " + error.what());
  } catch (const std::invalid_argument& error) {
    throw UsageError(input_path.string() + ": " + error.what());
  }

  const ProgramLayout layout = ToolProgramLayout(options.Value("program-dir"), err);
  const std::filesystem::path folder = layout.shipped_dir / kYearEndFolderName;
  const std::vector<YearEndRules> all = ReadRules(folder);
  const YearEndRules* rules = YearEndRulesFor(all, input.year);
  if (rules == nullptr) {
    throw ToolError("no year-end rules for " + std::to_string(input.year) + " in " +
                    folder.string() + " (the earliest: " + all.front().label + ")");
  }
  if (const std::optional<std::string> warning = YearEndRulesWarning(all, input.year)) {
    err << "rokuvane-tool: warning: " << *warning << "\n";
  }
  const YearEndResult result = ComputeYearEnd(*rules, input);
  if (forms) {
    PrintNenchoForms(*forms, document, result, out);
  } else {
    out << YearEndResultJson(input, *rules, result) << "\n";
  }
  return kExitOk;
}

}  // namespace rokuvane
