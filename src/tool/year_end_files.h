#pragma once
// What the year-end commands (nencho, and print's year-end forms) read: the rules of a tax year
// from the program's shipped data, and an input file of one adjustment.

#include <filesystem>
#include <ostream>

#include "payroll/year_end_rules.h"
#include "store/program_directory.h"
#include "tool/year_end_json.h"

namespace rokuvane {

// The rules that adjust `year` from the folder year_end of the shipped data; a year past their
// known date is named on `err`. Throws ToolError when there are none for the year.
YearEndRules ToolYearEndRules(const ProgramLayout& layout, int year, std::ostream& err);

// The input file of one adjustment: its inputs checked (CheckYearEndInput) and the details the
// forms print. Throws ToolError for a missing file or one far larger than an input, UsageError
// naming the file and the field for one the adjustment cannot take.
YearEndDocument ReadYearEndFile(const std::filesystem::path& path);

}  // namespace rokuvane
