#include "payroll/social_insurance.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rokuvane {
namespace {

const SocialInsuranceRules& Shipped() {
  static const SocialInsuranceRules rules = ReadSocialInsuranceRules(
      std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kSocialInsuranceFolderName);
  return rules;
}

InsuranceSettings Tokyo() {
  InsuranceSettings company;
  company.prefecture = 13;
  return company;
}

PremiumRates RatesOf(const InsuranceSettings& company, const YearMonth& month) {
  std::string problem;
  const std::optional<PremiumRates> rates = PremiumRatesFor(Shipped(), company, month, &problem);
  EXPECT_TRUE(rates.has_value()) << problem;
  return rates.value_or(PremiumRates{});
}

InsuranceShares SharesOf(std::int32_t health, std::int32_t pension, bool care,
                         const YearMonth& month, ShareRounding rounding = ShareRounding::kLegal,
                         const InsuranceSettings& company = Tokyo()) {
  return ComputeInsuranceShares(InsuranceBasis{month, health, pension, care},
                                RatesOf(company, month), rounding);
}

// 東京, the rates from 3月分 2026, 翌月徴収: the figures the ministry's tables give.
TEST(InsuranceSharesTest, TheWorkedFiguresOfTokyo2026) {
  // Paid in April (3月分): no 支援金 yet.
  EXPECT_EQ(SharesOf(300000, 300000, false, {2026, 3}), (InsuranceShares{14775, 0, 0, 27450}));
  // Paid in May (4月分): the 支援金 from here.
  EXPECT_EQ(SharesOf(300000, 300000, false, {2026, 4}), (InsuranceShares{15120, 0, 345, 27450}));
  // Age 45, paid in May: 介護 included.
  EXPECT_EQ(SharesOf(300000, 300000, true, {2026, 4}), (InsuranceShares{17550, 2430, 345, 27450}));
  // Grade 1 (58,000) and the pension's grade 1 (88,000): 5,846.4 / 2 = 2,923.2.
  EXPECT_EQ(SharesOf(58000, 88000, false, {2026, 4}), (InsuranceShares{2923, 0, 67, 8052}));
  // Without the 支援金: 5,713 / 2 = 2,856.5; 50 sen exactly is dropped by the legal rule.
  EXPECT_EQ(SharesOf(58000, 88000, false, {2026, 3}).health, 2856);
  EXPECT_EQ(SharesOf(58000, 88000, false, {2026, 3}, ShareRounding::kTruncate).health, 2856);
}

TEST(InsuranceSharesTest, RoundsOnceByTheCompanysRule) {
  // 98,000 × 11.70 % / 2 = 5,733.0; × 0.23 % / 2 = 112.7 → 113 (legal), 112 (truncated);
  // × 1.62 % / 2 = 793.8 → 794 / 793.
  EXPECT_EQ(SharesOf(98000, 98000, true, {2026, 4}),
            (InsuranceShares{5733, 794, 113, 8967}));  // pension 8,967.0
  EXPECT_EQ(SharesOf(98000, 98000, true, {2026, 4}, ShareRounding::kTruncate),
            (InsuranceShares{5733, 793, 112, 8967}));
  // 104,000 × 10.08 % / 2 = 5,241.6: up by the legal rule, down truncated.
  EXPECT_EQ(SharesOf(104000, 104000, false, {2026, 4}).health, 5242);
  EXPECT_EQ(SharesOf(104000, 104000, false, {2026, 4}, ShareRounding::kTruncate).health, 5241);
}

TEST(InsuranceSharesTest, NothingWithoutAStandard) {
  EXPECT_EQ(SharesOf(0, 300000, true, {2026, 4}), (InsuranceShares{0, 0, 0, 27450}));
  EXPECT_EQ(SharesOf(300000, 0, false, {2026, 4}), (InsuranceShares{15120, 0, 345, 0}));
}

TEST(InsuranceSharesTest, TheRatesSwitchWithThePremiumMonth) {
  // 大阪府: 10.24 % in 2025-03..2026-02, 10.13 % from 2026-03.
  InsuranceSettings osaka;
  osaka.prefecture = 27;
  EXPECT_EQ(RatesOf(osaka, {2026, 2}).health, 10240);
  EXPECT_EQ(RatesOf(osaka, {2026, 3}).health, 10130);
  EXPECT_EQ(RatesOf(osaka, {2026, 3}).support, 0);
  EXPECT_EQ(RatesOf(osaka, {2026, 4}).support, 230);
  EXPECT_EQ(RatesOf(osaka, {2026, 2}).care, 1590);
  EXPECT_EQ(RatesOf(osaka, {2026, 3}).care, 1620);
}

TEST(InsuranceSharesTest, AUnionCompanyTakesItsOwnRatesAndShare) {
  InsuranceSettings company;
  company.insurer = HealthInsurer::kUnion;
  company.union_rates = {{{2025, 4}, 9000, 1500, 0, 50000}, {{2026, 4}, 9000, 1500, 200, 45000}};
  const PremiumRates march = RatesOf(company, {2026, 3});
  EXPECT_EQ(march, (PremiumRates{9000, 1500, 0, 18300, 50000}));
  // 300,000 × 10.5 % / 2 = 15,750.
  EXPECT_EQ(SharesOf(300000, 300000, true, {2026, 3}, ShareRounding::kLegal, company),
            (InsuranceShares{15750, 2250, 0, 27450}));
  // 45 % of 300,000 × 10.7 % = 14,445; 介護 2,025; 支援金 270; the pension stays half.
  EXPECT_EQ(SharesOf(300000, 300000, true, {2026, 4}, ShareRounding::kLegal, company),
            (InsuranceShares{14445, 2025, 270, 27450}));
  std::string problem;
  EXPECT_EQ(PremiumRatesFor(Shipped(), company, {2025, 3}, &problem), std::nullopt);
  EXPECT_EQ(problem, "健康保険組合の2025年3月分の保険料率が会社マスターにありません。");
}

TEST(InsuranceSharesTest, MissingRatesAreSaid) {
  std::string problem;
  EXPECT_EQ(PremiumRatesFor(Shipped(), InsuranceSettings{}, {2026, 4}, &problem), std::nullopt);
  EXPECT_EQ(problem, "会社マスターに都道府県がないため、協会けんぽの健康保険料率が決まりません。");
  EXPECT_EQ(PremiumRatesFor(Shipped(), Tokyo(), {2024, 2}, &problem), std::nullopt);
  EXPECT_EQ(problem, "2024年2月分の協会けんぽの健康保険料率がありません。");
  EXPECT_EQ(PremiumRatesFor(Shipped(), Tokyo(), {2006, 8}, &problem), std::nullopt);
  EXPECT_EQ(problem, "2006年8月分の厚生年金保険料率がありません。");
}

TEST(InsuranceSharesTest, APremiumMonthPastTheKnownRatesIsSaid) {
  EXPECT_EQ(SocialInsuranceRatesWarning(Shipped(), Tokyo(), {2027, 2}), std::nullopt);
  EXPECT_EQ(SocialInsuranceRatesWarning(Shipped(), Tokyo(), {2027, 3}),
            "保険料の2027年3月分は、組み込みの社会保険料率（2027年2月分まで）より後です。"
            "健康保険料と厚生年金保険料は最新の料率で計算しました。新しい料率が出ていることがあり"
            "ます。");
  InsuranceSettings union_company;
  union_company.insurer = HealthInsurer::kUnion;
  EXPECT_EQ(SocialInsuranceRatesWarning(Shipped(), union_company, {2027, 3}), std::nullopt);
  EXPECT_NE(SocialInsuranceRatesWarning(Shipped(), union_company, {2027, 4}), std::nullopt);
}

}  // namespace
}  // namespace rokuvane
