#include "store/premium_introduction.h"

#include <cctype>
#include <string>

#include "store/employee_file.h"
#include "store/settings.h"

namespace rokuvane {
namespace {

// The leading whole number of a stamp, as the classic Val reads it; 0 when there is none.
long StampValue(const std::string& stamp) {
  std::size_t i = 0;
  while (i < stamp.size() && (stamp[i] == ' ' || stamp[i] == '\t')) ++i;
  long value = 0;
  for (; i < stamp.size() && std::isdigit(static_cast<unsigned char>(stamp[i])); ++i) {
    value = value * 10 + (stamp[i] - '0');
    if (value >= 100) return value;  // only "below 100" matters; stops overflow on long runs
  }
  return value;
}

}  // namespace

bool CompanyPredatesPremiums(const CompanyRecord& company) {
  return StampValue(company.Ver.text) < 100;
}

void IntroducePremiums(CompanyRecord& company, const PremiumSettings& premiums) {
  SetPremiums(company, premiums);
  company.Ver = ProgramVersion;
}

void CopyPremiumsToEmployees(RecordFile& employees, const CompanyRecord& company) {
  const std::int64_t count = CountEmployees(employees);
  for (std::int64_t n = 1; n <= count; ++n) {
    EmployeeRecord employee = ReadEmployee(employees, n);
    employee.ZanWariCHK = company.ZanWariCHK;
    employee.ZanWari = company.ZanWari;
    employee.ZanWariOP = company.ZanWariOP;
    employee.ZanJitu = company.ZanJitu;
    employee.ZanFun = company.ZanFun;
    employee.SinWariCHK = company.SinWariCHK;
    employee.SinWari = company.SinWari;
    employee.SinWariST = company.SinWariST;
    employee.SinWariEN = company.SinWariEN;
    employee.TuKM = 0;
    employee.Op = 0;
    employee.KyuSi.fill(0);
    WriteEmployee(employees, n, employee);
  }
  employees.Flush();
}

}  // namespace rokuvane
