#include "store/employee_premiums.h"

#include "store/premium_fields.h"

namespace rokuvane {

PremiumSettings PremiumsOf(const EmployeeRecord& employee) { return PremiumFieldsOf(employee); }

void SetPremiums(EmployeeRecord& employee, const PremiumSettings& premiums) {
  SetPremiumFields(employee, premiums);
}

}  // namespace rokuvane
