#pragma once
// nencho --company: the year-end adjustment of a company's employees from the cards paid in the
// tax year and the declarations file of the year.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include "payroll/year_end_rules.h"
#include "payroll_files/year_end_company_files.h"

namespace rokuvane {

// AdjustCompanyYear of the company folder's own master. Throws ToolError for a file that cannot
// be read or understood, naming it, and for a code with neither a card nor a declaration.
CompanyYearEnd AdjustCompany(const std::filesystem::path& company_folder, int tax_year,
                             std::optional<std::int16_t> code, const YearEndRules& rules);

// Prints the adjustment of every employee with a card paid in `tax_year` or a declaration, as a
// JSON array; with `code`, that employee's alone as one object. Throws ToolError for a file that
// cannot be read or understood, naming it.
void PrintCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                         std::optional<std::int16_t> code, const YearEndRules& rules,
                         std::ostream& out);
// The same employees as the view's CSV text (forms/year_end_table.h).
void PrintCompanyYearEndCsv(const std::filesystem::path& company_folder, int tax_year,
                            std::optional<std::int16_t> code, const YearEndRules& rules,
                            std::ostream& out);

}  // namespace rokuvane
