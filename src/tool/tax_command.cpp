// tax: the monthly withholding tax of an amount, as the tax calculator gives it, with the rules
// in force on a pay date.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "payroll/withholding.h"
#include "store/clock.h"
#include "store/rate_files.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool tax --amount A [--amount A ...] --dependents F --column kou|otsu\n"
    "                         [--method table|formula] [--date YYYY-MM-DD]\n"
    "                         [--tax-rules auto|gensen] [--program-dir DIR]\n"
    "\n"
    "Prints the withholding tax in yen of the amount A after social insurance with F\n"
    "dependents (0 to 100), column 甲 (kou) or 乙 (otsu); given more than once, one line per\n"
    "amount in the order given, all with the same rules. --method chooses the company's\n"
    "withholding method: table look-up (源泉徴収表表引き, the default) or the computer formula\n"
    "(電子計算機用特例). The rules are those in force on the pay date --date (default: the\n"
    "computer's date; --today is its older name): the built-in rules of the folder withholding\n"
    "or the version of gensen.dat that started later (auto), or gensen.dat only (gensen). The\n"
    "default is the setting TaxRules of the program directory's rokuvane.ini, else auto. The\n"
    "rules that answered are named on stderr (\"令和8年分\", \"gensen.dat 200701\"). The files "
    "are\n"
    "read from the program directory (--program-dir, default: the tool's own folder).\n";

constexpr OptionRule kSpecs[] = {
    {.name = "amount", .repeatable = true},
    {"dependents"},
    {"column"},
    {"method"},
    {"date"},
    {"today"},
    {"tax-rules"},
    {"program-dir"},
};

}  // namespace

int RunTax(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  options.Required("amount");  // at least one
  // Every amount is checked before anything is printed.
  std::vector<std::int32_t> amounts;
  for (const std::string& text : options.Values("amount")) {
    amounts.push_back(static_cast<std::int32_t>(
        ParseInteger(text, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max(), "amount")));
  }
  const auto dependents =
      static_cast<int>(ParseInteger(options.Required("dependents"), 0, 100, "dependents"));
  const std::string column = options.Required("column");
  if (column != "kou" && column != "otsu") {
    throw UsageError("--column must be kou or otsu, not \"" + column + "\"");
  }
  const std::string method_name = options.Value("method").value_or("table");
  if (method_name != "table" && method_name != "formula") {
    throw UsageError("--method must be table or formula, not \"" + method_name + "\"");
  }
  if (options.Has("date") && options.Has("today")) {
    throw UsageError("--date and --today name the same date; give one");
  }
  CalendarDate pay_date = SystemClock().Today();
  if (auto text = options.Value("date")) pay_date = ParseIsoDate(*text, "date");
  if (auto text = options.Value("today")) pay_date = ParseIsoDate(*text, "today");
  const std::filesystem::path program_dir = ToolProgramDirectory(options.Value("program-dir"), err);

  RequireFolder(program_dir, "program directory");
  RequireFile(program_dir / kTaxTableFileName, "withholding-tax table");
  const WithholdingSources sources =
      ToolWithholdingSources(program_dir, options.Value("tax-rules"));

  CompanyRecord company;
  company.CoGenHyou = method_name == "table" ? kTaxMethodTableLookUp : kTaxMethodFormula;
  const std::unique_ptr<WithholdingRules> rules = WithholdingRulesFor(sources, pay_date, company);
  const TaxColumn tax_column = column == "kou" ? TaxColumn::kKou : TaxColumn::kOtsu;
  err << rules->Label() << "\n";
  WarnOfWithholdingRules(err, sources, pay_date);
  for (std::int32_t amount : amounts) out << rules->Tax(amount, dependents, tax_column) << "\n";
  return kExitOk;
}

}  // namespace rokuvane
