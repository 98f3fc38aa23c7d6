#include "tool/year_end_forms_print.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "forms/year_end_slips.h"
#include "payroll/year_end.h"
#include "print/payment_report.h"
#include "print/recording_printer.h"
#include "print/withholding_slip.h"
#include "print/year_end_slip.h"
#include "store/company_settings.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/output_file.h"
#include "tool/nencho_company.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/year_end_files.h"

namespace rokuvane {
namespace {

constexpr std::string_view kSlipReport = "gensen-slip";
constexpr std::string_view kPaymentReport = "payment-report";

struct FormsToPrint {
  std::vector<YearEndSlip> slips;
  SlipPayer payer;
};

FormsToPrint FromFile(const std::filesystem::path& input, const ProgramLayout& layout,
                      std::ostream& err) {
  YearEndDocument document = ReadYearEndFile(input);
  const YearEndRules rules = ToolYearEndRules(layout, document.slip.input.year, err);
  document.slip.result = ComputeYearEnd(rules, document.slip.input);
  FormsToPrint forms;
  forms.slips.push_back(std::move(document.slip));
  forms.payer = std::move(document.payer);
  return forms;
}

// Every employee paid in the year (or those of `codes`), adjusted or not, by ascending code.
FormsToPrint FromCompany(const std::filesystem::path& company_folder, int year,
                         const std::vector<std::int16_t>& codes, const ProgramLayout& layout,
                         std::ostream& err) {
  RequireFolder(company_folder, "company folder");
  const YearEndRules rules = ToolYearEndRules(layout, year, err);
  const CompanyYearEnd adjusted = AdjustCompany(company_folder, year, std::nullopt, rules);
  FormsToPrint forms;
  forms.slips = CompanySlipsOf(adjusted, codes);
  try {
    forms.payer = CompanyPayerOf(company_folder, adjusted.company);
  } catch (const FileError& error) {
    throw ToolError(error.what());
  }
  return forms;
}

}  // namespace

bool IsYearEndFormReport(std::string_view report) {
  return report == kSlipReport || report == kPaymentReport;
}

int RunYearEndFormsPrint(std::span<const std::string> args, const Options& options,
                         ToolPrintTarget target, std::ostream& out, std::ostream& err) {
  const std::string report = options.Required("report");
  if (options.Has("month")) {
    throw UsageError("--month goes with the reports of the cards, not with --report " + report);
  }
  const bool from_file = options.Has("input");
  if (from_file && (options.Has("company") || options.Has("year") || options.Has("code"))) {
    throw UsageError("give --input FILE.json or --company DIR --year YYYY, not both");
  }
  if (!from_file && !options.Has("company")) {
    throw UsageError("--report " + report +
                     " needs --company DIR --year YYYY or --input FILE.json");
  }
  std::filesystem::path company_folder;
  int year = 0;
  std::vector<std::int16_t> codes;
  if (!from_file) {
    company_folder = options.RequiredPath("company");
    year = ParseYear(options.Required("year"), "year");
    for (const std::string& text : options.Values("code")) {
      codes.push_back(static_cast<std::int16_t>(
          ParseInteger(text, kLowestEmployeeCode, kHighestEmployeeCode, "code")));
    }
  }
  const bool dump = options.Has("dump");
  if (!dump) HandOverToQtPrinter(args);
  target.kept = ToolKeptFolders(company_folder);
  if (target.pdf) CheckOutputTarget(*target.pdf, target.kept);

  const ProgramLayout layout = ToolProgramLayout(options.Value("program-dir"), err);
  const FormsToPrint forms = from_file ? FromFile(options.RequiredPath("input"), layout, err)
                                       : FromCompany(company_folder, year, codes, layout, err);
  std::unique_ptr<Printer> printer;
  if (dump) {
    printer = std::make_unique<RecordingPrinter>();
  } else {
    printer = OpenToolPrinter(target);
  }
  const bool printed = report == kSlipReport
                           ? PrintWithholdingSlips(*printer, forms.slips, forms.payer)
                           : PrintPaymentReports(*printer, forms.slips, forms.payer);
  if (!printed) {
    err << "rokuvane-tool: 印刷するデーターはありません。\n";
    return kExitNothingPrinted;
  }
  if (dump) out << static_cast<RecordingPrinter&>(*printer).Dump();
  return kExitOk;
}

}  // namespace rokuvane
