#include "store/employee_premiums.h"

namespace rokuvane {

PremiumSettings PremiumsOf(const EmployeeRecord& employee) {
  PremiumSettings premiums;
  premiums.ZanWariCHK = employee.ZanWariCHK;
  premiums.ZanWari = employee.ZanWari;
  premiums.ZanWariOP = employee.ZanWariOP;
  premiums.ZanJitu = employee.ZanJitu;
  premiums.ZanFun = employee.ZanFun;
  premiums.SinWariCHK = employee.SinWariCHK;
  premiums.SinWari = employee.SinWari;
  premiums.SinWariST = employee.SinWariST;
  premiums.SinWariEN = employee.SinWariEN;
  return premiums;
}

void SetPremiums(EmployeeRecord& employee, const PremiumSettings& premiums) {
  employee.ZanWariCHK = premiums.ZanWariCHK;
  employee.ZanWari = premiums.ZanWari;
  employee.ZanWariOP = premiums.ZanWariOP;
  employee.ZanJitu = premiums.ZanJitu;
  employee.ZanFun = premiums.ZanFun;
  employee.SinWariCHK = premiums.SinWariCHK;
  employee.SinWari = premiums.SinWari;
  employee.SinWariST = premiums.SinWariST;
  employee.SinWariEN = premiums.SinWariEN;
}

}  // namespace rokuvane
