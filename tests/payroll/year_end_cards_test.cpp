#include "payroll/year_end_cards.h"

#include <gtest/gtest.h>

#include <vector>

#include "payroll/year_end_company.h"
#include "support/year_end_fixture.h"

namespace rokuvane {
namespace {

using testing::YearEndFixtureCard;

TEST(YearEndCardsTest, ACardAddsItsTaxablePayItsSocialInsuranceAndItsTax) {
  // Commuting (a non-taxable allowance) and the after-tax deduction stay out; the pre-tax
  // deduction is social insurance.
  const CardYearAmounts amounts = CardYearAmountsOf(YearEndFixtureCard("x", 300000));
  EXPECT_EQ(amounts, (CardYearAmounts{320000, 15000 + 27450 + 1800 + 5000, 7000}));
}

TEST(YearEndCardsTest, TheLastCardPaidGivesTheNameColumnAndLastTax) {
  // Cards come in folder order; the latest pay date decides, whatever its place.
  auto card = [](std::int16_t code, std::int16_t month, const char* name, std::int16_t column) {
    CardRecord c = YearEndFixtureCard(name, 300000, column);
    c.Code = code;
    c.Tuki = month;
    return c;
  };
  const std::vector<PaidCard> paid = {
      {2026, card(2, 12, "鈴木 一郎", 0), {2026, 12, 25}},
      {2026, card(1, 11, "山田 太郎", 1), {2026, 11, 25}},
      {2025, card(1, 12, "山田 旧姓", 0), {2026, 1, 25}},
  };
  CompanyRecord company;
  company.Gen12 = 1;
  const std::vector<EmployeeYearCards> all = SumYearCards(paid, company);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].code, 1);
  EXPECT_EQ(all[0].cards, 2);
  EXPECT_EQ(all[0].figures.pay, 2 * 320000);
  EXPECT_EQ(all[0].name, "山田 太郎");
  EXPECT_EQ(all[0].last_column, 1);
  EXPECT_EQ(all[0].last_data_year, 2026);
  EXPECT_EQ(all[0].last_month, 11);
  EXPECT_EQ(all[0].figures.last_pay_tax, 7000);
  // December's card under Gen12: its tax counts as withheld but not as the last pay's.
  EXPECT_EQ(all[1].code, 2);
  EXPECT_FALSE(all[1].last_pay_tax_computed);
  EXPECT_EQ(all[1].figures.last_pay_tax, 0);
  EXPECT_EQ(all[1].figures.withheld, 7000);
  EXPECT_TRUE(SumYearCards({}, company).empty());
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
