#include "tool/nencho_company.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "payroll/year_end_cards.h"
#include "payroll/year_end_company.h"
#include "payroll/year_end_declarations.h"
#include "payroll_files/year_end_cards_files.h"
#include "payroll_files/year_end_declarations_files.h"
#include "store/company_file.h"
#include "store/employee_details.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/upgrade.h"
#include "store/year_opening.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/year_end_json.h"

namespace rokuvane {
namespace {

std::vector<EmployeeYearCards> ReadYearCards(const std::filesystem::path& company_folder,
                                             int tax_year, const CompanyRecord& company) {
  return ReadingCardFiles([&] { return YearCardsOf(company_folder, tax_year, company); });
}

template <typename File>
File ReadProfileFile(const std::filesystem::path& path,
                     File (*read)(const std::filesystem::path&)) {
  try {
    return read(path);
  } catch (const FileError& error) {
    throw ToolError(error.what());
  }
}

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

CompanyYearEnd AdjustCompany(const std::filesystem::path& company_folder, int tax_year,
                             std::optional<std::int16_t> code, const YearEndRules& rules) {
  const std::filesystem::path company_file = company_folder / kCompanyFileName;
  RequireFile(company_file, "company master");
  CompanyYearEnd adjusted;
  adjusted.company = ReadCompanyRecord(company_file);
  const std::vector<EmployeeYearCards> cards =
      ReadYearCards(company_folder, tax_year, adjusted.company);
  const std::filesystem::path declarations_path =
      company_folder / YearEndDeclarationsFileName(tax_year);
  const auto declarations = ReadProfileFile(declarations_path, ReadYearEndDeclarations);
  const std::filesystem::path details_path = company_folder / kEmployeeDetailsFileName;
  const auto details = ReadProfileFile(details_path, &EmployeeDetails::Read);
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
      throw ToolError(declarations_path.string() + ": " + error.what());
    }
  }
  if (code && !employees.contains(*code)) {
    throw ToolError("employee " + std::to_string(*code) + " has no card paid in " +
                    std::to_string(tax_year) + " and no declarations in " +
                    declarations_path.string());
  }

  for (auto& [employee_code, employee] : employees) {
    if (code && employee_code != *code) continue;
    employee.code = employee_code;
    if (const auto name = names.find(employee_code); name != names.end()) {
      employee.name = name->second;
    }
    EmployeeDetail detail;
    try {
      detail = DetailOf(details, employee_code);
    } catch (const std::invalid_argument& error) {
      throw ToolError(details_path.string() + ": " + error.what());
    }
    employee.left = detail.left;
    EmployeeYearEndReport report{.adjustment = {}, .rules = rules, .cards = 0, .last_pay_date = {}};
    try {
      report.adjustment = AdjustEmployee(rules, tax_year, employee);
    } catch (const std::invalid_argument& error) {
      throw ToolError("employee " + std::to_string(employee_code) + ": " + error.what());
    }
    if (employee.cards) {
      report.cards = employee.cards->cards;
      report.last_pay_date = employee.cards->last_pay_date;
    }
    adjusted.employees.push_back({std::move(report), employee.cards, employee.declaration,
                                  std::move(detail),
                                  MunicipalityOn(details, employee_code, tax_year + 1)});
  }
  return adjusted;
}

void PrintCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                         std::optional<std::int16_t> code, const YearEndRules& rules,
                         std::ostream& out) {
  CompanyYearEnd adjusted = AdjustCompany(company_folder, tax_year, code, rules);
  std::vector<EmployeeYearEndReport> reports;
  for (CompanyYearEndEmployee& employee : adjusted.employees) {
    reports.push_back(std::move(employee.report));
  }
  out << EmployeeYearEndJson(reports, !code.has_value()) << "\n";
}

}  // namespace rokuvane
