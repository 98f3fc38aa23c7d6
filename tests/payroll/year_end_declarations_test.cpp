#include "payroll/year_end_declarations.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/year_end_declarations_fixture.h"

namespace rokuvane {
namespace {

using testing::FullDeclaration;

TEST(YearEndDeclarationsTest, AnEmployeeWithoutDeclarationsStillHasASection) {
  YearEndDeclarations declarations;
  declarations.Set(3, EmployeeDeclaration{});
  EXPECT_EQ(declarations.bytes(), "[3]\r\nFiled=no\r\n");
  EXPECT_EQ(declarations.Of(3), EmployeeDeclaration{});
  EXPECT_EQ(YearEndDeclarations{}.Of(3), EmployeeDeclaration{});
}

TEST(YearEndDeclarationsTest, RefusesATextThatCannotReadBackAndChangesNothing) {
  YearEndDeclarations declarations;
  declarations.Set(12, FullDeclaration());
  const std::string before = declarations.bytes();
  EmployeeDeclaration bad = FullDeclaration();
  bad.dependants[1].name = "line\nbreak";
  EXPECT_THROW(declarations.Set(12, bad), std::invalid_argument);
  EXPECT_EQ(declarations.bytes(), before);
}

TEST(YearEndDeclarationsTest, InputAddsTheOutsidePayToTheCards) {
  const YearPayFigures cards{7170000, 1126102, 116670, 0};
  const YearEndInput in = YearEndInputOf(2026, cards, FullDeclaration());
  YearEndInput expected;
  expected.year = 2026;
  expected.pay = 7170000 + 1800000 + 300000;
  expected.social_insurance = 1126102 + 260000;
  expected.withheld = 116670 + 40000;
  expected.last_pay_tax = 0;
  expected.social_insurance_declared = 86102;
  expected.small_business_mutual_aid = 12000;
  expected.life = LifePremiums{80000, 35000, 80000, 30000, 90000};
  expected.earthquake = 42000;
  expected.old_long_term = 14800;
  expected.other_income = 120000;
  expected.spouse = SpouseDeclaration{{1980, 5, 5}, 500000, Disability::kSpecialLivingTogether};
  expected.dependants = {{{2009, 4, 1}, 0, false, Disability::kNone, false},
                         {{2006, 1, 1}, 30000, false, Disability::kNone, false},
                         {{1950, 1, 2}, 400000, true, Disability::kGeneral, true}};
  expected.specific_relatives = {{{2005, 6, 30}, 1000000}};
  expected.self = SelfDeclaration{Disability::kSpecial, false, true, true};
  expected.housing_loan_credit = 76500;
  expected.income_adjustment_declared = true;
  EXPECT_EQ(in, expected);
}

}  // namespace
}  // namespace rokuvane
