#pragma once
// What a card's health insurance and pension are computed with, decided from the masters when
// the card is made or refreshed: the premium month the card's pay deducts, the 標準報酬月額 of
// the employee in force then, and the ages that begin and end 介護, the pension and health
// insurance. No amount: the shares are payroll/social_insurance.h.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "store/card_insurance.h"
#include "store/card_record.h"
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
// age gives it, the employee is insured in health and not exempt. Without a birth date, or
// without the ages (rules data missing), the ages end nothing and 介護 does not apply.
InsuranceBasis InsuranceBasisOf(const EmployeeInsurance& insurance,
                                const std::optional<CalendarDate>& born,
                                const YearMonth& premium_month,
                                const std::optional<InsuranceAges>& ages);

// What a card's insurance snapshot is taken from besides the employee and company records: the
// employee's settings and birth date of Jyugyo.ini, the company's collection of kaisya.ini and
// the ages of the rules data.
struct InsuranceMasters {
  EmployeeInsurance employee;
  std::optional<CalendarDate> born;
  PremiumCollection collection = PremiumCollection::kNextMonth;
  std::optional<InsuranceAges> ages;
};

// The masters and the company record a snapshot is taken again from (RefreshSnapshot).
struct InsuranceSnapshotSource {
  const InsuranceMasters& masters;
  const CompanyRecord& company;
};

// The masters of employee `code` of the company folder: Jyugyo.ini and kaisya.ini of the folder
// and the ages of the rules in the program directory's "social_insurance". Throws FileError,
// naming the file, when one is there but cannot be read or understood.
InsuranceMasters ReadInsuranceMasters(const std::filesystem::path& program_dir,
                                      const std::filesystem::path& company_folder,
                                      std::int16_t code);

// The snapshot of card month `month` of `year`: the premium month and the basis of an employee
// computed from the 標準報酬月額, with no parts yet; none for an employee with typed amounts.
std::optional<CardInsurance> InsuranceSnapshotOf(const InsuranceMasters& masters,
                                                 const CompanyRecord& company, int year, int month);
// Takes the snapshot into the card (its Tuki the month), keeping the parts of the last
// computation when the basis is unchanged; an employee with typed amounts clears it
// (SetCardInsurance).
void TakeInsuranceSnapshot(CardRecord& card, const InsuranceMasters& masters,
                           const CompanyRecord& company, int year);

}  // namespace rokuvane
