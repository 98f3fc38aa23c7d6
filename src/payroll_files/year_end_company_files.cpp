#include "payroll_files/year_end_company_files.h"

#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "payroll/year_end_cards.h"
#include "payroll_files/year_end_cards_files.h"
#include "payroll_files/year_end_declarations_files.h"
#include "store/employee_file.h"
#include "store/employee_record.h"
#include "store/record_file.h"

namespace rokuvane {
namespace {

// The names of the employee master by code: the first record of a code.
std::map<std::int16_t, std::string> MasterNames(const std::filesystem::path& path) {
  std::map<std::int16_t, std::string> names;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return names;
  const RecordFile file(path, kEmployeeRecordSize, FileAccess::kReadOnly);
  for (std::int64_t n = 1; n <= CountEmployees(file); ++n) {
    const EmployeeRecord employee = ReadEmployee(file, n);
    names.emplace(employee.Code, employee.Nama.text);
  }
  return names;
}

}  // namespace

CompanyYearEnd AdjustCompanyYear(const std::filesystem::path& company_folder,
                                 const CompanyRecord& company, int tax_year,
                                 std::optional<std::int16_t> code, const YearEndRules& rules) {
  CompanyYearEnd adjusted;
  adjusted.company = company;
  const std::vector<EmployeeYearCards> cards = YearCardsOf(company_folder, tax_year, company);
  const std::filesystem::path declarations_path =
      company_folder / YearEndDeclarationsFileName(tax_year);
  const YearEndDeclarations declarations = ReadYearEndDeclarations(declarations_path);
  const std::filesystem::path details_path = company_folder / kEmployeeDetailsFileName;
  const EmployeeDetails details = EmployeeDetails::Read(details_path);
  const std::map<std::int16_t, std::string> names = MasterNames(company_folder / kEmployeeFileName);

  std::map<std::int16_t, YearEndEmployee> employees;
  for (const EmployeeYearCards& e : cards) {
    employees[e.code].cards = e;
    employees[e.code].name = e.name;
  }
  for (const std::int16_t declared : declarations.Codes()) {
    try {
      employees[declared].declaration = declarations.Of(declared);
    } catch (const std::invalid_argument& error) {
      throw YearEndDataError(declarations_path.string() + ": " + error.what());
    }
  }
  if (code && !employees.contains(*code)) {
    throw YearEndDataError("employee " + std::to_string(*code) + " has no card paid in " +
                           std::to_string(tax_year) + " and no declarations in " +
                           declarations_path.string());
  }

  for (auto& [employee_code, employee] : employees) {
    if (code && employee_code != *code) continue;
    employee.code = employee_code;
    if (const auto name = names.find(employee_code); name != names.end()) {
      employee.name = name->second;
    }
    CompanyYearEndEmployee entry;
    try {
      entry.detail = DetailOf(details, employee_code);
    } catch (const std::invalid_argument& error) {
      throw YearEndDataError(details_path.string() + ": " + error.what());
    }
    employee.left = entry.detail.left;
    try {
      entry.adjustment = AdjustEmployee(rules, tax_year, employee);
    } catch (const std::invalid_argument& error) {
      throw YearEndDataError("employee " + std::to_string(employee_code) + ": " + error.what());
    }
    entry.cards = employee.cards;
    entry.declaration = employee.declaration;
    entry.municipality = MunicipalityOn(details, employee_code, tax_year + 1);
    adjusted.employees.push_back(std::move(entry));
  }
  return adjusted;
}

}  // namespace rokuvane
