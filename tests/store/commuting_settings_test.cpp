/*
 * Checks how commuting settings are read from an employee or company record and written back. An
 * employee has a distance but takes the price from the company; a company has a price but no
 * distance. Each write-back test compares whole records, so a change to an unrelated field fails
 * too.
 */
#include "store/commuting_settings.h"

#include <gtest/gtest.h>

namespace rokuvane {
namespace {

EmployeeRecord Employee() {
  EmployeeRecord employee;
  employee.KoutuDay = 480;
  employee.koutuTei = 12000;
  employee.koutuKei = kCommutingMonthlyFromDays;
  employee.KoutuNiti = 15;
  employee.Op = kCommutingByGasoline;
  employee.TuKM = 7.5f;
  return employee;
}

CompanyRecord Company() {
  CompanyRecord company;
  company.KoutuDay = 500;
  company.koutuTei = 15000;
  company.koutuKei = kCommutingMonthly;
  company.KoutuNiti = 20;
  company.Op = kCommutingByFare;
  company.Gaso = 14.5f;
  return company;
}

CommutingSettings Edited() {
  // Differs from Employee in each shared field, so a value that isn't taken over shows up.
  return CommutingSettings{700, 9000, kCommutingDaily, 12, kCommutingByFare, 3.25f, 16.0f};
}

TEST(CommutingSettingsTest, EmployeeShowsItsOwnValuesWithTheCompanysPrice) {
  EXPECT_EQ(CommutingSettingsOf(Employee(), Company()),
            (CommutingSettings{480, 12000, kCommutingMonthlyFromDays, 15, kCommutingByGasoline,
                               7.5f, 14.5f}));
}

TEST(CommutingSettingsTest, CompanyShowsItsDefaultsWithoutDistance) {
  // The sixth value is the distance, 0 for a company; the seventh is the price.
  EXPECT_EQ(CommutingSettingsOf(Company()),
            (CommutingSettings{500, 15000, kCommutingMonthly, 20, kCommutingByFare, 0, 14.5f}));
}

TEST(CommutingSettingsTest, EmployeeTakesBackAllButThePrice) {
  EmployeeRecord employee = Employee();
  TakeCommutingSettings(employee, Edited());
  EmployeeRecord expected = Employee();
  expected.KoutuDay = 700;
  expected.koutuTei = 9000;
  expected.koutuKei = kCommutingDaily;
  expected.KoutuNiti = 12;
  expected.Op = kCommutingByFare;
  // The edited price, 16.0, has no place in the employee and is dropped.
  expected.TuKM = 3.25f;
  EXPECT_EQ(employee, expected);
}

TEST(CommutingSettingsTest, CompanyTakesBackAllButTheDistance) {
  CompanyRecord company = Company();
  TakeCommutingSettings(company, Edited());
  CompanyRecord expected = Company();
  expected.KoutuDay = 700;
  expected.koutuTei = 9000;
  expected.koutuKei = kCommutingDaily;
  expected.KoutuNiti = 12;
  expected.Op = kCommutingByFare;
  // Here the price is kept and the distance, 3.25, is dropped.
  expected.Gaso = 16.0f;
  EXPECT_EQ(company, expected);
}

}  // namespace
}  // namespace rokuvane
