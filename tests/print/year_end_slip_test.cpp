#include "print/year_end_slip.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/year_end_slip_builder.h"

namespace rokuvane {
namespace {

using testing::ExampleA;
using testing::ExampleB;
using testing::YearEndSlipBuilder;

std::vector<std::string> Names(const std::vector<SlipPerson>& people) {
  std::vector<std::string> names;
  for (const SlipPerson& person : people) names.push_back(person.name);
  return names;
}

YearEndInput Input2026(std::int64_t pay, std::int64_t withheld) {
  YearEndInput in;
  in.year = 2026;
  in.pay = pay;
  in.withheld = withheld;
  return in;
}

DependantDeclaration Child(CalendarDate born) { return {born, 0, true, Disability::kNone, false}; }

// Every box of example A: the four figures, each deduction the form names, the premiums behind
// the life deduction, and the people counted by kind.
TEST(SlipFiguresTest, ExampleAFillsEveryBoxItHasAFigureFor) {
  const SlipFigures f = SlipFiguresOf(ExampleA().Build());
  EXPECT_TRUE(f.adjusted);
  EXPECT_EQ(f.pay, 8970000);
  EXPECT_EQ(f.after_adjustment, 6973000);
  EXPECT_EQ(f.deductions_total, 4826102);
  EXPECT_EQ(f.tax, 41400);
  EXPECT_EQ(f.social_insurance, 1386102);
  EXPECT_EQ(f.small_business_part, std::nullopt);
  EXPECT_EQ(f.life, 120000);
  EXPECT_EQ(f.earthquake, 50000);
  EXPECT_EQ(f.housing, 76500);
  EXPECT_EQ(f.housing_possible, std::nullopt) << "the tax took the whole credit";
  EXPECT_EQ(f.spouse_deduction, 380000);
  EXPECT_EQ(f.spouse_income, 500000);
  EXPECT_EQ(f.old_long_term, 14800);
  EXPECT_EQ(f.basic, 620000);
  EXPECT_EQ(f.income_adjustment, 47000);
  EXPECT_EQ(f.specific_relatives, 410000);
  const std::array<std::optional<std::int64_t>, 5> premiums = {80000, 35000, 80000, 30000, 90000};
  EXPECT_EQ(f.premiums, premiums);

  EXPECT_TRUE(f.spouse_present);
  EXPECT_FALSE(f.spouse_elderly);
  EXPECT_EQ(f.specific, 1);
  EXPECT_EQ(f.elderly, 1);
  EXPECT_EQ(f.cohabiting_parents, 1);
  EXPECT_EQ(f.other, 1);
  EXPECT_EQ(f.under16, 0);
  EXPECT_EQ(f.special_disabled, 0);
  EXPECT_EQ(f.other_disabled, 1);
  ASSERT_TRUE(f.spouse.has_value());
  EXPECT_EQ(f.spouse->kana, "ワカバ　ハナコ");
  EXPECT_EQ(Names(f.dependants),
            (std::vector<std::string>{"若葉　一郎", "若葉　次郎", "若葉　トメ"}));
  EXPECT_EQ(f.notes, std::vector<std::string>{"特定親族　若葉　三郎"});
}

TEST(SlipFiguresTest, ExampleBShowsOnlyWhatWasDeclared) {
  const SlipFigures f = SlipFiguresOf(ExampleB().Build());
  EXPECT_EQ(f.tax, 26100);
  EXPECT_EQ(f.life, 71550);
  const std::array<std::optional<std::int64_t>, 5> premiums = {std::nullopt, 50200, std::nullopt,
                                                               56000, std::nullopt};
  EXPECT_EQ(f.premiums, premiums);
  EXPECT_EQ(f.housing, std::nullopt);
  EXPECT_EQ(f.income_adjustment, std::nullopt);
  EXPECT_EQ(f.specific_relatives, std::nullopt);
  EXPECT_EQ(f.basic, 1040000);
  EXPECT_EQ(f.other, 1);
  EXPECT_TRUE(f.notes.empty());
}

// Above the pay adjusted: the pay, the tax withheld and the social insurance from pay, nothing
// the adjustment would have computed, nobody counted.
TEST(SlipFiguresTest, AnEmployeeNotAdjustedShowsPayTaxWithheldAndSocialInsurance) {
  YearEndSlipBuilder builder(Input2026(20000001, 3500000));
  builder.Input().social_insurance = 1000000;
  builder.Input().life.new_general = 80000;
  builder.Spouse({"配偶者", ""}, {{1980, 1, 2}, 0, Disability::kNone})
      .Dependant({"子", ""}, Child({2010, 1, 2}));
  const SlipFigures f = SlipFiguresOf(builder.Build());
  EXPECT_FALSE(f.adjusted);
  EXPECT_EQ(f.pay, 20000001);
  EXPECT_EQ(f.tax, 3500000);
  EXPECT_EQ(f.social_insurance, 1000000);
  EXPECT_EQ(f.after_adjustment, std::nullopt);
  EXPECT_EQ(f.deductions_total, std::nullopt);
  EXPECT_EQ(f.life, std::nullopt);
  EXPECT_EQ(f.premiums[0], std::nullopt);
  EXPECT_FALSE(f.spouse_present);
  EXPECT_EQ(f.other, 0);
  EXPECT_TRUE(f.dependants.empty());
}

// A credit the tax cannot take in full: the box holds what was deducted, 可能額 the credit.
TEST(SlipFiguresTest, ACreditLargerThanTheTaxShowsWhatWasPossible) {
  YearEndSlipBuilder builder(Input2026(3000000, 50000));
  builder.Input().housing_loan_credit = 200000;
  const YearEndSlip slip = builder.Build();
  ASSERT_GT(slip.result.computed_tax, 0);
  ASSERT_LT(slip.result.computed_tax, 200000);
  const SlipFigures f = SlipFiguresOf(slip);
  EXPECT_EQ(f.housing, slip.result.computed_tax);
  EXPECT_EQ(f.housing_possible, 200000);
  EXPECT_EQ(f.tax, 0);
}

// The form has four rows of each list; the rest go into 摘要 with their number.
TEST(SlipFiguresTest, PeoplePastTheFourRowsGoIntoTheNotes) {
  YearEndSlipBuilder builder(Input2026(6000000, 100000));
  for (int i = 1; i <= 6; ++i) {
    builder.Dependant({"扶養" + std::to_string(i), ""}, Child({1990 + i, 5, 5}));
  }
  for (int i = 1; i <= 5; ++i) {
    builder.Dependant({"年少" + std::to_string(i), ""}, Child({2012 + i, 5, 5}));
  }
  // Not a dependant: above the income limit, neither listed nor counted.
  builder.Dependant({"所得超過", ""}, {{1990, 1, 1}, 2000000, true, Disability::kGeneral, false});
  const SlipFigures f = SlipFiguresOf(builder.Build());
  EXPECT_EQ(f.other, 6);
  EXPECT_EQ(f.under16, 5);
  EXPECT_EQ(f.other_disabled, 0);
  EXPECT_EQ(f.dependants.size(), 6u);
  EXPECT_EQ(f.under16s.size(), 5u);
  EXPECT_EQ(f.notes,
            (std::vector<std::string>{"控除対象扶養親族(5)　扶養5", "控除対象扶養親族(6)　扶養6",
                                      "16歳未満の扶養親族(5)　年少5"}));
}

TEST(SlipFiguresTest, TheSpouseBoxesFollowTheKindOfDeduction) {
  struct Case {
    const char* what;
    std::int64_t pay;
    SpouseDeclaration spouse;
    bool present, elderly, named;
    std::optional<std::int64_t> deduction;
    int special_disabled, living_together;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"配偶者控除",
       5000000,
       {{1980, 1, 2}, 0, Disability::kNone},
       true,
       false,
       true,
       380000,
       0,
       0,
       {}},
      {"老人控除対象配偶者",
       5000000,
       {{1950, 1, 2}, 0, Disability::kNone},
       true,
       true,
       true,
       480000,
       0,
       0,
       {}},
      {"配偶者特別控除: no 有 mark",
       5000000,
       {{1980, 1, 2}, 1000000, Disability::kNone},
       false,
       false,
       true,
       360000,
       0,
       0,
       {}},
      {"an employee above every column: only the disability, in the notes",
       13000000,
       {{1980, 1, 2}, 0, Disability::kSpecialLivingTogether},
       false,
       false,
       false,
       std::nullopt,
       1,
       1,
       {"同一生計配偶者　配偶者"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YearEndSlipBuilder builder(Input2026(c.pay, 100000));
    builder.Spouse({"配偶者", "ハイグウシャ"}, c.spouse);
    const SlipFigures f = SlipFiguresOf(builder.Build());
    EXPECT_EQ(f.spouse_present, c.present);
    EXPECT_EQ(f.spouse_elderly, c.elderly);
    EXPECT_EQ(f.spouse.has_value(), c.named);
    EXPECT_EQ(f.spouse_income.has_value(), c.named);
    EXPECT_EQ(f.spouse_deduction, c.deduction);
    EXPECT_EQ(f.special_disabled, c.special_disabled);
    EXPECT_EQ(f.special_living_together, c.living_together);
    EXPECT_EQ(f.notes, c.notes);
  }
}

TEST(SlipFiguresTest, TheEmployeesOwnMarksAreThoseDeducted) {
  YearEndSlipBuilder builder(Input2026(3000000, 50000));
  builder.Input().self = {Disability::kSpecial, true, false, true};
  SlipFigures f = SlipFiguresOf(builder.Build());
  EXPECT_TRUE(f.self_special_disabled);
  EXPECT_FALSE(f.self_other_disabled);
  EXPECT_TRUE(f.widow);
  EXPECT_FALSE(f.single_parent);
  EXPECT_FALSE(f.working_student) << "勤労学生 above its income limit is not deducted";
  EXPECT_EQ(f.special_disabled, 0) << "the employee is not among the people counted";

  builder.Input().pay = 1000000;
  builder.Input().self = {Disability::kGeneral, false, true, true};
  f = SlipFiguresOf(builder.Build());
  EXPECT_TRUE(f.self_other_disabled);
  EXPECT_TRUE(f.single_parent);
  EXPECT_TRUE(f.working_student);
}

// Names given for fewer people than were declared: the rest are listed without a name.
TEST(SlipFiguresTest, APersonWithoutANameIsListedBlank) {
  YearEndSlip slip = YearEndSlipBuilder(Input2026(5000000, 100000))
                         .Dependant({"長男", ""}, Child({2000, 1, 2}))
                         .Dependant({"長女", ""}, Child({2001, 1, 2}))
                         .Build();
  slip.dependants.resize(1);
  const SlipFigures f = SlipFiguresOf(slip);
  EXPECT_EQ(Names(f.dependants), (std::vector<std::string>{"長男", ""}));
}

// A company's employee: the figures of the adjustment, the names of the declaration, the
// details of the employee-details file.
TEST(CompanySlipTest, TheAdjustmentTheDeclarationAndTheDetailsMakeTheSlip) {
  EmployeeDeclaration declaration;
  declaration.dependants_form_filed = true;
  declaration.spouse = DeclaredSpouse{"若葉　花子", "ワカバ　ハナコ", {{1980, 5, 1}, 0, {}}};
  declaration.dependants = {{"若葉　一郎", "ワカバ　イチロウ", Child({2009, 4, 1})}};
  declaration.specific_relatives = {{"若葉　三郎", "ワカバ　サブロウ", {{2005, 9, 9}, 1000000}}};
  declaration.outside = {
      {OutsidePayKind::kPreviousEmployer, "株式会社あおば", 1200000, 180000, 30000,
       CalendarDate{2026, 3, 31}},
      {OutsidePayKind::kBonus, "", 500000, 70000, 20000, std::nullopt},
  };
  EmployeeYearEnd adjustment;
  adjustment.code = 7;
  adjustment.name = "若葉　太郎  ";
  adjustment.input = YearEndInputOf(2026, {4000000, 600000, 90000, 0}, declaration);
  adjustment.result = ComputeYearEnd(testing::ShippedYearEndRules(), adjustment.input);
  EmployeeDetail detail{"ﾜｶﾊﾞ ﾀﾛｳ", CalendarDate{1978, 11, 20}, "青葉県みどり市若葉町1-2-3",
                        CalendarDate{2026, 12, 31}};

  const YearEndSlip slip = CompanySlipOf(adjustment, declaration, detail, "青葉県みどり市");
  EXPECT_EQ(slip.code, 7);
  EXPECT_EQ(slip.name, "若葉　太郎");
  EXPECT_EQ(slip.kana, "ﾜｶﾊﾞ ﾀﾛｳ");
  EXPECT_EQ(slip.address, "青葉県みどり市若葉町1-2-3");
  EXPECT_EQ(slip.municipality, "青葉県みどり市");
  EXPECT_EQ(slip.born, (CalendarDate{1978, 11, 20}));
  EXPECT_EQ(slip.left, (CalendarDate{2026, 12, 31}));
  EXPECT_FALSE(slip.marks.otsu);
  EXPECT_EQ(slip.payment_kind, kBonusPayKind);
  EXPECT_EQ(slip.spouse.kana, "ワカバ　ハナコ");
  EXPECT_EQ(Names(slip.dependants), std::vector<std::string>{"若葉　一郎"});
  EXPECT_EQ(Names(slip.specific_relatives), std::vector<std::string>{"若葉　三郎"});
  EXPECT_EQ(slip.notes,
            std::vector<std::string>{"前職分　株式会社あおば　支払金額1,200,000円　社会保険料"
                                     "180,000円　源泉徴収税額30,000円　令和8年3月31日退職"});
  // The figures are the adjustment's, the previous employer's pay and the bonus included.
  const SlipFigures f = SlipFiguresOf(slip);
  EXPECT_EQ(f.pay, 5700000);
  EXPECT_EQ(f.notes.front(), slip.notes.front());
  EXPECT_EQ(f.notes.back(), "特定親族　若葉　三郎");

  // 乙欄, without a declaration, and a leaving date of another year: no names, no 退職.
  adjustment.result.adjusted = false;
  adjustment.result.reason = NotAdjustedReason::kOtsuColumn;
  detail.left = CalendarDate{2027, 1, 10};
  const YearEndSlip otsu = CompanySlipOf(adjustment, std::nullopt, detail, "");
  EXPECT_TRUE(otsu.marks.otsu);
  EXPECT_FALSE(otsu.left.has_value());
  EXPECT_EQ(otsu.payment_kind, kMonthlyPayKind);
  EXPECT_TRUE(otsu.dependants.empty());
  EXPECT_TRUE(otsu.notes.empty());
}

TEST(SlipPayerTest, TheSettingsNameThePayerAndTheMasterFillsTheName) {
  CompanyRecord company;
  company.Sya = "みどり食品株式会社  ";
  company.Tan = "総務部　山本";
  CompanySettings settings;
  settings.Set(kPayerAddressSetting, "青葉県みどり市本町1-1");
  settings.Set(kPayerTelephoneSetting, "0120-000-123");
  SlipPayer payer = PayerOf(settings, company);
  EXPECT_EQ(payer.address, "青葉県みどり市本町1-1");
  EXPECT_EQ(payer.name, "みどり食品株式会社");
  EXPECT_EQ(payer.telephone, "0120-000-123");
  EXPECT_EQ(payer.contact, "総務部　山本");

  settings.Set(kPayerNameSetting, "みどり食品株式会社　本店");
  EXPECT_EQ(PayerOf(settings, company).name, "みどり食品株式会社　本店");
  const SlipPayer none = PayerOf(CompanySettings{}, CompanyRecord{});
  EXPECT_EQ(none.address, "");
  EXPECT_EQ(none.name, "");
}

}  // namespace
}  // namespace rokuvane
