#pragma once
// nencho --company: the year-end adjustment of a company's employees from the cards paid in the
// tax year and the declarations file of the year.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "payroll/year_end_cards.h"
#include "payroll/year_end_declarations.h"
#include "payroll/year_end_rules.h"
#include "store/company_record.h"
#include "store/employee_details.h"
#include "tool/year_end_json.h"

namespace rokuvane {

// One employee of a company's adjustment with what the year-end forms add: the declaration and
// the details of the employee-details file, and the municipality of 1 January after the year.
struct CompanyYearEndEmployee {
  EmployeeYearEndReport report;
  std::optional<EmployeeYearCards> cards;  // none: no card paid in the year
  std::optional<EmployeeDeclaration> declaration;
  EmployeeDetail detail;
  std::string municipality;
};

struct CompanyYearEnd {
  CompanyRecord company;
  std::vector<CompanyYearEndEmployee> employees;  // by ascending code
};

// The adjustment of every employee with a card paid in `tax_year` or a declaration; with `code`,
// that employee's alone. Throws ToolError for a file that cannot be read or understood, naming
// it, and for a code with neither.
CompanyYearEnd AdjustCompany(const std::filesystem::path& company_folder, int tax_year,
                             std::optional<std::int16_t> code, const YearEndRules& rules);

// Prints the adjustment of every employee with a card paid in `tax_year` or a declaration, as a
// JSON array; with `code`, that employee's alone as one object. Throws ToolError for a file that
// cannot be read or understood, naming it.
void PrintCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                         std::optional<std::int16_t> code, const YearEndRules& rules,
                         std::ostream& out);

}  // namespace rokuvane
