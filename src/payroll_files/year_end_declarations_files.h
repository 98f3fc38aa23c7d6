#pragma once
// The year-end declarations (payroll/year_end_declarations.h) in their file NenchoYYYY.ini of
// the company folder.

#include <filesystem>
#include <string>
#include <string_view>

#include "payroll/year_end_declarations.h"

namespace rokuvane {

// "Nencho2026.ini"
std::string YearEndDeclarationsFileName(int year);
std::filesystem::path YearEndDeclarationsPath(std::string_view company_path, int year);

// A missing file has no declarations. Throws FileError when it is there but cannot be read.
YearEndDeclarations ReadYearEndDeclarations(const std::filesystem::path& path);
// Replaces the file whole through a temporary file, synced and renamed. Throws FileError.
void WriteYearEndDeclarations(const std::filesystem::path& path,
                              const YearEndDeclarations& declarations);

}  // namespace rokuvane
