#include "cards/insurance_basis.h"

namespace rokuvane {
namespace {

// The day a person reaches `age`: the day before the birthday. A birthday of 29 February in a
// year without one falls on 1 March, so the age is reached on 28 February.
CalendarDate AgeReached(const CalendarDate& born, int age) {
  const int year = born.year + age;
  const CalendarDate birthday = (born.month == 2 && born.day == 29 && !IsLeapYear(year))
                                    ? CalendarDate{year, 3, 1}
                                    : CalendarDate{year, born.month, born.day};
  return AddDays(birthday, -1);
}

CalendarDate Birthday(const CalendarDate& born, int age) {
  return AddDays(AgeReached(born, age), 1);
}

}  // namespace

YearMonth PremiumMonthOf(int data_year, int month, const CompanyRecord& company,
                         PremiumCollection collection) {
  const YearMonth pay_month =
      AddMonths(YearMonth{data_year, 1}, month - 1 + (company.KyuSiha == 1 ? 1 : 0));
  return collection == PremiumCollection::kSameMonth ? pay_month : AddMonths(pay_month, -1);
}

bool CareAgeApplies(const InsuranceAges& ages, const CalendarDate& born,
                    const YearMonth& premium_month) {
  return MonthOf(AgeReached(born, ages.care_from)) <= premium_month &&
         premium_month < MonthOf(AgeReached(born, ages.care_until));
}

bool PensionAgeApplies(const InsuranceAges& ages, const CalendarDate& born,
                       const YearMonth& premium_month) {
  return premium_month < MonthOf(AgeReached(born, ages.pension_until));
}

bool HealthAgeApplies(const InsuranceAges& ages, const CalendarDate& born,
                      const YearMonth& premium_month) {
  return premium_month < MonthOf(Birthday(born, ages.health_until));
}

InsuranceBasis InsuranceBasisOf(const EmployeeInsurance& insurance,
                                const std::optional<CalendarDate>& born,
                                const YearMonth& premium_month, const SocialInsuranceRules& rules) {
  InsuranceBasis basis;
  basis.premium_month = premium_month;
  const bool aged = born && rules.ages;
  const bool health =
      insurance.health_insured && (!aged || HealthAgeApplies(*rules.ages, *born, premium_month));
  const bool pension =
      insurance.pension_insured && (!aged || PensionAgeApplies(*rules.ages, *born, premium_month));
  if (health) basis.health_standard = StandardFor(insurance.health, premium_month).value_or(0);
  if (pension) basis.pension_standard = StandardFor(insurance.pension, premium_month).value_or(0);
  basis.care = health && basis.health_standard > 0 && aged && !insurance.care_exempt &&
               CareAgeApplies(*rules.ages, *born, premium_month);
  return basis;
}

}  // namespace rokuvane
