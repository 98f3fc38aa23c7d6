/*
 * Checks that an employee's kind of insured work is stored as a short text in the employee
 * details, with the regular kind stored as no entry at all, so a missing entry and an unknown text
 * both read back as regular.
 */
#include "store/insured_work.h"

#include <gtest/gtest.h>

namespace rokuvane {
namespace {

TEST(InsuredWorkTest, KeptByNameAndRegularWithoutOne) {
  EmployeeDetails details;
  EXPECT_EQ(InsuredWorkOf(details, 3), InsuredWorkKind::kRegular);
  SetInsuredWork(details, 3, InsuredWorkKind::kPartTime);
  EXPECT_EQ(details.Get(3, kInsuredWorkDetail), "part-time");
  EXPECT_EQ(InsuredWorkOf(details, 3), InsuredWorkKind::kPartTime);
  SetInsuredWork(details, 3, InsuredWorkKind::kShortTime);
  EXPECT_EQ(details.Get(3, kInsuredWorkDetail), "short-time");
  EXPECT_EQ(InsuredWorkOf(details, 4), InsuredWorkKind::kRegular);  // another employee
  SetInsuredWork(details, 3, InsuredWorkKind::kRegular);
  EXPECT_EQ(details.Get(3, kInsuredWorkDetail), std::nullopt);  // the key taken out
  details.Set(3, kInsuredWorkDetail, "hourly");                 // a later release's value
  EXPECT_EQ(InsuredWorkOf(details, 3), InsuredWorkKind::kRegular);
}

TEST(InsuredWorkTest, NamesAndTexts) {
  for (InsuredWorkKind kind : kInsuredWorkKinds) {
    // Each kind must survive the trip through its stored name, or a saved choice would come back
    // as another.
    EXPECT_EQ(InsuredWorkNamed(InsuredWorkName(kind)), kind);
  }
  // Stored names are matched with case; the capital R makes this one unknown.
  EXPECT_EQ(InsuredWorkNamed("Regular"), std::nullopt);
  EXPECT_EQ(InsuredWorkText(InsuredWorkKind::kRegular), "一般");
  EXPECT_EQ(InsuredWorkText(InsuredWorkKind::kPartTime), "パート");
  EXPECT_EQ(InsuredWorkText(InsuredWorkKind::kShortTime), "短時間労働者");
}

}  // namespace
}  // namespace rokuvane
