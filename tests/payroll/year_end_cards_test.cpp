#include "payroll/year_end_cards.h"

#include <gtest/gtest.h>

#include <vector>

#include "payroll/year_end_company.h"
#include "payroll/year_end_rules.h"
#include "store/employee_details.h"
#include "support/temp_dir.h"
#include "support/year_end_fixture.h"

namespace rokuvane {
namespace {

using testing::TempDir;
using testing::WriteYearEndFixture;
using testing::YearEndFixtureCard;
using testing::YearEndFixtureCompany;

const EmployeeYearCards* Find(const std::vector<EmployeeYearCards>& all, std::int16_t code) {
  for (const EmployeeYearCards& e : all) {
    if (e.code == code) return &e;
  }
  return nullptr;
}

TEST(YearEndCardsTest, ACardAddsItsTaxablePayItsSocialInsuranceAndItsTax) {
  // Commuting (a non-taxable allowance) and the after-tax deduction stay out; the pre-tax
  // deduction is social insurance.
  const CardYearAmounts amounts = CardYearAmountsOf(YearEndFixtureCard("x", 300000));
  EXPECT_EQ(amounts, (CardYearAmounts{320000, 15000 + 27450 + 1800 + 5000, 7000}));
}

TEST(YearEndCardsTest, PaidInTheMonthAfterTheYearRunsFromLastDecembersCard) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  const std::vector<EmployeeYearCards> all = YearCardsOf(dir.path(), 2026, YearEndFixtureCompany());
  ASSERT_EQ(all.size(), 5u);
  const EmployeeYearCards* yamada = Find(all, 1);
  ASSERT_NE(yamada, nullptr);
  EXPECT_EQ(yamada->cards, 12);  // 2025-12 and 2026-01 … 2026-11
  EXPECT_EQ(yamada->figures.pay, 12 * 320000);
  EXPECT_EQ(yamada->figures.social_insurance, 12 * 49250);
  EXPECT_EQ(yamada->figures.withheld, 12 * 7000);
  EXPECT_EQ(yamada->last_data_year, 2026);
  EXPECT_EQ(yamada->last_month, 11);
  EXPECT_EQ(yamada->last_pay_date, (CalendarDate{2026, 12, 25}));
  EXPECT_TRUE(yamada->last_pay_tax_computed);
  EXPECT_EQ(yamada->figures.last_pay_tax, 7000);
  EXPECT_EQ(yamada->name, "山田 太郎");
  EXPECT_EQ(Find(all, 2)->last_column, 1);

  // 2025 has only the card of 2025-11, paid in December 2025.
  const std::vector<EmployeeYearCards> before =
      YearCardsOf(dir.path(), 2025, YearEndFixtureCompany());
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].cards, 1);
  EXPECT_EQ(before[0].figures.pay, 999999 + 20000);
  // December 2026's card is 2027's.
  const std::vector<EmployeeYearCards> after =
      YearCardsOf(dir.path(), 2027, YearEndFixtureCompany());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].last_pay_date, (CalendarDate{2027, 1, 25}));
}

TEST(YearEndCardsTest, PaidInTheCardMonthTheYearIsTheFolder) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  CompanyRecord company = YearEndFixtureCompany();
  company.KyuSiha = 0;
  const EmployeeYearCards yamada = *Find(YearCardsOf(dir.path(), 2026, company), 1);
  EXPECT_EQ(yamada.cards, 12);  // 2026-01 … 2026-12
  EXPECT_EQ(yamada.figures.pay, 11 * 320000 + 999999 + 20000);
  EXPECT_EQ(yamada.last_pay_date, (CalendarDate{2026, 12, 25}));
  EXPECT_EQ(yamada.figures.last_pay_tax, 7000);
  // "12月は源泉所得税を計算しない": December's tax was not computed.
  company.Gen12 = 1;
  const EmployeeYearCards without = *Find(YearCardsOf(dir.path(), 2026, company), 1);
  EXPECT_FALSE(without.last_pay_tax_computed);
  EXPECT_EQ(without.figures.last_pay_tax, 0);
  EXPECT_EQ(without.figures.withheld, 12 * 7000);
}

TEST(YearEndCardsTest, TaxComputedUnlessNoWithholdingOrDecemberUnderGen12) {
  CompanyRecord company;
  EXPECT_TRUE(CardTaxComputed(12, 0, company));
  EXPECT_TRUE(CardTaxComputed(12, 1, company));
  EXPECT_FALSE(CardTaxComputed(5, 2, company));
  company.Gen12 = 1;
  EXPECT_FALSE(CardTaxComputed(12, 0, company));
  EXPECT_TRUE(CardTaxComputed(11, 0, company));
}

TEST(YearEndCardsTest, NoFolderNoCards) {
  TempDir dir;
  EXPECT_TRUE(YearCardsOf(dir.path(), 2026, YearEndFixtureCompany()).empty());
}

struct ReasonCase {
  const char* what;
  std::int16_t column;
  bool declared;
  bool filed;
  std::optional<CalendarDate> left;
  CalendarDate last_pay;
  NotAdjustedReason reason;
};

TEST(YearEndCompanyTest, WhoIsNotAdjustedAndWhy) {
  const ReasonCase cases[] = {
      {"甲欄, filed", 0, true, true, std::nullopt, {2026, 12, 25}, NotAdjustedReason::kNone},
      {"乙欄", 1, true, true, std::nullopt, {2026, 12, 25}, NotAdjustedReason::kOtsuColumn},
      {"しない", 2, true, true, std::nullopt, {2026, 12, 25}, NotAdjustedReason::kNoWithholding},
      {"no section", 0, false, false, std::nullopt, {2026, 12, 25}, NotAdjustedReason::kNotFiled},
      {"not filed", 0, true, false, std::nullopt, {2026, 12, 25}, NotAdjustedReason::kNotFiled},
      {"left in June",
       0,
       true,
       true,
       CalendarDate{2026, 6, 30},
       {2026, 6, 25},
       NotAdjustedReason::kLeftInTheYear},
      {"left after December's pay",
       0,
       true,
       true,
       CalendarDate{2026, 12, 28},
       {2026, 12, 25},
       NotAdjustedReason::kNone},
      {"left before December's pay",
       0,
       true,
       true,
       CalendarDate{2026, 12, 20},
       {2026, 12, 25},
       NotAdjustedReason::kLeftInTheYear},
      {"left on 31 December",
       0,
       true,
       true,
       CalendarDate{2026, 12, 31},
       {2026, 11, 25},
       NotAdjustedReason::kNone},
      {"left the year before",
       0,
       true,
       true,
       CalendarDate{2025, 12, 31},
       {2026, 1, 25},
       NotAdjustedReason::kLeftInTheYear},
      {"left next year",
       0,
       true,
       true,
       CalendarDate{2027, 3, 31},
       {2026, 12, 25},
       NotAdjustedReason::kNone},
  };
  for (const ReasonCase& c : cases) {
    YearEndEmployee e;
    e.code = 1;
    e.cards = EmployeeYearCards{};
    e.cards->last_column = c.column;
    e.cards->last_pay_date = c.last_pay;
    if (c.declared) {
      e.declaration = EmployeeDeclaration{};
      e.declaration->dependants_form_filed = c.filed;
    }
    e.left = c.left;
    EXPECT_EQ(ReasonNotToAdjust(e, 2026), c.reason) << c.what;
  }
}

TEST(YearEndCompanyTest, TheReasonsAreSaid) {
  const std::pair<NotAdjustedReason, const char*> texts[] = {
      {NotAdjustedReason::kOtsuColumn, "乙欄の従業員のため、年末調整をしません。"},
      {NotAdjustedReason::kNoWithholding, "源泉徴収をしない従業員のため、年末調整をしません。"},
      {NotAdjustedReason::kNotFiled, "扶養控除等申告書の提出がないため、年末調整をしません。"},
      {NotAdjustedReason::kLeftInTheYear, "年の中途で退職したため、年末調整をしません。"},
  };
  for (const auto& [reason, text] : texts) {
    YearEndResult result;
    result.reason = reason;
    EXPECT_EQ(NotAdjustedText(result), text);
  }
}

}  // namespace
}  // namespace rokuvane
