#pragma once
// What a card's health insurance and pension are computed with, decided from the masters when
// the card is made or refreshed: the premium month the card's pay deducts, the 標準報酬月額 of
// the employee in force then, and the ages that begin and end 介護, the pension and health
// insurance. No amount: the shares are payroll/social_insurance.h.

#include <cstdint>
#include <optional>

#include "store/company_record.h"
#include "store/company_settings.h"
#include "store/datetime.h"
#include "store/employee_insurance.h"
#include "store/social_insurance_rules.h"
#include "store/year_month.h"

namespace rokuvane {

// The premium month whose premium the pay of card month `month` of `data_year` deducts: the pay
// month (the card month, or the month after when the company pays then, KyuSiha 1) under
// 当月徴収, the month before the pay month under 翌月徴収.
YearMonth PremiumMonthOf(int data_year, int month, const CompanyRecord& company,
                         PremiumCollection collection);

// The ages (a person reaches an age on the day before the birthday):
// 介護 from the month that holds the day before the care_from birthday up to the month before
// the one that holds the day before the care_until birthday;
bool CareAgeApplies(const InsuranceAges& ages, const CalendarDate& born,
                    const YearMonth& premium_month);
// the pension up to the month before the one that holds the day before the pension_until
// birthday;
bool PensionAgeApplies(const InsuranceAges& ages, const CalendarDate& born,
                       const YearMonth& premium_month);
// health insurance up to the month before the one that holds the health_until birthday itself
// (the employee then leaves for the 後期高齢者医療制度).
bool HealthAgeApplies(const InsuranceAges& ages, const CalendarDate& born,
                      const YearMonth& premium_month);

// What a card computes with. A standard of 0 deducts nothing of that insurance.
struct InsuranceBasis {
  YearMonth premium_month;
  std::int32_t health_standard = 0;   // 健康保険の標準報酬月額
  std::int32_t pension_standard = 0;  // 厚生年金の標準報酬月額
  bool care = false;                  // 介護 applies

  bool operator==(const InsuranceBasis&) const = default;
};

// The basis of an employee in a premium month: the 標準報酬月額 in force then (StandardFor), 0
// where the employee is not insured, has no 標準報酬月額 yet or is past the age; 介護 where the
// age gives it, the employee is insured in health and not exempt. Without a birth date the ages
// end nothing and 介護 does not apply. Without the ages in the rules no age applies either.
InsuranceBasis InsuranceBasisOf(const EmployeeInsurance& insurance,
                                const std::optional<CalendarDate>& born,
                                const YearMonth& premium_month, const SocialInsuranceRules& rules);

}  // namespace rokuvane
