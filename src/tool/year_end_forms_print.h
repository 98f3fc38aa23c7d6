#pragma once
// print --report gensen-slip and payment-report: the year-end forms, the 給与所得の源泉徴収票 of
// each employee and the 給与支払報告書 by municipality, of a company's adjustment or of one
// adjustment from an input file.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "tool/options.h"
#include "tool/tool_printer.h"

namespace rokuvane {

// Whether `report` names a year-end form.
bool IsYearEndFormReport(std::string_view report);

// Prints the form `options` name on the target given (without its kept folders, which this
// fills). `args` are the print command's, handed to the Qt printer's program as they are.
int RunYearEndFormsPrint(std::span<const std::string> args, const Options& options,
                         ToolPrintTarget target, std::ostream& out, std::ostream& err);

}  // namespace rokuvane
