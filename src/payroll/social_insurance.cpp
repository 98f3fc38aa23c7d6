#include "payroll/social_insurance.h"

#include <algorithm>

#include "payroll/share_rounding.h"
#include "store/card_insurance.h"

namespace rokuvane {
namespace {

// A rate in thousandths of a percent times a share in thousandths of a percent.
constexpr std::int64_t kRateShareDenominator = (100 * kWholePercent) * (100 * kWholePercent);
constexpr MilliPercent kHalf = 50 * kWholePercent;

std::int32_t Share(std::int32_t standard, MilliPercent rate, MilliPercent share,
                   ShareRounding rounding) {
  // The standard is at most 8 digits, the rate and the share at most 100 %: the product stays
  // inside int64.
  const std::int64_t numerator = static_cast<std::int64_t>(std::clamp(standard, 0, 99'999'999)) *
                                 std::clamp<MilliPercent>(rate, 0, 300 * kWholePercent) *
                                 std::clamp<MilliPercent>(share, 0, 100 * kWholePercent);
  return static_cast<std::int32_t>(RoundEmployeeShare(numerator, kRateShareDenominator, rounding));
}

void Tell(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
}

}  // namespace

std::optional<PremiumRates> PremiumRatesFor(const SocialInsuranceRules& rules,
                                            const InsuranceSettings& company,
                                            const YearMonth& premium_month, std::string* problem) {
  PremiumRates rates;
  const PensionPeriod* pension = rules.PensionFor(premium_month);
  if (!pension) {
    Tell(problem, PremiumMonthText(premium_month) + "の厚生年金保険料率がありません。");
    return std::nullopt;
  }
  rates.pension = pension->pension;
  if (company.insurer == HealthInsurer::kUnion) {
    const UnionRates* own = UnionRatesFor(company, premium_month);
    if (!own) {
      Tell(problem, "健康保険組合の" + PremiumMonthText(premium_month) +
                        "の保険料率が会社マスターにありません。");
      return std::nullopt;
    }
    rates.health = own->health;
    rates.care = own->care;
    rates.support = own->support;
    rates.employee_share = own->employee_share;
    return rates;
  }
  if (!company.prefecture) {
    Tell(problem, "会社マスターに都道府県がないため、協会けんぽの健康保険料率が決まりません。");
    return std::nullopt;
  }
  const HealthPeriod* health = rules.HealthFor(premium_month);
  if (!health) {
    Tell(problem, PremiumMonthText(premium_month) + "の協会けんぽの健康保険料率がありません。");
    return std::nullopt;
  }
  rates.health = health->Of(*company.prefecture).health;
  rates.care = health->Of(*company.prefecture).care;
  rates.support = pension->support;
  return rates;
}

InsuranceShares ComputeInsuranceShares(const InsuranceBasis& basis, const PremiumRates& rates,
                                       ShareRounding rounding) {
  InsuranceShares shares;
  if (basis.health_standard > 0) {
    const MilliPercent care = basis.care ? rates.care : 0;
    shares.health = Share(basis.health_standard, rates.health + care + rates.support,
                          rates.employee_share, rounding);
    shares.care = Share(basis.health_standard, care, rates.employee_share, rounding);
    shares.support = Share(basis.health_standard, rates.support, rates.employee_share, rounding);
  }
  if (basis.pension_standard > 0) {
    shares.pension = Share(basis.pension_standard, rates.pension, kHalf, rounding);
  }
  return shares;
}

std::optional<std::string> ComputeCardInsurance(CardRecord& card, const SocialInsuranceRules& rules,
                                                const InsuranceSettings& company,
                                                ShareRounding rounding) {
  std::optional<CardInsurance> snapshot = CardInsuranceOf(card);
  if (!snapshot) return std::nullopt;
  std::string problem;
  const std::optional<PremiumRates> rates =
      PremiumRatesFor(rules, company, snapshot->premium_month, &problem);
  if (!rates) return problem + "健康保険料と厚生年金保険料は計算しませんでした。";
  const InsuranceBasis basis{snapshot->premium_month, snapshot->health_standard,
                             snapshot->pension_standard, snapshot->care};
  const InsuranceShares shares = ComputeInsuranceShares(basis, *rates, rounding);
  card.KenG = shares.health;
  card.NenG = shares.pension;
  snapshot->care_part = shares.care;
  snapshot->support_part = shares.support;
  SetCardInsurance(card, snapshot);
  return std::nullopt;
}

std::string PremiumMonthText(const YearMonth& premium_month) {
  return std::to_string(premium_month.year) + "年" + std::to_string(premium_month.month) + "月分";
}

std::optional<std::string> SocialInsuranceRatesWarning(const SocialInsuranceRules& rules,
                                                       const InsuranceSettings& company,
                                                       const YearMonth& premium_month) {
  std::optional<YearMonth> known = rules.pension_known_through;
  if (company.insurer == HealthInsurer::kKyokai && rules.health_known_through &&
      (!known || *rules.health_known_through < *known)) {
    known = rules.health_known_through;
  }
  if (!known || premium_month <= *known) return std::nullopt;
  return "保険料の" + PremiumMonthText(premium_month) + "は、組み込みの社会保険料率（" +
         PremiumMonthText(*known) +
         "まで）より後です。健康保険料と厚生年金保険料は最新の料率で計算しました。新しい料率が出て"
         "いることがあります。";
}

}  // namespace rokuvane
