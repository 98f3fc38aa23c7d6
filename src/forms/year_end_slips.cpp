#include "forms/year_end_slips.h"

#include <algorithm>

#include "store/company_settings.h"

namespace rokuvane {

std::vector<YearEndSlip> CompanySlipsOf(const CompanyYearEnd& adjusted,
                                        const std::vector<std::int16_t>& codes) {
  std::vector<YearEndSlip> slips;
  for (const CompanyYearEndEmployee& employee : adjusted.employees) {
    const EmployeeYearEnd& adjustment = employee.adjustment;
    if (!codes.empty() && std::find(codes.begin(), codes.end(), adjustment.code) == codes.end()) {
      continue;
    }
    if (!employee.cards && adjustment.input.pay == 0) continue;
    slips.push_back(
        CompanySlipOf(adjustment, employee.declaration, employee.detail, employee.municipality));
  }
  return slips;
}

SlipPayer CompanyPayerOf(const std::filesystem::path& company_folder,
                         const CompanyRecord& company) {
  return PayerOf(CompanySettings::Read(company_folder / kCompanySettingsFileName), company);
}

}  // namespace rokuvane
