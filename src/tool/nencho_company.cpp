#include "tool/nencho_company.h"

#include <string>
#include <utility>
#include <vector>

#include "forms/year_end_table.h"
#include "store/company_file.h"
#include "store/file_error.h"
#include "store/upgrade.h"
#include "store/year_opening.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/year_end_json.h"

namespace rokuvane {

CompanyYearEnd AdjustCompany(const std::filesystem::path& company_folder, int tax_year,
                             std::optional<std::int16_t> code, const YearEndRules& rules) {
  const std::filesystem::path company_file = company_folder / kCompanyFileName;
  RequireFile(company_file, "company master");
  const CompanyRecord company = ReadCompanyRecord(company_file);
  try {
    return ReadingCardFiles(
        [&] { return AdjustCompanyYear(company_folder, company, tax_year, code, rules); });
  } catch (const YearEndDataError& error) {
    throw ToolError(error.what());
  }
}

void PrintCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                         std::optional<std::int16_t> code, const YearEndRules& rules,
                         std::ostream& out) {
  CompanyYearEnd adjusted = AdjustCompany(company_folder, tax_year, code, rules);
  std::vector<EmployeeYearEndReport> reports;
  for (CompanyYearEndEmployee& employee : adjusted.employees) {
    reports.push_back({.adjustment = std::move(employee.adjustment),
                       .rules = rules,
                       .cards = employee.cards ? employee.cards->cards : 0,
                       .last_pay_date = employee.cards ? std::optional<CalendarDate>(
                                                             employee.cards->last_pay_date)
                                                       : std::nullopt});
  }
  out << EmployeeYearEndJson(reports, !code.has_value()) << "\n";
}

void PrintCompanyYearEndCsv(const std::filesystem::path& company_folder, int tax_year,
                            std::optional<std::int16_t> code, const YearEndRules& rules,
                            std::ostream& out) {
  out << YearEndCsv(AdjustCompany(company_folder, tax_year, code, rules).employees);
}

}  // namespace rokuvane
