#pragma once
// The year-end adjustment of a company's employees from its files: the cards paid in the tax
// year (year_end_cards_files.h), the declarations of NenchoYYYY.ini and the details of
// Jyugyo.ini, with the names of the employee master. The tool's nencho and year-end forms and
// the adjustment window share it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "payroll/year_end_cards.h"
#include "payroll/year_end_company.h"
#include "payroll/year_end_declarations.h"
#include "payroll/year_end_rules.h"
#include "store/company_record.h"
#include "store/datetime.h"
#include "store/employee_details.h"

namespace rokuvane {

// A declaration or detail the adjustment cannot take, or a code asked for that has neither a
// card nor a declaration; the text names the file and the entry.
class YearEndDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One employee of a company's adjustment with what the cards gave and what the year-end forms
// add: the declaration, the details of the employee-details file, and the municipality of
// 1 January after the year.
struct CompanyYearEndEmployee {
  EmployeeYearEnd adjustment;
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
// that employee's alone. Reads only. Throws OlderCardFiles or UnknownFileVersion for card files
// not in the current layout, FileError for a file that cannot be read, YearEndDataError for one
// that cannot be understood and for a code with neither a card nor a declaration.
CompanyYearEnd AdjustCompanyYear(const std::filesystem::path& company_folder,
                                 const CompanyRecord& company, int tax_year,
                                 std::optional<std::int16_t> code, const YearEndRules& rules);

}  // namespace rokuvane
