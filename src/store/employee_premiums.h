#pragma once
// The nine overtime and late-night premium settings of an employee, as one value: what the
// premium dialog shows and hands back for the employee master window.

#include "store/company_file.h"
#include "store/employee_record.h"

namespace rokuvane {

PremiumSettings PremiumsOf(const EmployeeRecord& employee);
void SetPremiums(EmployeeRecord& employee, const PremiumSettings& premiums);

}  // namespace rokuvane
