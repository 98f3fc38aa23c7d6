#pragma once
// nencho's forms: the 源泉徴収票 (--slip) or the 給与支払報告書 (--payment-report) of the one
// adjustment computed, into a PDF file, on a printer, or as the recording printer's text.

#include <optional>
#include <ostream>

#include "payroll/year_end.h"
#include "tool/options.h"
#include "tool/tool_printer.h"
#include "tool/year_end_json.h"

namespace rokuvane {

enum class NenchoForm { kSlip, kPaymentReport };

struct NenchoForms {
  NenchoForm form = NenchoForm::kSlip;
  bool dump = false;
  ToolPrintTarget target;  // without --dump
};

// The forms the command line asks for, none without --slip and --payment-report; the PDF file
// is checked before anything is computed. Throws UsageError for a target without a form, a form
// without exactly one target, or both forms.
std::optional<NenchoForms> NenchoFormsOf(const Options& options);

// Prints the form of `document` with its `result` as computed; the dump goes to `out`.
void PrintNenchoForms(const NenchoForms& forms, const YearEndDocument& document,
                      const YearEndResult& result, std::ostream& out);

}  // namespace rokuvane
