#include "payroll/year_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace rokuvane {
namespace {

const YearEndRules& Rules() {
  static const YearEndRules rules =
      ParseYearEndRules(testing::ReadFileBytes(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" /
                                               kYearEndFolderName / "2026.txt"),
                        "2026.txt");
  return rules;
}

YearEndInput WithPay(std::int64_t pay) {
  YearEndInput in;
  in.year = 2026;
  in.pay = pay;
  return in;
}

// Born in the middle of a year, so that the years alone give the age on 31 December 2026.
CalendarDate BornAged(int age) { return CalendarDate{2026 - age, 6, 15}; }

DependantDeclaration Dependant(int age, std::int64_t income = 0) {
  DependantDeclaration d;
  d.born = BornAged(age);
  d.income = income;
  return d;
}

// Nothing but other income: the employee's 合計所得金額 is exactly `total_income`.
YearEndInput WithTotalIncome(std::int64_t total_income) {
  YearEndInput in = WithPay(0);
  in.other_income = total_income;
  return in;
}

// Example A of the reference: the tax of the last pay was left out.
YearEndInput ExampleA() {
  YearEndInput in = WithPay(7170000 + 1800000);
  in.social_insurance = 1300000;
  in.social_insurance_declared = 86102;
  in.withheld = 156670;
  in.life = LifePremiums{80000, 35000, 80000, 30000, 90000};
  in.earthquake = 42000;
  in.old_long_term = 14800;
  in.spouse = SpouseDeclaration{BornAged(46), 500000, Disability::kNone};
  DependantDeclaration parent = Dependant(76, 400000);
  parent.living_together = true;
  parent.lineal_ascendant = true;
  parent.disability = Disability::kGeneral;
  in.dependants = {Dependant(17), Dependant(20), parent};
  in.specific_relatives = {SpecificRelativeDeclaration{BornAged(21), 1000000}};
  in.housing_loan_credit = 76500;
  in.income_adjustment_declared = true;
  return in;
}

// Example B: December's tax of 6,963 yen was computed.
YearEndInput ExampleB() {
  YearEndInput in = WithPay(4390000);
  in.social_insurance = 641525;
  in.withheld = 51845;
  in.last_pay_tax = 6963;
  in.life.old_general = 50200;
  in.life.new_pension = 56000;
  in.earthquake = 45000;
  in.spouse = SpouseDeclaration{BornAged(40), 0, Disability::kNone};
  in.dependants = {Dependant(30)};
  return in;
}

TEST(YearEndTest, ExampleAReproducesEveryFigure) {
  const YearEndResult r = ComputeYearEnd(Rules(), ExampleA());
  ASSERT_TRUE(r.adjusted);
  EXPECT_EQ(r.after_deduction, 7020000);
  EXPECT_EQ(r.income_adjustment, 47000);
  EXPECT_EQ(r.after_adjustment, 6973000);
  EXPECT_EQ(r.deductions.social_insurance, 1386102);
  EXPECT_TRUE(r.life.young_formula);
  EXPECT_EQ(r.life.general, 60000);
  EXPECT_EQ(r.life.care_medical, 40000);
  EXPECT_EQ(r.life.pension, 47500);
  EXPECT_EQ(r.deductions.life, 120000);
  EXPECT_EQ(r.earthquake.earthquake, 42000);
  EXPECT_EQ(r.earthquake.old_long_term, 12400);
  EXPECT_EQ(r.deductions.earthquake, 50000);
  EXPECT_EQ(r.deductions.spouse, 380000);
  EXPECT_EQ(r.deductions.specific_relatives, 410000);
  // 380,000 + 630,000 + 580,000 and the 障害者 270,000: 1,860,000.
  EXPECT_EQ(r.deductions.dependants, 1590000);
  EXPECT_EQ(r.deductions.disability, 270000);
  EXPECT_EQ(r.deductions.basic, 620000);
  EXPECT_EQ(r.deductions.total, 4826102);
  EXPECT_EQ(r.taxable, 2146000);
  EXPECT_EQ(r.computed_tax, 117100);
  EXPECT_EQ(r.after_housing, 40600);
  EXPECT_EQ(r.annual_tax, 41400);
  EXPECT_EQ(r.balance, 115270);
  EXPECT_EQ(r.set_against_last_pay, 0);
  EXPECT_EQ(r.refund, 115270);
  EXPECT_EQ(r.collect, 0);
}

TEST(YearEndTest, ExampleBReproducesEveryFigure) {
  const YearEndResult r = ComputeYearEnd(Rules(), ExampleB());
  ASSERT_TRUE(r.adjusted);
  EXPECT_EQ(r.after_deduction, 3070400);
  EXPECT_EQ(r.income_adjustment, 0);
  EXPECT_EQ(r.after_adjustment, 3070400);
  EXPECT_EQ(r.deductions.social_insurance, 641525);
  EXPECT_EQ(r.life.general, 37550);
  EXPECT_EQ(r.life.pension, 34000);
  EXPECT_EQ(r.deductions.life, 71550);
  EXPECT_EQ(r.deductions.earthquake, 45000);
  EXPECT_EQ(r.deductions.spouse, 380000);
  EXPECT_EQ(r.deductions.dependants, 380000);
  EXPECT_EQ(r.deductions.basic, 1040000);
  EXPECT_EQ(r.deductions.total, 2558075);
  EXPECT_EQ(r.taxable, 512000);
  EXPECT_EQ(r.computed_tax, 25600);
  EXPECT_EQ(r.annual_tax, 26100);
  EXPECT_EQ(r.balance, 25745);
  EXPECT_EQ(r.set_against_last_pay, 6963);
  EXPECT_EQ(r.refund, 18782);
  EXPECT_EQ(r.collect, 0);
}

// §1 at both sides of every bracket edge, and the reference's checks.
TEST(YearEndTest, AmountAfterTheEmploymentIncomeDeduction) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {0, 0},
      {740999, 0},
      {741000, 1000},
      {2190999, 1450999},
      {2191000, 1451000},
      {2192999, 1451000},
      {2193000, 1453000},
      {2195999, 1453000},
      {2196000, 1456000},
      {2199999, 1456000},
      {2200000, 1460000},  // 2,200,000 × 70 % − 80,000
      {2203999, 1460000},  // the same 4,000-yen step
      {2204000, 1462800},
      {3599999, 2437200},  // A = 3,596,000
      {3600000, 2440000},  // 3,600,000 × 80 % − 440,000
      {5310000, 3806400},
      {6599999, 4836800},  // A = 6,596,000
      {6600000, 4840000},  // 6,600,000 × 90 % − 1,100,000
      {7654321, 5788888},
      {8499999, 6549999},  // 7,649,999.1 with the fraction dropped
      {8500000, 6550000},
      {8970000, 7020000},
      {20000000, 18050000},
  };
  for (const auto& [pay, after] : cases) {
    const YearEndResult r = ComputeYearEnd(Rules(), WithPay(pay));
    EXPECT_TRUE(r.adjusted) << pay;
    EXPECT_EQ(r.after_deduction, after) << pay;
  }
}

TEST(YearEndTest, PayAboveTwentyMillionIsNotAdjustedAndSaysWhy) {
  YearEndInput in = WithPay(20000001);
  in.withheld = 3000000;
  const YearEndResult r = ComputeYearEnd(Rules(), in);
  EXPECT_FALSE(r.adjusted);
  EXPECT_EQ(r.reason, NotAdjustedReason::kPayOverLimit);
  EXPECT_EQ(NotAdjustedText(r), "給与の支払金額が20,000,000円を超えるため、年末調整をしません。");
  EXPECT_EQ(r.annual_tax, 0);
  EXPECT_EQ(r.refund, 0);
  EXPECT_EQ(r.collect, 0);
  EXPECT_EQ(NotAdjustedText(ComputeYearEnd(Rules(), WithPay(20000000))), "");
}

TEST(YearEndTest, IncomeAdjustmentDeduction) {
  struct Case {
    const char* what;
    std::int64_t pay;
    std::function<void(YearEndInput&)> declare;
    std::int64_t adjustment;
  };
  const auto young = [](YearEndInput& in) { in.dependants = {Dependant(22)}; };
  const Case cases[] = {
      {"at the bound", 8500000, young, 0},
      {"one yen over, rounded up", 8500001, young, 1},
      {"the reference's check", 8765432, young, 26544},
      {"at the cap", 10000000, young, 150000},
      {"past the cap", 15000000, young, 150000},
      {"not declared", 9000000,
       [](YearEndInput& in) {
         in.dependants = {Dependant(22)};
         in.income_adjustment_declared = false;
       },
       0},
      {"a dependant of 23", 9000000, [](YearEndInput& in) { in.dependants = {Dependant(23)}; }, 0},
      {"an under-16", 9000000, [](YearEndInput& in) { in.dependants = {Dependant(3)}; }, 50000},
      {"a young relative with too much income", 9000000,
       [](YearEndInput& in) { in.dependants = {Dependant(20, 620001)}; }, 0},
      {"the employee 特別障害者", 9000000,
       [](YearEndInput& in) { in.self.disability = Disability::kSpecial; }, 50000},
      {"the employee 障害者", 9000000,
       [](YearEndInput& in) { in.self.disability = Disability::kGeneral; }, 0},
      {"a 特別障害者 spouse", 9000000,
       [](YearEndInput& in) {
         in.spouse = SpouseDeclaration{BornAged(50), 620000, Disability::kSpecial};
       },
       50000},
      {"a 特別障害者 spouse with too much income", 9000000,
       [](YearEndInput& in) {
         in.spouse = SpouseDeclaration{BornAged(50), 620001, Disability::kSpecial};
       },
       0},
      {"an elderly 同居特別障害者", 9000000,
       [](YearEndInput& in) {
         DependantDeclaration parent = Dependant(80);
         parent.disability = Disability::kSpecialLivingTogether;
         in.dependants = {parent};
       },
       50000},
      {"nobody", 9000000, [](YearEndInput&) {}, 0},
  };
  for (const Case& c : cases) {
    YearEndInput in = WithPay(c.pay);
    in.income_adjustment_declared = true;
    c.declare(in);
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    EXPECT_EQ(r.income_adjustment, c.adjustment) << c.what;
    EXPECT_EQ(r.after_adjustment, r.after_deduction - c.adjustment) << c.what;
  }
}

// §2 by the employee's 合計所得金額, the other income included.
TEST(YearEndTest, BasicDeductionSteps) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {4890000, 1040000}, {4890001, 670000},  {6550000, 670000},  {6550001, 620000},
      {23500000, 620000}, {23500001, 480000}, {24000000, 480000}, {24000001, 320000},
      {24500000, 320000}, {24500001, 160000}, {25000000, 160000}, {25000001, 0},
  };
  for (const auto& [income, basic] : cases) {
    EXPECT_EQ(ComputeYearEnd(Rules(), WithTotalIncome(income)).deductions.basic, basic) << income;
  }
  // Other income raises the step but is not taxed here.
  YearEndInput in = WithPay(5000000);
  in.other_income = 1000000;
  const YearEndResult r = ComputeYearEnd(Rules(), in);
  EXPECT_EQ(r.after_adjustment, 3560000);
  EXPECT_EQ(r.total_income, 4560000);
  EXPECT_EQ(r.deductions.basic, 1040000);
  EXPECT_EQ(r.taxable, 2520000);
}

TEST(YearEndTest, AgeOnTheLastDayOfTheYear) {
  struct Case {
    CalendarDate born;
    int age;
  };
  const Case cases[] = {
      {{2010, 12, 31}, 16}, {{2011, 1, 1}, 16},  {{2011, 1, 2}, 15}, {{2008, 1, 1}, 19},
      {{2008, 1, 2}, 18},   {{2004, 1, 1}, 23},  {{2004, 1, 2}, 22}, {{1957, 1, 1}, 70},
      {{1957, 1, 2}, 69},   {{2026, 12, 31}, 0}, {{2026, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AgeAtYearEnd(c.born, 2026), c.age) << c.born.year << "-" << c.born.month;
  }
}

TEST(YearEndTest, DependantsByTheirAgeOnTheLastDayOfTheYear) {
  struct Case {
    CalendarDate born;
    bool lineal_ascendant_living_together;
    DependantKind kind;
    std::int64_t deduction;
  };
  const Case cases[] = {
      {BornAged(15), false, DependantKind::kUnder16, 0},
      {{2011, 1, 2}, false, DependantKind::kUnder16, 0},
      {{2011, 1, 1}, false, DependantKind::kGeneral, 380000},  // 16 on 31 December
      {BornAged(16), false, DependantKind::kGeneral, 380000},
      {BornAged(18), false, DependantKind::kGeneral, 380000},
      {{2008, 1, 2}, false, DependantKind::kGeneral, 380000},
      {{2008, 1, 1}, false, DependantKind::kSpecific, 630000},
      {BornAged(19), false, DependantKind::kSpecific, 630000},
      {BornAged(22), false, DependantKind::kSpecific, 630000},
      {{2004, 1, 1}, false, DependantKind::kGeneral, 380000},
      {BornAged(23), false, DependantKind::kGeneral, 380000},
      {BornAged(69), false, DependantKind::kGeneral, 380000},
      {{1957, 1, 2}, true, DependantKind::kGeneral, 380000},
      {{1957, 1, 1}, false, DependantKind::kElderly, 480000},
      {BornAged(70), false, DependantKind::kElderly, 480000},
      {BornAged(70), true, DependantKind::kCohabitingParent, 580000},
      {BornAged(90), true, DependantKind::kCohabitingParent, 580000},
  };
  for (const Case& c : cases) {
    DependantDeclaration d;
    d.born = c.born;
    d.living_together = c.lineal_ascendant_living_together;
    d.lineal_ascendant = c.lineal_ascendant_living_together;
    YearEndInput in = WithPay(3000000);
    in.dependants = {d};
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    ASSERT_EQ(r.dependants.size(), 1U);
    EXPECT_EQ(r.dependants[0].kind, c.kind) << c.born.year << "-" << c.born.month;
    EXPECT_EQ(r.deductions.dependants, c.deduction) << c.born.year << "-" << c.born.month;
  }
  // A lineal ascendant of 70 not living together, or living together but not one.
  for (const bool living_together : {false, true}) {
    DependantDeclaration d = Dependant(75);
    d.lineal_ascendant = !living_together;
    d.living_together = living_together;
    YearEndInput in = WithPay(3000000);
    in.dependants = {d};
    EXPECT_EQ(ComputeYearEnd(Rules(), in).deductions.dependants, 480000);
  }
}

TEST(YearEndTest, ADependantHasAtMostTheIncomeLimit) {
  for (const auto& [income, deduction] :
       {std::pair<std::int64_t, std::int64_t>{620000, 630000}, {620001, 0}}) {
    DependantDeclaration d = Dependant(20, income);
    d.disability = Disability::kGeneral;
    YearEndInput in = WithPay(3000000);
    in.dependants = {d};
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    EXPECT_EQ(r.deductions.dependants, deduction) << income;
    EXPECT_EQ(r.deductions.disability, deduction == 0 ? 0 : 270000) << income;
    EXPECT_EQ(r.dependants[0].kind,
              deduction == 0 ? DependantKind::kNotDependant : DependantKind::kSpecific);
  }
}

TEST(YearEndTest, SpouseDeductionAndSpecialDeduction) {
  struct Case {
    std::int64_t employee_income;
    std::int64_t spouse_income;
    int spouse_age;
    SpouseKind kind;
    std::int64_t spouse;
    std::int64_t special;
  };
  const Case cases[] = {
      {3000000, 0, 40, SpouseKind::kSpouse, 380000, 0},
      {3000000, 620000, 40, SpouseKind::kSpouse, 380000, 0},
      {3000000, 620001, 40, SpouseKind::kSpecial, 0, 380000},
      {3000000, 950000, 40, SpouseKind::kSpecial, 0, 380000},
      {3000000, 950001, 40, SpouseKind::kSpecial, 0, 360000},
      {3000000, 1000001, 40, SpouseKind::kSpecial, 0, 310000},
      {3000000, 1300001, 40, SpouseKind::kSpecial, 0, 30000},
      {3000000, 1330000, 40, SpouseKind::kSpecial, 0, 30000},
      {3000000, 1330001, 40, SpouseKind::kNone, 0, 0},
      {3000000, 0, 69, SpouseKind::kSpouse, 380000, 0},
      {3000000, 0, 70, SpouseKind::kElderly, 480000, 0},
      {9000000, 0, 40, SpouseKind::kSpouse, 380000, 0},
      {9000001, 0, 40, SpouseKind::kSpouse, 260000, 0},
      {9500000, 0, 70, SpouseKind::kElderly, 320000, 0},
      {9500001, 0, 40, SpouseKind::kSpouse, 130000, 0},
      {10000000, 0, 70, SpouseKind::kElderly, 160000, 0},
      {10000001, 0, 40, SpouseKind::kNone, 0, 0},
      {9000001, 1250000, 40, SpouseKind::kSpecial, 0, 80000},
      {10000000, 1330000, 40, SpouseKind::kSpecial, 0, 10000},
      {10000001, 700000, 40, SpouseKind::kNone, 0, 0},
  };
  for (const Case& c : cases) {
    YearEndInput in = WithTotalIncome(c.employee_income);
    in.spouse = SpouseDeclaration{BornAged(c.spouse_age), c.spouse_income, Disability::kNone};
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    ASSERT_TRUE(r.spouse.has_value());
    EXPECT_EQ(r.spouse->age, c.spouse_age);
    EXPECT_EQ(r.spouse->kind, c.kind) << c.employee_income << " " << c.spouse_income;
    EXPECT_EQ(r.deductions.spouse, c.spouse) << c.employee_income << " " << c.spouse_income;
    EXPECT_EQ(r.deductions.spouse_special, c.special)
        << c.employee_income << " " << c.spouse_income;
  }
}

TEST(YearEndTest, SpecificRelativeDeduction) {
  struct Case {
    int age;
    std::int64_t income;
    std::int64_t deduction;
  };
  const Case cases[] = {
      {20, 620000, 0},  // within the dependants' limit: a dependant, not this
      {20, 620001, 630000}, {20, 850000, 630000}, {20, 850001, 610000}, {20, 1000000, 410000},
      {20, 1200001, 30000}, {20, 1230000, 30000}, {20, 1230001, 0},     {18, 700000, 0},
      {19, 700000, 630000}, {22, 700000, 630000}, {23, 700000, 0},
  };
  for (const Case& c : cases) {
    YearEndInput in = WithPay(3000000);
    in.specific_relatives = {SpecificRelativeDeclaration{BornAged(c.age), c.income}};
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    EXPECT_EQ(r.deductions.specific_relatives, c.deduction) << c.age << " " << c.income;
    EXPECT_EQ(r.specific_relatives.at(0).age, c.age);
  }
}

TEST(YearEndTest, DisabilityOfTheEmployeeSpouseAndDependants) {
  struct Case {
    const char* what;
    std::function<void(YearEndInput&)> declare;
    std::int64_t disability;
  };
  const Case cases[] = {
      {"employee 障害者", [](YearEndInput& in) { in.self.disability = Disability::kGeneral; },
       270000},
      {"employee 特別障害者", [](YearEndInput& in) { in.self.disability = Disability::kSpecial; },
       400000},
      {"同居特別障害者 spouse of an employee above every spouse column",
       [](YearEndInput& in) {
         in.other_income = 20000000;
         in.spouse = SpouseDeclaration{BornAged(50), 0, Disability::kSpecialLivingTogether};
       },
       750000},
      {"spouse above the income limit",
       [](YearEndInput& in) {
         in.spouse = SpouseDeclaration{BornAged(50), 620001, Disability::kGeneral};
       },
       0},
      {"an under-16 障害者",
       [](YearEndInput& in) {
         DependantDeclaration child = Dependant(10);
         child.disability = Disability::kGeneral;
         in.dependants = {child};
       },
       270000},
      {"two",
       [](YearEndInput& in) {
         DependantDeclaration a = Dependant(10);
         a.disability = Disability::kSpecial;
         DependantDeclaration b = Dependant(40);
         b.disability = Disability::kSpecialLivingTogether;
         in.dependants = {a, b};
         in.self.disability = Disability::kGeneral;
       },
       400000 + 750000 + 270000},
  };
  for (const Case& c : cases) {
    YearEndInput in = WithPay(3000000);
    c.declare(in);
    EXPECT_EQ(ComputeYearEnd(Rules(), in).deductions.disability, c.disability) << c.what;
  }
}

TEST(YearEndTest, WidowSingleParentAndWorkingStudentHaveAnIncomeLimit) {
  struct Case {
    std::function<void(SelfDeclaration&)> declare;
    std::int64_t income;
    std::int64_t widow, single_parent, working_student;
  };
  const Case cases[] = {
      {[](SelfDeclaration& s) { s.widow = true; }, 5000000, 270000, 0, 0},
      {[](SelfDeclaration& s) { s.widow = true; }, 5000001, 0, 0, 0},
      {[](SelfDeclaration& s) { s.single_parent = true; }, 5000000, 0, 350000, 0},
      {[](SelfDeclaration& s) { s.single_parent = true; }, 5000001, 0, 0, 0},
      {[](SelfDeclaration& s) { s.working_student = true; }, 890000, 0, 0, 270000},
      {[](SelfDeclaration& s) { s.working_student = true; }, 890001, 0, 0, 0},
      {[](SelfDeclaration&) {}, 100000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    YearEndInput in = WithTotalIncome(c.income);
    c.declare(in.self);
    const YearEndDeductions d = ComputeYearEnd(Rules(), in).deductions;
    EXPECT_EQ(d.widow, c.widow) << c.income;
    EXPECT_EQ(d.single_parent, c.single_parent) << c.income;
    EXPECT_EQ(d.working_student, c.working_student) << c.income;
  }
}

// §4: every formula at both sides of each bound, a fraction of a yen rounded up.
TEST(YearEndTest, LifeInsuranceFormulas) {
  enum Premium {
    kNewGeneral,
    kNewGeneralYoung,
    kOldGeneral,
    kCareMedical,
    kNewPension,
    kOldPension
  };
  struct Case {
    Premium premium;
    std::int64_t paid;
    std::int64_t deduction;
  };
  const Case cases[] = {
      // Formula Ⅰ
      {kNewGeneral, 20000, 20000},
      {kNewGeneral, 20001, 20001},
      {kNewGeneral, 40000, 30000},
      {kNewGeneral, 40001, 30001},
      {kNewGeneral, 80000, 40000},
      {kNewGeneral, 80001, 40000},
      {kCareMedical, 20001, 20001},
      {kCareMedical, 1000000, 40000},
      {kNewPension, 40001, 30001},
      // Formula Ⅱ
      {kNewGeneralYoung, 30000, 30000},
      {kNewGeneralYoung, 30001, 30001},
      {kNewGeneralYoung, 60000, 45000},
      {kNewGeneralYoung, 60001, 45001},
      {kNewGeneralYoung, 120000, 60000},
      {kNewGeneralYoung, 120001, 60000},
      // Formula Ⅲ
      {kOldGeneral, 25000, 25000},
      {kOldGeneral, 25001, 25001},
      {kOldGeneral, 50000, 37500},
      {kOldGeneral, 50001, 37501},
      {kOldGeneral, 100000, 50000},
      {kOldGeneral, 100001, 50000},
      {kOldPension, 50001, 37501},
      {kOldPension, 100001, 50000},
  };
  for (const Case& c : cases) {
    YearEndInput in = WithPay(3000000);
    if (c.premium == kNewGeneralYoung) in.dependants = {Dependant(5)};
    LifePremiums& p = in.life;
    (c.premium == kNewGeneral || c.premium == kNewGeneralYoung ? p.new_general
     : c.premium == kOldGeneral                                ? p.old_general
     : c.premium == kCareMedical                               ? p.care_medical
     : c.premium == kNewPension                                ? p.new_pension
                                                               : p.old_pension) = c.paid;
    EXPECT_EQ(ComputeYearEnd(Rules(), in).deductions.life, c.deduction)
        << c.premium << " " << c.paid;
  }
}

TEST(YearEndTest, LifeInsuranceCategoriesAndTheirCaps) {
  struct Case {
    const char* what;
    LifePremiums premiums;
    bool young;
    std::int64_t general, care_medical, pension, total;
  };
  const Case cases[] = {
      {"new and old together, capped", {80000, 35000, 0, 0, 0}, false, 40000, 0, 0, 40000},
      {"the old alone is larger", {80000, 100000, 0, 0, 0}, false, 50000, 0, 0, 50000},
      {"young: the larger cap", {80000, 35000, 0, 0, 0}, true, 60000, 0, 0, 60000},
      {"young: the old alone is smaller", {120000, 100000, 0, 0, 0}, true, 60000, 0, 0, 60000},
      {"pensions new and old", {0, 0, 0, 30000, 90000}, false, 0, 0, 47500, 47500},
      {"pensions below the cap", {0, 0, 0, 10000, 20000}, false, 0, 0, 30000, 30000},
      {"all three capped", {200000, 0, 200000, 200000, 0}, false, 40000, 40000, 40000, 120000},
      {"all three, old larger", {0, 200000, 200000, 0, 200000}, false, 50000, 40000, 50000, 120000},
  };
  for (const Case& c : cases) {
    YearEndInput in = WithPay(3000000);
    in.life = c.premiums;
    if (c.young) in.dependants = {Dependant(22)};
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    EXPECT_EQ(r.life.young_formula, c.young) << c.what;
    EXPECT_EQ(r.life.general, c.general) << c.what;
    EXPECT_EQ(r.life.care_medical, c.care_medical) << c.what;
    EXPECT_EQ(r.life.pension, c.pension) << c.what;
    EXPECT_EQ(r.deductions.life, c.total) << c.what;
  }
}

TEST(YearEndTest, EarthquakeAndOldLongTermPremiums) {
  struct Case {
    std::int64_t earthquake, old_long_term;
    std::int64_t earthquake_part, old_part, total;
  };
  const Case cases[] = {
      {50000, 0, 50000, 0, 50000},         {50001, 0, 50000, 0, 50000},
      {0, 10000, 0, 10000, 10000},         {0, 10001, 0, 10001, 10001},
      {0, 20000, 0, 15000, 15000},         {0, 20001, 0, 15000, 15000},
      {42000, 14800, 42000, 12400, 50000}, {30000, 14800, 30000, 12400, 42400},
  };
  for (const Case& c : cases) {
    YearEndInput in = WithPay(3000000);
    in.earthquake = c.earthquake;
    in.old_long_term = c.old_long_term;
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    EXPECT_EQ(r.earthquake.earthquake, c.earthquake_part) << c.earthquake << " " << c.old_long_term;
    EXPECT_EQ(r.earthquake.old_long_term, c.old_part) << c.earthquake << " " << c.old_long_term;
    EXPECT_EQ(r.deductions.earthquake, c.total) << c.earthquake << " " << c.old_long_term;
  }
}

// An input whose 課税給与所得金額 before rounding is `before_rounding`: the largest pay adjusted
// (18,050,000 after the deduction), no basic deduction, the rest taken by social insurance.
YearEndInput WithTaxable(std::int64_t before_rounding) {
  YearEndInput in = WithPay(20000000);
  in.other_income = 30000000;
  in.social_insurance = 18050000 - before_rounding;
  return in;
}

// §5: the tax at both sides of every bracket edge, its rounding, the 102.1 %.
TEST(YearEndTest, TaxBracketsAndRounding) {
  struct Case {
    std::int64_t before_rounding, taxable, computed, annual;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {999, 0, 0, 0},
      {1000, 1000, 50, 0},
      {1950000, 1950000, 97500, 99500},  // 99,547.5 rounded down to 100 yen
      {1950999, 1950000, 97500, 99500},
      {1951000, 1951000, 97600, 99600},
      {2146898, 2146000, 117100, 119500},
      {2696000, 2696000, 172100, 175700},
      {3300000, 3300000, 232500, 237300},
      {3301000, 3301000, 232700, 237500},
      {6950000, 6950000, 962500, 982700},
      {6951000, 6951000, 962730, 982900},
      {9000000, 9000000, 1434000, 1464100},
      {9001000, 9001000, 1434330, 1464400},
      {18000000, 18000000, 4404000, 4496400},
      {18001000, 18001000, 4404400, 4496800},
      {18050000, 18050000, 4424000, 4516900},
  };
  for (const Case& c : cases) {
    const YearEndResult r = ComputeYearEnd(Rules(), WithTaxable(c.before_rounding));
    EXPECT_EQ(r.deductions.basic, 0);
    EXPECT_EQ(r.taxable, c.taxable) << c.before_rounding;
    EXPECT_EQ(r.computed_tax, c.computed) << c.before_rounding;
    EXPECT_EQ(r.annual_tax, c.annual) << c.before_rounding;
  }
  // Deductions above the income leave nothing to tax.
  YearEndInput in = WithPay(3000000);
  in.social_insurance = 5000000;
  const YearEndResult r = ComputeYearEnd(Rules(), in);
  EXPECT_EQ(r.taxable, 0);
  EXPECT_EQ(r.annual_tax, 0);
}

TEST(YearEndTest, HousingLoanCreditComesOffBeforeTheSurtax) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {0, 99500}, {76500, 21400}, {97400, 100}, {97500, 0}, {200000, 0}};
  for (const auto& [credit, annual] : cases) {
    YearEndInput in = WithTaxable(1950000);
    in.housing_loan_credit = credit;
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    EXPECT_EQ(r.after_housing, std::max<std::int64_t>(0, 97500 - credit)) << credit;
    EXPECT_EQ(r.annual_tax, annual) << credit;
  }
}

TEST(YearEndTest, SettlementOnTheLastPay) {
  struct Case {
    std::int64_t withheld, last_pay_tax;
    std::int64_t balance, set_against, refund, collect;
  };
  // Example B's annual tax: 26,100.
  const Case cases[] = {
      {51845, 6963, 25745, 6963, 18782, 0},  // the excess first cancels the last pay's tax
      {51845, 0, 25745, 0, 25745, 0},        // that tax was not computed
      {30000, 6963, 3900, 3900, 0, 0},       // the excess is less than that tax
      {26100, 6963, 0, 0, 0, 0},
      {20000, 5000, -6100, 0, 0, 6100},  // too little withheld: collected
      {0, 0, -26100, 0, 0, 26100},
  };
  for (const Case& c : cases) {
    YearEndInput in = ExampleB();
    in.withheld = c.withheld;
    in.last_pay_tax = c.last_pay_tax;
    const YearEndResult r = ComputeYearEnd(Rules(), in);
    EXPECT_EQ(r.annual_tax, 26100);
    EXPECT_EQ(r.balance, c.balance) << c.withheld << " " << c.last_pay_tax;
    EXPECT_EQ(r.set_against_last_pay, c.set_against) << c.withheld << " " << c.last_pay_tax;
    EXPECT_EQ(r.refund, c.refund) << c.withheld << " " << c.last_pay_tax;
    EXPECT_EQ(r.collect, c.collect) << c.withheld << " " << c.last_pay_tax;
  }
}

TEST(YearEndTest, RefusesAnInputItCannotTakeNamingTheField) {
  struct Case {
    std::function<void(YearEndInput&)> change;
    const char* message;
  };
  const Case cases[] = {
      {[](YearEndInput& in) { in.pay = -1; }, "pay: -1 is outside 0..1000000000000 yen"},
      {[](YearEndInput& in) { in.life.old_pension = kYearEndAmountLimit + 1; },
       "life.old_pension: 1000000000001 is outside"},
      {[](YearEndInput& in) { in.housing_loan_credit = -5; }, "housing_loan_credit: -5 is outside"},
      {[](YearEndInput& in) {
         in.dependants[1].born = CalendarDate{2027, 1, 1};
       },
       "dependants[1].born: born after the end of the year"},
      {[](YearEndInput& in) { in.dependants[0].income = -1; }, "dependants[0].income: -1"},
      {[](YearEndInput& in) {
         in.spouse->born = CalendarDate{2026, 2, 30};
       },
       "spouse.born: not a date"},
      {[](YearEndInput& in) {
         in.specific_relatives[0].born = CalendarDate{2030, 1, 1};
       },
       "specific_relatives[0].born: born after the end of the year"},
      {[](YearEndInput& in) { in.last_pay_tax = in.withheld + 1; },
       "last_pay_tax: the last pay's tax is part of withheld and cannot exceed it"},
      {[](YearEndInput& in) {
         in.self.widow = true;
         in.self.single_parent = true;
       },
       "self: widow and single_parent exclude each other"},
      {[](YearEndInput& in) { in.self.disability = Disability::kSpecialLivingTogether; },
       "self.disability: the employee is none, general or special"},
      {[](YearEndInput& in) { in.year = 0; }, "year: not a year"},
  };
  for (const Case& c : cases) {
    YearEndInput in = ExampleA();
    c.change(in);
    try {
      ComputeYearEnd(Rules(), in);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos) << refused.what();
    }
  }
  // The largest amounts are taken without overflow.
  YearEndInput in = WithPay(20000000);
  in.social_insurance = kYearEndAmountLimit;
  in.other_income = kYearEndAmountLimit;
  in.withheld = kYearEndAmountLimit;
  in.life = LifePremiums{kYearEndAmountLimit, kYearEndAmountLimit, kYearEndAmountLimit,
                         kYearEndAmountLimit, kYearEndAmountLimit};
  in.earthquake = kYearEndAmountLimit;
  in.old_long_term = kYearEndAmountLimit;
  const YearEndResult r = ComputeYearEnd(Rules(), in);
  EXPECT_EQ(r.deductions.life, 120000);
  EXPECT_EQ(r.taxable, 0);
  EXPECT_EQ(r.refund, kYearEndAmountLimit);
}

}  // namespace
}  // namespace rokuvane
