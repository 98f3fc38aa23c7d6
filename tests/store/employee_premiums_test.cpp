#include "store/employee_premiums.h"

#include <gtest/gtest.h>

#include "store/employee_record.h"

namespace rokuvane {
namespace {

TEST(EmployeePremiumsTest, EachSettingHasItsOwnField) {
  EmployeeRecord employee;
  employee.ZanWariCHK = 1;
  employee.ZanWari = 2510;
  employee.ZanWariOP = 2;
  employee.ZanJitu = 450;
  employee.ZanFun = 1095;
  employee.SinWariCHK = 1;
  employee.SinWari = 3520;
  employee.SinWariST = 1350;
  employee.SinWariEN = 330;
  const PremiumSettings premiums = PremiumsOf(employee);
  EXPECT_EQ(premiums, (PremiumSettings{1, 2510, 2, 450, 1095, 1, 3520, 1350, 330}));

  EmployeeRecord other;
  other.Code = 7;
  SetPremiums(other, premiums);
  EXPECT_EQ(PremiumsOf(other), premiums);
  other.Code = employee.Code;
  EXPECT_EQ(other, employee);  // nothing but the nine settings was written
}

}  // namespace
}  // namespace rokuvane
