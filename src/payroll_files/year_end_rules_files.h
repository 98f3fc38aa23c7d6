#pragma once
// The year-end rules (payroll/year_end_rules.h) read from their folder, one tax year per file.

#include <filesystem>
#include <vector>

#include "payroll/year_end_rules.h"

namespace rokuvane {

// Every "*.txt" of the folder, oldest year first; none when the folder is missing. Throws
// FileError naming the file when one cannot be read or understood, or two hold the same year.
std::vector<YearEndRules> ReadYearEndRules(const std::filesystem::path& folder);

}  // namespace rokuvane
