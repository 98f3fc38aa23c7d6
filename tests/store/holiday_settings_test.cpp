/*
 * Checks that the holiday settings can be copied into an employee or a company record and taken
 * out again unchanged, with the record's other fields left alone.
 */
#include "store/holiday_settings.h"

#include <gtest/gtest.h>

namespace rokuvane {
namespace {

HolidaySettings Sample() {
  HolidaySettings settings;
  // The first and last rules are filled with different values, so a copy that stops early or mixes
  // up the rows is noticed.
  settings.Kyujitu[0] = {1, 1, 1, 1, 1, 1};
  settings.Kyujitu[5] = {7, 0, 1, 0, 1, 0};
  settings.CheckSyuku = 1;
  settings.KyujituWari = 35;
  settings.KyujituTea = 1500;
  return settings;
}

TEST(HolidaySettingsTest, EmployeeTakesAllFourValuesAndNothingElse) {
  EmployeeRecord employee;
  // These fields are no part of the settings; they are set beforehand so that overwriting them
  // would show.
  employee.Code = 12;
  employee.KoutuDay = 480;
  SetHolidaySettings(employee, Sample());
  EXPECT_EQ(HolidaySettingsOf(employee), Sample());
  EXPECT_EQ(employee.Kyujitu[5][2], 1);
  EXPECT_EQ(employee.KyujituTea, 1500);
  EXPECT_EQ(employee.Code, 12);
  EXPECT_EQ(employee.KoutuDay, 480);
}

TEST(HolidaySettingsTest, CompanyTakesAllFourValuesAndNothingElse) {
  CompanyRecord company;
  company.Koutu = 1;
  company.Gaso = 14.5f;
  SetHolidaySettings(company, Sample());
  EXPECT_EQ(HolidaySettingsOf(company), Sample());
  EXPECT_FLOAT_EQ(company.KyujituWari, 35);
  EXPECT_EQ(company.CheckSyuku, 1);
  EXPECT_EQ(company.Koutu, 1);
  EXPECT_FLOAT_EQ(company.Gaso, 14.5f);
}

}  // namespace
}  // namespace rokuvane
