#include "cards/insurance_basis.h"

#include <stdexcept>

#include "store/file_error.h"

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
                                const YearMonth& premium_month,
                                const std::optional<InsuranceAges>& ages) {
  InsuranceBasis basis;
  basis.premium_month = premium_month;
  const bool aged = born && ages;
  const bool health =
      insurance.health_insured && (!aged || HealthAgeApplies(*ages, *born, premium_month));
  const bool pension =
      insurance.pension_insured && (!aged || PensionAgeApplies(*ages, *born, premium_month));
  if (health) basis.health_standard = StandardFor(insurance.health, premium_month).value_or(0);
  if (pension) basis.pension_standard = StandardFor(insurance.pension, premium_month).value_or(0);
  basis.care = health && basis.health_standard > 0 && aged && !insurance.care_exempt &&
               CareAgeApplies(*ages, *born, premium_month);
  return basis;
}

std::optional<CardInsurance> InsuranceSnapshotOf(const InsuranceMasters& masters,
                                                 const CompanyRecord& company, int year,
                                                 int month) {
  if (masters.employee.mode != InsuranceMode::kComputed) return std::nullopt;
  const YearMonth premium_month = PremiumMonthOf(year, month, company, masters.collection);
  const InsuranceBasis basis =
      InsuranceBasisOf(masters.employee, masters.born, premium_month, masters.ages);
  CardInsurance snapshot;
  snapshot.premium_month = basis.premium_month;
  snapshot.health_standard = basis.health_standard;
  snapshot.pension_standard = basis.pension_standard;
  snapshot.care = basis.care;
  return snapshot;
}

void TakeInsuranceSnapshot(CardRecord& card, const InsuranceMasters& masters,
                           const CompanyRecord& company, int year) {
  std::optional<CardInsurance> snapshot = InsuranceSnapshotOf(masters, company, year, card.Tuki);
  if (snapshot) {
    if (const std::optional<CardInsurance> held = CardInsuranceOf(card)) {
      CardInsurance basis_only = *held;
      basis_only.care_part = 0;
      basis_only.support_part = 0;
      if (basis_only == *snapshot) snapshot = held;
    }
  }
  SetCardInsurance(card, snapshot);
}

InsuranceMasters ReadInsuranceMasters(const std::filesystem::path& program_dir,
                                      const std::filesystem::path& company_folder,
                                      std::int16_t code) {
  InsuranceMasters masters;
  const std::filesystem::path details_path = company_folder / kEmployeeDetailsFileName;
  const EmployeeDetails details = EmployeeDetails::Read(details_path);
  try {
    masters.employee = EmployeeInsuranceOf(details, code);
    masters.born = DetailOf(details, code).born;
  } catch (const std::invalid_argument& refused) {
    throw FileError(kErrPathFileAccess, details_path.string(), refused.what());
  }
  const std::filesystem::path settings_path = company_folder / kCompanySettingsFileName;
  try {
    masters.collection = InsuranceSettingsOf(CompanySettings::Read(settings_path)).collection;
  } catch (const std::invalid_argument& refused) {
    throw FileError(kErrPathFileAccess, settings_path.string(), refused.what());
  }
  // Only an employee computed from the 標準報酬月額 needs the rules.
  if (masters.employee.mode == InsuranceMode::kComputed) {
    masters.ages = ReadSocialInsuranceRulesOf(program_dir).ages;
  }
  return masters;
}

}  // namespace rokuvane
