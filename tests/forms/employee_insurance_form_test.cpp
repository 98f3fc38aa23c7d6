#include "forms/employee_insurance_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace rokuvane {
namespace {

// The shipped grades, from the 9月分 2020 premium.
const GradeTable& Grades() {
  static const SocialInsuranceRules rules = ReadSocialInsuranceRules(
      std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / "social_insurance");
  return *rules.GradesFor({2026, 9});
}

EmployeeInsurance Computed() {
  EmployeeInsurance insurance;
  insurance.mode = InsuranceMode::kComputed;
  insurance.health = {{{2025, 9}, 280000}, {{2026, 9}, 300000}};
  insurance.pension = {{{2025, 9}, 280000}};
  return insurance;
}

TEST(EmployeeInsuranceFormTest, TheTabShowsTheNewestMonth) {
  const EmployeeInsuranceTexts texts = InsuranceTextsOf(Computed());
  EXPECT_EQ(texts.mode, InsuranceMode::kComputed);
  EXPECT_EQ(texts.month, "2026/09");
  EXPECT_EQ(texts.health, 300000);
  EXPECT_EQ(texts.pension, 280000);  // in force from 2025/09
  EXPECT_EQ(StandardHistoryLines(Computed()),
            (std::vector<std::string>{"2025/09月分から　健保 280,000　厚年 280,000",
                                      "2026/09月分から　健保 300,000　厚年 －"}));
  // An employee of an older release: typed, insured in both, no month.
  EXPECT_EQ(InsuranceTextsOf(EmployeeInsurance{}), EmployeeInsuranceTexts{});
  EXPECT_TRUE(StandardHistoryLines(EmployeeInsurance{}).empty());
}

TEST(EmployeeInsuranceFormTest, ReadingTheTabBackKeepsEveryOtherMonth) {
  EmployeeInsuranceTexts texts = InsuranceTextsOf(Computed());
  // Unchanged: the settings as they were.
  EXPECT_EQ(ReadInsuranceTexts(Computed(), texts), Computed());

  // A new month: both amounts set from it where they change, the earlier months kept.
  texts.month = "2027/9";
  texts.health = 320000;
  texts.pension = 280000;  // the same as in force: no month of its own
  EmployeeInsurance later = ReadInsuranceTexts(Computed(), texts);
  EXPECT_EQ(later.health, (std::vector<StandardFrom>{
                              {{2025, 9}, 280000}, {{2026, 9}, 300000}, {{2027, 9}, 320000}}));
  EXPECT_EQ(later.pension, Computed().pension);

  // The month of an earlier entry: that entry changes.
  texts.month = "2025/09";
  texts.health = 260000;
  texts.pension = 260000;
  later = ReadInsuranceTexts(Computed(), texts);
  EXPECT_EQ(later.health.front(), (StandardFrom{{2025, 9}, 260000}));
  EXPECT_EQ(later.pension.front(), (StandardFrom{{2025, 9}, 260000}));
  EXPECT_EQ(later.health.back(), (StandardFrom{{2026, 9}, 300000}));

  // 0 takes that month's amount out; the switches are as shown.
  texts.month = "2026/09";
  texts.health = 0;
  texts.pension = 0;
  texts.health_insured = false;
  texts.care_exempt = true;
  texts.mode = InsuranceMode::kTyped;
  later = ReadInsuranceTexts(Computed(), texts);
  EXPECT_EQ(later.health, (std::vector<StandardFrom>{{{2025, 9}, 280000}}));
  EXPECT_FALSE(later.health_insured);
  EXPECT_TRUE(later.care_exempt);
  EXPECT_EQ(later.mode, InsuranceMode::kTyped);

  texts.month = "2026/99";
  EXPECT_THROW(ReadInsuranceTexts(Computed(), texts), std::invalid_argument);
}

TEST(EmployeeInsuranceFormTest, AMonthCanBeTakenOutOfTheList) {
  const EmployeeInsurance without = WithoutStandardMonth(Computed(), {2025, 9});
  EXPECT_EQ(without.health, (std::vector<StandardFrom>{{{2026, 9}, 300000}}));
  EXPECT_TRUE(without.pension.empty());
  EXPECT_EQ(StandardHistoryMonths(Computed()), (std::vector<YearMonth>{{2025, 9}, {2026, 9}}));
}

TEST(EmployeeInsuranceFormTest, TheMonthBox) {
  EXPECT_TRUE(CheckPremiumMonthBox("").result.passed);
  const MonthBoxCheck typed = CheckPremiumMonthBox("2026/9");
  EXPECT_TRUE(typed.result.passed);
  EXPECT_EQ(typed.field_text, "2026/09");
  const MonthBoxCheck bad = CheckPremiumMonthBox("9月");
  EXPECT_FALSE(bad.result.passed);
  EXPECT_EQ(bad.result.message,
            "[ 9月 ] は無効な値です。\r適用開始は「2026/09」のように年/月で入力してください。");
  EXPECT_EQ(bad.result.title, "入力エラー");
  EXPECT_TRUE(bad.result.critical);
}

TEST(EmployeeInsuranceFormTest, StandardAmountsAreThoseOfAGrade) {
  struct Case {
    std::int32_t amount;
    StandardKind kind;
    std::string message;  // empty: passed
  };
  const Case cases[] = {
      {0, StandardKind::kHealth, ""},
      {300000, StandardKind::kHealth, ""},
      {58000, StandardKind::kHealth, ""},
      {1390000, StandardKind::kHealth, ""},
      {88000, StandardKind::kPension, ""},
      {650000, StandardKind::kPension, ""},
      {295000, StandardKind::kHealth,
       "[ 295,000 ] は健康保険の標準報酬月額にありません。\r58,000から1,390,000までの等級の金額を"
       "入力してください。"},
      {58000, StandardKind::kPension,
       "[ 58,000 ] は厚生年金の標準報酬月額にありません。\r88,000から650,000までの等級の金額を"
       "入力してください。"},
      {680000, StandardKind::kPension,
       "[ 680,000 ] は厚生年金の標準報酬月額にありません。\r88,000から650,000までの等級の金額を"
       "入力してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const CheckResult result = CheckStandardAmount(c.amount, c.kind, &Grades());
    EXPECT_EQ(result.passed, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
  // Without grades any amount of the file passes.
  EXPECT_TRUE(CheckStandardAmount(295000, StandardKind::kHealth, nullptr).passed);
  EXPECT_FALSE(CheckStandardAmount(10'000'000, StandardKind::kHealth, nullptr).passed);
}

TEST(EmployeeInsuranceFormTest, TheGradeOfARemuneration) {
  const GradeLookup mid = LookUpGrade(Grades(), 305000);
  EXPECT_EQ(mid.health, 300000);
  EXPECT_EQ(mid.pension, 300000);
  EXPECT_EQ(mid.text, "健保 22等級　厚年 19等級");
  // Below the pension's first grade and above its last.
  const GradeLookup low = LookUpGrade(Grades(), 60000);
  EXPECT_EQ(low.health, 58000);
  EXPECT_EQ(low.pension, 88000);
  EXPECT_EQ(low.text, "健保 1等級　厚年 1等級");
  const GradeLookup high = LookUpGrade(Grades(), 2'000'000);
  EXPECT_EQ(high.health, 1390000);
  EXPECT_EQ(high.pension, 650000);
  EXPECT_EQ(GradeText(&Grades(), 295000, StandardKind::kHealth), "");
  EXPECT_EQ(GradeText(nullptr, 300000, StandardKind::kHealth), "");
}

TEST(EmployeeInsuranceFormTest, WhatTheTabNeedsBeforeItIsRegistered) {
  EmployeeInsuranceTexts texts;
  EXPECT_EQ(InsuranceTabProblemOf(texts).box, InsuranceBox::kNone);  // typed, nothing given
  texts.health = 300000;
  EXPECT_EQ(InsuranceTabProblemOf(texts).box, InsuranceBox::kMonth);  // amounts need their month
  texts = {};
  texts.mode = InsuranceMode::kComputed;
  EXPECT_EQ(InsuranceTabProblemOf(texts).message, kPremiumMonthMissingMessage);
  texts.month = "2026/09";
  EXPECT_EQ(InsuranceTabProblemOf(texts).box, InsuranceBox::kHealth);
  texts.health = 300000;
  EXPECT_EQ(InsuranceTabProblemOf(texts).box, InsuranceBox::kPension);
  EXPECT_EQ(InsuranceTabProblemOf(texts).message, kPensionStandardMissingMessage);
  texts.pension_insured = false;
  EXPECT_EQ(InsuranceTabProblemOf(texts).box, InsuranceBox::kNone);
  // In neither: nothing is needed.
  texts = {};
  texts.mode = InsuranceMode::kComputed;
  texts.health_insured = false;
  texts.pension_insured = false;
  EXPECT_EQ(InsuranceTabProblemOf(texts).box, InsuranceBox::kNone);
}

}  // namespace
}  // namespace rokuvane
