#include "cards/insurance_basis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

constexpr InsuranceAges kAges{40, 65, 70, 75};

TEST(PremiumMonthTest, FollowsThePayMonthAndTheCollection) {
  CompanyRecord same_month_pay;
  same_month_pay.KyuSiha = 0;
  CompanyRecord next_month_pay;
  next_month_pay.KyuSiha = 1;
  const struct {
    const CompanyRecord* company;
    PremiumCollection collection;
    int month;
    YearMonth premium;
  } kCases[] = {
      {&same_month_pay, PremiumCollection::kSameMonth, 4, {2026, 4}},
      {&same_month_pay, PremiumCollection::kNextMonth, 4, {2026, 3}},
      {&next_month_pay, PremiumCollection::kSameMonth, 3, {2026, 4}},
      {&next_month_pay, PremiumCollection::kNextMonth, 3, {2026, 3}},
      {&same_month_pay, PremiumCollection::kNextMonth, 1, {2025, 12}},  // into the year before
      {&next_month_pay, PremiumCollection::kSameMonth, 12, {2027, 1}},  // into the year after
      {&next_month_pay, PremiumCollection::kNextMonth, 12, {2026, 12}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.month);
    EXPECT_EQ(PremiumMonthOf(2026, c.month, *c.company, c.collection), c.premium);
  }
}

TEST(InsuranceAgesTest, CareStartsWithTheMonthHoldingTheDayBeforeTheFortiethBirthday) {
  // Born on the 1st: the day before the birthday lies in the month before.
  EXPECT_FALSE(CareAgeApplies(kAges, {1986, 5, 1}, {2026, 3}));
  EXPECT_TRUE(CareAgeApplies(kAges, {1986, 5, 1}, {2026, 4}));
  EXPECT_FALSE(CareAgeApplies(kAges, {1986, 5, 2}, {2026, 4}));
  EXPECT_TRUE(CareAgeApplies(kAges, {1986, 5, 2}, {2026, 5}));
  EXPECT_TRUE(CareAgeApplies(kAges, {1986, 5, 31}, {2026, 5}));
}

TEST(InsuranceAgesTest, CareEndsTheMonthBeforeTheOneHoldingTheDayBeforeTheSixtyFifth) {
  EXPECT_TRUE(CareAgeApplies(kAges, {1961, 5, 1}, {2026, 3}));
  EXPECT_FALSE(CareAgeApplies(kAges, {1961, 5, 1}, {2026, 4}));
  EXPECT_TRUE(CareAgeApplies(kAges, {1961, 5, 2}, {2026, 4}));
  EXPECT_FALSE(CareAgeApplies(kAges, {1961, 5, 2}, {2026, 5}));
}

TEST(InsuranceAgesTest, PensionEndsTheMonthBeforeTheOneHoldingTheDayBeforeTheSeventieth) {
  EXPECT_TRUE(PensionAgeApplies(kAges, {1956, 5, 1}, {2026, 3}));
  EXPECT_FALSE(PensionAgeApplies(kAges, {1956, 5, 1}, {2026, 4}));
  EXPECT_TRUE(PensionAgeApplies(kAges, {1956, 5, 2}, {2026, 4}));
  EXPECT_FALSE(PensionAgeApplies(kAges, {1956, 5, 2}, {2026, 5}));
  // 1 January: the day before is 31 December of the year before.
  EXPECT_TRUE(PensionAgeApplies(kAges, {1957, 1, 1}, {2026, 11}));
  EXPECT_FALSE(PensionAgeApplies(kAges, {1957, 1, 1}, {2026, 12}));
}

TEST(InsuranceAgesTest, HealthEndsTheMonthBeforeTheOneHoldingTheSeventyFifthBirthdayItself) {
  // The 1st makes no difference here: the birthday itself counts.
  EXPECT_TRUE(HealthAgeApplies(kAges, {1951, 5, 1}, {2026, 4}));
  EXPECT_FALSE(HealthAgeApplies(kAges, {1951, 5, 1}, {2026, 5}));
  EXPECT_TRUE(HealthAgeApplies(kAges, {1951, 5, 2}, {2026, 4}));
  EXPECT_FALSE(HealthAgeApplies(kAges, {1951, 5, 2}, {2026, 5}));
  // 29 February in a year without one: the birthday is 1 March.
  EXPECT_TRUE(HealthAgeApplies(kAges, {1952, 2, 29}, {2027, 2}));
  EXPECT_FALSE(HealthAgeApplies(kAges, {1952, 2, 29}, {2027, 3}));
}

EmployeeInsurance Computed(std::int32_t health, std::int32_t pension) {
  EmployeeInsurance insurance;
  insurance.mode = InsuranceMode::kComputed;
  insurance.health = {{{2025, 9}, health}};
  insurance.pension = {{{2025, 9}, pension}};
  return insurance;
}

TEST(InsuranceBasisTest, TakesTheStandardsInForceAndTheAges) {
  const std::optional<InsuranceAges> rules = kAges;
  EXPECT_EQ(InsuranceBasisOf(Computed(300000, 300000), CalendarDate{1991, 7, 10}, {2026, 4}, rules),
            (InsuranceBasis{{2026, 4}, 300000, 300000, false}));
  EXPECT_EQ(InsuranceBasisOf(Computed(300000, 300000), CalendarDate{1981, 7, 10}, {2026, 4}, rules),
            (InsuranceBasis{{2026, 4}, 300000, 300000, true}));
  // Before the first standard: nothing.
  EXPECT_EQ(InsuranceBasisOf(Computed(300000, 300000), CalendarDate{1981, 7, 10}, {2025, 8}, rules),
            (InsuranceBasis{{2025, 8}, 0, 0, false}));
  // Past 70 only health; past 75 nothing.
  EXPECT_EQ(InsuranceBasisOf(Computed(300000, 300000), CalendarDate{1955, 1, 10}, {2026, 4}, rules),
            (InsuranceBasis{{2026, 4}, 300000, 0, false}));
  EXPECT_EQ(InsuranceBasisOf(Computed(300000, 300000), CalendarDate{1950, 1, 10}, {2026, 4}, rules),
            (InsuranceBasis{{2026, 4}, 0, 0, false}));
  // Not insured, exempt from 介護, no birth date.
  EmployeeInsurance part_timer = Computed(300000, 300000);
  part_timer.health_insured = false;
  EXPECT_EQ(InsuranceBasisOf(part_timer, CalendarDate{1981, 7, 10}, {2026, 4}, rules),
            (InsuranceBasis{{2026, 4}, 0, 300000, false}));
  part_timer.pension_insured = false;
  EXPECT_EQ(InsuranceBasisOf(part_timer, CalendarDate{1981, 7, 10}, {2026, 4}, rules),
            (InsuranceBasis{{2026, 4}, 0, 0, false}));
  EmployeeInsurance exempt = Computed(300000, 300000);
  exempt.care_exempt = true;
  EXPECT_EQ(InsuranceBasisOf(exempt, CalendarDate{1981, 7, 10}, {2026, 4}, rules).care, false);
  EXPECT_EQ(InsuranceBasisOf(Computed(300000, 300000), std::nullopt, {2026, 4}, rules),
            (InsuranceBasis{{2026, 4}, 300000, 300000, false}));
}

TEST(ReadInsuranceMastersTest, ReadsTheEmployeeTheCollectionAndTheAges) {
  testing::TempDir dir;
  const std::filesystem::path program = std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data";
  testing::WriteFileBytes(dir / kEmployeeDetailsFileName,
                          "[3]\r\nBorn=1981-07-10\r\nInsurance=computed\r\n"
                          "HealthStandard.2025-09=300000\r\n[4]\r\nBorn=1990-01-01\r\n");
  testing::WriteFileBytes(dir / kCompanySettingsFileName, "[Insurance]\r\nCollection=same\r\n");
  const InsuranceMasters computed = ReadInsuranceMasters(program, dir.path(), 3);
  EXPECT_EQ(computed.employee.mode, InsuranceMode::kComputed);
  EXPECT_EQ(computed.born, (CalendarDate{1981, 7, 10}));
  EXPECT_EQ(computed.collection, PremiumCollection::kSameMonth);
  ASSERT_TRUE(computed.ages.has_value());
  EXPECT_EQ(computed.ages->care_from, 40);
  // An employee with typed amounts needs no rules.
  const InsuranceMasters typed = ReadInsuranceMasters(dir / "no program", dir.path(), 4);
  EXPECT_EQ(typed.employee.mode, InsuranceMode::kTyped);
  EXPECT_FALSE(typed.ages.has_value());

  // A value that cannot be read is an error naming the file.
  testing::WriteFileBytes(dir / kEmployeeDetailsFileName, "[3]\r\nInsurance=auto\r\n");
  try {
    ReadInsuranceMasters(program, dir.path(), 3);
    ADD_FAILURE() << "accepted";
  } catch (const FileError& error) {
    EXPECT_NE(error.source().find(kEmployeeDetailsFileName), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace rokuvane
