#pragma once
// Health insurance (健康保険, with 介護 and the 子ども・子育て支援金) and the pension (厚生年金)
// computed from an employee's 標準報酬月額 at the rates of the card's premium month, for an
// employee whose deductions are computed ("標準報酬月額から計算"); an employee with typed amounts
// keeps KenG and NenG as the master gives them.
//
// The steps: the card's premium month and what the card computes with, taken from the masters
// when the card is made or refreshed (cards/insurance_basis.h); the rates of the company for that
// month (PremiumRatesFor: 協会けんぽ by prefecture, or the 健康保険組合's own); the shares
// (ComputeInsuranceShares). All amounts are exact integer arithmetic on the rates in thousandths of
// a percent, rounded once by the company's rule.

#include <cstdint>
#include <optional>
#include <string>

#include "cards/insurance_basis.h"
#include "store/card_record.h"
#include "store/company_settings.h"
#include "store/social_insurance_rules.h"
#include "store/year_month.h"

namespace rokuvane {

// The rates one premium month deducts at, with the employee's share of the premium.
struct PremiumRates {
  MilliPercent health = 0;                           // 一般保険料率
  MilliPercent care = 0;                             // 介護保険料率
  MilliPercent support = 0;                          // 子ども・子育て支援金率
  MilliPercent pension = 0;                          // 厚生年金保険料率
  MilliPercent employee_share = 50 * kWholePercent;  // of the premium: half

  bool operator==(const PremiumRates&) const = default;
};

// The company's rates for a premium month: 協会けんぽ's of its prefecture and the national
// 支援金 rate, or its 健康保険組合's own period; the pension rate of the data. None, with the
// reason in `problem` ("保険料率がありません…"), when the company has no prefecture (協会けんぽ),
// no union period for the month, or the data has no period for it.
std::optional<PremiumRates> PremiumRatesFor(const SocialInsuranceRules& rules,
                                            const InsuranceSettings& company,
                                            const YearMonth& premium_month,
                                            std::string* problem = nullptr);

// The employee's deductions.
struct InsuranceShares {
  std::int32_t health = 0;   // 健康保険 with 介護 and 支援金: KenG
  std::int32_t care = 0;     // the 介護 part of `health`
  std::int32_t support = 0;  // the 子ども・子育て支援金 part of `health`
  std::int32_t pension = 0;  // 厚生年金: NenG

  bool operator==(const InsuranceShares&) const = default;
};

// health = 標準報酬月額 × (health + 介護 where it applies + 支援金) × the employee's share,
// rounded once by `rounding`; its 介護 and 支援金 parts each their own share rounded the same
// way; pension = the pension's 標準報酬月額 × the pension rate × the share, rounded the same way
// (the pension is always split in half).
InsuranceShares ComputeInsuranceShares(const InsuranceBasis& basis, const PremiumRates& rates,
                                       ShareRounding rounding);

// A card computed from the 標準報酬月額 (its snapshot, store/card_insurance.h): KenG becomes the
// whole health deduction, NenG the pension, and the snapshot keeps the 介護 and 支援金 parts. A
// card with typed amounts is left alone. When the company has no rates for the card's premium
// month the card is left alone too and the reason is returned.
std::optional<std::string> ComputeCardInsurance(CardRecord& card, const SocialInsuranceRules& rules,
                                                const InsuranceSettings& company,
                                                ShareRounding rounding);

// The premium month as the user reads it: "2026年3月分".
std::string PremiumMonthText(const YearMonth& premium_month);

// What the user is told when a premium month lies past the months through which the shipped
// rates are known, or nothing: the rates of the latest period were used.
std::optional<std::string> SocialInsuranceRatesWarning(const SocialInsuranceRules& rules,
                                                       const InsuranceSettings& company,
                                                       const YearMonth& premium_month);

}  // namespace rokuvane
