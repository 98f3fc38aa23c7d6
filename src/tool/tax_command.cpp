// tax: the monthly withholding tax of an amount, as the tax calculator gives it, with the
// version of the tax table in force today.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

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
    "usage: rokuvane-tool tax --amount A --dependents F --column kou|otsu\n"
    "                         [--method table|formula] [--today YYYY-MM-DD] [--program-dir DIR]\n"
    "\n"
    "Prints the withholding tax in yen of the amount A after social insurance with F\n"
    "dependents (0 to 100), column 甲 (kou) or 乙 (otsu). --method chooses the company's\n"
    "withholding method: table look-up (源泉徴収表表引き, the default) or the computer formula\n"
    "(電子計算機用特例). The version of gensen.dat in force on --today (default: the computer's\n"
    "date) is used; gensen.dat is read from the program directory (--program-dir, default: the\n"
    "tool's own folder).\n";

constexpr OptionRule kSpecs[] = {
    {"amount"}, {"dependents"}, {"column"}, {"method"}, {"today"}, {"program-dir"},
};

}  // namespace

int RunTax(std::span<const std::string> args, std::ostream& out) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const auto amount = static_cast<std::int32_t>(
      ParseInteger(options.Required("amount"), std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max(), "amount"));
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
  const TaxMethod method = method_name == "table" ? TaxMethod::kTableLookUp : TaxMethod::kFormula;
  std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
  if (auto text = options.Value("today")) {
    clock = std::make_unique<FixedClock>(ParseIsoDate(*text, "today"));
  }
  const std::filesystem::path program_dir = ToolProgramDirectory(options.Value("program-dir"));

  RequireFolder(program_dir, "program directory");
  const std::filesystem::path tax_table_file = program_dir / kTaxTableFileName;
  RequireFile(tax_table_file, "withholding-tax table");
  const TaxTableRecord table = TaxTableInForce(tax_table_file, *clock);

  const std::int32_t tax =
      GensenTableRules(table, method)
          .Tax(amount, dependents, column == "kou" ? TaxColumn::kKou : TaxColumn::kOtsu);
  out << tax << "\n";
  return kExitOk;
}

}  // namespace rokuvane
