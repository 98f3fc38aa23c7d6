// The month computation of a card whose health insurance and pension are computed from the
// 標準報酬月額 (payroll/social_insurance.h through ComputeMonth).
#include <gtest/gtest.h>

#include <filesystem>

#include "cards/card_creation.h"
#include "cards/insurance_basis.h"
#include "payroll/monthly.h"
#include "payroll/pay_amounts.h"
#include "store/card_insurance.h"
#include "support/card_builder.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;

constexpr int kYear = 2026;

// Kept for the whole run, since both the rates and the age limits of the masters are taken from
// it.
const SocialInsuranceRules& Shipped() {
  static const SocialInsuranceRules rules = ReadSocialInsuranceRules(
      std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kSocialInsuranceFolderName);
  return rules;
}

// Pay day is the 25th: of the card's month with kyu_siha 0, of the month after with 1. That shifts
// the premium month as well.
CompanyRecord Company(int kyu_siha) {
  CompanyRecord company;
  company.GinFuriHi = 25;
  company.KyuSiha = static_cast<std::int16_t>(kyu_siha);
  company.CoGenHyou = kTaxMethodFormula;
  return company;
}

// Everything ComputeMonth needs for a computed card. The figures expected below hold for this
// prefecture; a test takes one value away to see what happens without it.
MonthRates Rates() {
  MonthRates rates;
  rates.rate_periods = DefaultRatePeriods();
  rates.share_rounding = ShareRounding::kLegal;
  rates.social_insurance = Shipped();
  rates.insurance.prefecture = 13;
  return rates;
}

// By default the employee is in the mid-thirties in 2026, too young for a care part. Both standard
// amounts are 300,000 from September 2025.
InsuranceMasters Masters(PremiumCollection collection = PremiumCollection::kNextMonth,
                         CalendarDate born = {1991, 7, 10}) {
  InsuranceMasters masters;
  masters.employee.mode = InsuranceMode::kComputed;
  masters.employee.health = {{{2025, 9}, 300000}};
  masters.employee.pension = {{{2025, 9}, 300000}};
  masters.born = born;
  masters.collection = collection;
  masters.ages = Shipped().ages;
  return masters;
}

// A fixed wage of 300,000 with the typed amounts of an older master on it.
CardRecord Card(int month, const InsuranceMasters& masters, const CompanyRecord& company) {
  CardRecord card = CardBuilder().PayClass(0).Build();
  card.Tuki = static_cast<std::int16_t>(month);
  card.Kyu[0] = 300000;
  // These two amounts equal none of the computed premiums, so a result shows at once whether it
  // was computed or left alone.
  card.KenG = 11111;
  card.NenG = 22222;
  // The snapshot is given a year but no month, so it can only take the month from the card: Tuki
  // has to be set first.
  TakeInsuranceSnapshot(card, masters, company, kYear);
  return card;
}

TEST(MonthInsuranceTest, AComputedCardDeductsTheWorkedFigures) {
  const CompanyRecord company = Company(0);
  // Paid in May for April's premium (翌月徴収): 15,120 with 345 of 支援金, 27,450.
  CardRecord card = Card(5, Masters(), company);
  const MonthResult result = ComputeMonth(card, company, kYear, 5, Rates());
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.insurance_problem, std::nullopt);
  // 300,000 × 10.08 % / 2 = 15,120. The 345 is contained in it: March's 14,775 plus 345.
  EXPECT_EQ(card.KenG, 15120);
  EXPECT_EQ(card.NenG, 27450);
  ASSERT_TRUE(CardInsuranceOf(card).has_value());
  EXPECT_EQ(CardInsuranceOf(card)->support_part, 345);
  EXPECT_EQ(CardInsuranceOf(card)->care_part, 0);
  // The deduction before tax takes them as it takes typed amounts.
  const CardPayAmounts amounts = CardPayAmountsOf(card);
  EXPECT_EQ(amounts.TaxableAmount, 300000 - 15120 - 27450 - card.KoyoG);

  // Age 45: 介護 included.
  CardRecord older = Card(5, Masters(PremiumCollection::kNextMonth, {1981, 7, 10}), company);
  ASSERT_TRUE(ComputeMonth(older, company, kYear, 5, Rates()).ok());
  // The care part is inside KenG too: 15,120 + 2,430.
  EXPECT_EQ(older.KenG, 17550);
  EXPECT_EQ(CardInsuranceOf(older)->care_part, 2430);
}

// The pay month is the card month plus KyuSiha, and the premium month is the one before it under
// kNextMonth or the same one under kSameMonth. So the February card with KyuSiha 1 and kNextMonth
// is paid in March for February, 14,865, and the March card with KyuSiha 1 and kSameMonth is paid
// in April for April, 15,120.
TEST(MonthInsuranceTest, TheRatesSwitchInMarchAndAprilByCollectionAndPayMonth) {
  // 300,000 in 東京: 2月分 14,865 (9.91 %), 3月分 14,775 (9.85 %), 4月分 15,120 (with 支援金).
  const struct {
    PremiumCollection collection;
    int kyu_siha;
    int month;
    std::int32_t health;
  } kCases[] = {
      {PremiumCollection::kNextMonth, 0, 3, 14865}, {PremiumCollection::kNextMonth, 0, 4, 14775},
      {PremiumCollection::kNextMonth, 0, 5, 15120}, {PremiumCollection::kNextMonth, 1, 2, 14865},
      {PremiumCollection::kNextMonth, 1, 3, 14775}, {PremiumCollection::kNextMonth, 1, 4, 15120},
      {PremiumCollection::kSameMonth, 0, 2, 14865}, {PremiumCollection::kSameMonth, 0, 3, 14775},
      {PremiumCollection::kSameMonth, 0, 4, 15120}, {PremiumCollection::kSameMonth, 1, 1, 14865},
      {PremiumCollection::kSameMonth, 1, 2, 14775}, {PremiumCollection::kSameMonth, 1, 3, 15120},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "collection " << static_cast<int>(c.collection)
                                      << " KyuSiha " << c.kyu_siha << " month " << c.month);
    // The same company goes to the snapshot and to the computation, so that both work from one pay
    // month.
    const CompanyRecord company = Company(c.kyu_siha);
    CardRecord card = Card(c.month, Masters(c.collection), company);
    ASSERT_TRUE(ComputeMonth(card, company, kYear, c.month, Rates()).ok());
    EXPECT_EQ(card.KenG, c.health);
    EXPECT_EQ(card.NenG, 27450);
  }
}

TEST(MonthInsuranceTest, ATypedCardKeepsItsAmounts) {
  const CompanyRecord company = Company(0);
  InsuranceMasters typed = Masters();
  // The standard amounts stay in the masters, so the mode alone keeps the card from being
  // computed.
  typed.employee.mode = InsuranceMode::kTyped;
  CardRecord card = Card(5, typed, company);
  EXPECT_EQ(CardInsuranceOf(card), std::nullopt);
  const CardRecord before = card;
  ASSERT_TRUE(ComputeMonth(card, company, kYear, 5, Rates()).ok());
  EXPECT_EQ(card.KenG, 11111);
  EXPECT_EQ(card.NenG, 22222);
  // A typed card gets nothing written into its spare bytes.
  EXPECT_EQ(card.Spare2, before.Spare2);
}

TEST(MonthInsuranceTest, WithoutRatesTheCardKeepsItsAmountsAndSaysWhy) {
  const CompanyRecord company = Company(0);
  CardRecord card = Card(5, Masters(), company);
  MonthRates rates = Rates();
  rates.insurance.prefecture.reset();
  const MonthResult result = ComputeMonth(card, company, kYear, 5, rates);
  // Missing rates are no failure of the month: the result is ok and carries the reason, unlike a
  // bad day line, which stops the whole computation.
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.insurance_problem,
            "会社マスターに都道府県がないため、協会けんぽの健康保険料率が決まりません。"
            "健康保険料と厚生年金保険料は計算しませんでした。");
  EXPECT_EQ(card.KenG, 11111);
  EXPECT_EQ(card.NenG, 22222);
  EXPECT_EQ(card.KihonG, 300000);  // the rest is computed
}

TEST(MonthInsuranceTest, ARecomputeGivesTheSameUnlessTheMasterIsTakenAgain) {
  const CompanyRecord company = Company(0);
  CardRecord card = Card(5, Masters(), company);
  ASSERT_TRUE(ComputeMonth(card, company, kYear, 5, Rates()).ok());
  const CardRecord first = card;
  InsuranceMasters changed = Masters();
  // The new standard amount exists only in the masters. The next ComputeMonth works from the
  // snapshot on the card, so the result stays equal to the first.
  changed.employee.health.push_back({{2026, 4}, 320000});
  ASSERT_TRUE(ComputeMonth(card, company, kYear, 5, Rates()).ok());
  EXPECT_EQ(card, first);
  // The snapshot taken again: 320,000 × 10.08 % / 2 = 16,128.
  TakeInsuranceSnapshot(card, changed, company, kYear);
  ASSERT_TRUE(ComputeMonth(card, company, kYear, 5, Rates()).ok());
  EXPECT_EQ(card.KenG, 16128);
  // Only the health amount was raised, so the pension stays at 300,000 × 9.15 %.
  EXPECT_EQ(card.NenG, 27450);
  // Taken again unchanged, the parts of the last computation stay.
  const CardRecord computed = card;
  TakeInsuranceSnapshot(card, changed, company, kYear);
  // The whole record is compared, so a repeated snapshot that dropped the computed parts would
  // show here.
  EXPECT_EQ(card, computed);
}

TEST(MonthInsuranceTest, ABadLineLeavesTheInsuranceAsItWas) {
  const CompanyRecord company = Company(0);
  // Leaving at the minute of arrival makes the day line inconsistent for an hourly card, so
  // ComputeMonth reports it.
  CardRecord card = CardBuilder()
                        .PayClass(2)
                        .Bands({"24:00"})
                        .Standard("09:00", "17:00")
                        .Day(0, 1, "09:00", "09:00")
                        .Build();
  card.Tuki = 5;
  card.Kyu[0] = 1000;
  card.KenG = 11111;
  // The card does carry a basis for computing premiums; what keeps KenG at 11,111 is the bad line,
  // not a missing snapshot.
  TakeInsuranceSnapshot(card, Masters(), company, kYear);
  const CardRecord before = card;
  const MonthResult result = ComputeMonth(card, company, kYear, 5, Rates());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(card, before);
}

TEST(MonthInsuranceTest, AComputedCardWithoutWorkIsBlankWhateverItsInsurance) {
  const CompanyRecord company = Company(0);
  CardRecord stored = CardBuilder().PayClass(2).Build();
  stored.Tuki = 5;
  CardRecord rebuilt = stored;
  rebuilt.KenG = 11111;
  stored.KenG = 15120;  // computed, where the rebuilt card holds the master's amount
  // Without a snapshot a KenG that differs from the rebuilt card's counts as entered by hand, and
  // the card must be kept.
  EXPECT_FALSE(CardIsBlank(stored, rebuilt));
  TakeInsuranceSnapshot(stored, Masters(), company, kYear);
  // With a snapshot the same difference no longer counts, because the premium is a computed result
  // that rebuilding does not lose.
  EXPECT_TRUE(CardIsBlank(stored, rebuilt));
}

TEST(CardCreationInsuranceTest, ANewCardTakesTheSnapshotAndARefreshTakesItAgain) {
  const CompanyRecord company = Company(1);
  EmployeeRecord employee;
  employee.Code = 3;
  employee.KenG = 11111;
  employee.NenG = 22222;
  const InsuranceMasters masters = Masters();
  // The masters are an optional last argument. The April card is paid in May by this company, and
  // collection in the next month makes April the premium month.
  CardRecord card = CreateCard(employee, 1, company, 4, kYear, &masters);
  ASSERT_TRUE(CardInsuranceOf(card).has_value());
  EXPECT_EQ(CardInsuranceOf(card)->premium_month, (YearMonth{2026, 4}));  // paid in May
  EXPECT_EQ(CardInsuranceOf(card)->health_standard, 300000);
  // Without the masters a new card has none, and a refresh keeps what the card has.
  EXPECT_EQ(CardInsuranceOf(CreateCard(employee, 1, company, 4, kYear)), std::nullopt);
  // No source is passed, so the refresh has nothing to take a new snapshot from and leaves the old
  // one.
  RefreshSnapshot(card, employee, 1, kYear);
  EXPECT_TRUE(CardInsuranceOf(card).has_value());
  InsuranceMasters typed = masters;
  typed.employee.mode = InsuranceMode::kTyped;
  const InsuranceSnapshotSource source{typed, company};
  // With a source the snapshot is taken again, and a typed mode removes it. A card can thus go
  // back from computed to typed, with the employee's own KenG on it.
  RefreshSnapshot(card, employee, 1, kYear, &source);
  EXPECT_EQ(CardInsuranceOf(card), std::nullopt);
  EXPECT_EQ(card.KenG, 11111);
}

}  // namespace
}  // namespace rokuvane
