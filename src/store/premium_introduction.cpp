#include "store/premium_introduction.h"

#include <cctype>
#include <string>

#include "store/employee_file.h"
#include "store/employee_premiums.h"
#include "store/settings.h"
#include "store/text_values.h"

namespace rokuvane {

bool CompanyPredatesPremiums(const CompanyRecord& company) {
  return NumericValue(company.Ver.text, kLeadingWholeNumber) < 100;
}

void IntroducePremiums(CompanyRecord& company, const PremiumSettings& premiums) {
  SetPremiums(company, premiums);
  company.Ver = ProgramVersion;
}

void CopyPremiumsToEmployees(RecordFile& employees, const CompanyRecord& company) {
  const std::int64_t count = CountEmployees(employees);
  for (std::int64_t n = 1; n <= count; ++n) {
    EmployeeRecord employee = ReadEmployee(employees, n);
    SetPremiums(employee, PremiumsOf(company));
    employee.TuKM = 0;
    employee.Op = 0;
    employee.KyuSi.fill(0);
    WriteEmployee(employees, n, employee);
  }
  employees.Flush();
}

}  // namespace rokuvane
