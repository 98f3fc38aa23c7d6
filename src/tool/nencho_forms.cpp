#include "tool/nencho_forms.h"

#include <memory>
#include <vector>

#include "print/payment_report.h"
#include "print/recording_printer.h"
#include "print/withholding_slip.h"
#include "store/output_file.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {

std::optional<NenchoForms> NenchoFormsOf(const Options& options) {
  const bool slip = options.Has("slip");
  const bool report = options.Has("payment-report");
  const int targets = options.Has("pdf") + options.Has("printer") + options.Has("dump");
  if (!slip && !report) {
    if (targets > 0)
      throw UsageError("--pdf, --printer and --dump go with --slip or --payment-report");
    return std::nullopt;
  }
  if (slip && report) throw UsageError("give --slip or --payment-report, not both");
  if (targets != 1) throw UsageError("give one of --pdf FILE, --printer NAME and --dump");
  NenchoForms forms;
  forms.form = slip ? NenchoForm::kSlip : NenchoForm::kPaymentReport;
  forms.dump = options.Has("dump");
  if (options.Has("pdf")) {
    forms.target.pdf = WithDefaultExtension(options.RequiredPath("pdf"), ".pdf");
  }
  if (auto name = options.Value("printer")) forms.target.printer = *name;
  // No company folder is named: the program's own folders are kept.
  forms.target.kept = ToolKeptFolders({});
  if (forms.target.pdf) CheckOutputTarget(*forms.target.pdf, forms.target.kept);
  return forms;
}

void PrintNenchoForms(const NenchoForms& forms, const YearEndDocument& document,
                      const YearEndResult& result, std::ostream& out) {
  std::vector<YearEndSlip> slips = {document.slip};
  slips.front().result = result;
  std::unique_ptr<Printer> printer;
  if (forms.dump) {
    printer = std::make_unique<RecordingPrinter>();
  } else {
    printer = OpenToolPrinter(forms.target);
  }
  if (forms.form == NenchoForm::kSlip) {
    PrintWithholdingSlips(*printer, slips, document.payer);
  } else {
    PrintPaymentReports(*printer, slips, document.payer);
  }
  if (forms.dump) out << static_cast<RecordingPrinter&>(*printer).Dump();
}

}  // namespace rokuvane
