#pragma once
// The year-end adjustment (年末調整) of one employee: from the year's pay, social insurance and
// tax withheld and the employee's declarations to the annual tax and the refund or collection,
// with every intermediate figure kept. Integer arithmetic; each rounding as the rules say.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/year_end_rules.h"
#include "store/datetime.h"

namespace rokuvane {

// Amounts of an adjustment lie in 0..kYearEndAmountLimit yen.
inline constexpr std::int64_t kYearEndAmountLimit = 1'000'000'000'000;

enum class Disability { kNone, kGeneral, kSpecial, kSpecialLivingTogether };
// The names the declarations file and the tool's JSON write: "none", "general", "special",
// "special_living_together".
std::string_view DisabilityName(Disability disability);
std::optional<Disability> DisabilityNamed(std::string_view name);

// Premiums paid in the year, by the categories of the 保険料控除申告書.
struct LifePremiums {
  std::int64_t new_general = 0;
  std::int64_t old_general = 0;
  std::int64_t care_medical = 0;
  std::int64_t new_pension = 0;
  std::int64_t old_pension = 0;

  bool operator==(const LifePremiums&) const = default;
};

// Every `income` below is the person's estimated 合計所得金額 of the year.
struct SpouseDeclaration {
  CalendarDate born;
  std::int64_t income = 0;
  Disability disability = Disability::kNone;

  bool operator==(const SpouseDeclaration&) const = default;
};

struct DependantDeclaration {
  CalendarDate born;
  std::int64_t income = 0;
  bool living_together = false;
  Disability disability = Disability::kNone;
  bool lineal_ascendant = false;

  bool operator==(const DependantDeclaration&) const = default;
};

struct SpecificRelativeDeclaration {
  CalendarDate born;
  std::int64_t income = 0;

  bool operator==(const SpecificRelativeDeclaration&) const = default;
};

struct SelfDeclaration {
  Disability disability = Disability::kNone;  // never kSpecialLivingTogether
  bool widow = false;
  bool single_parent = false;
  bool working_student = false;

  bool operator==(const SelfDeclaration&) const = default;
};

struct YearEndInput {
  int year = 0;
  std::int64_t pay = 0;  // every pay of the year: bonuses and a previous employer's included
  std::int64_t social_insurance = 0;           // deducted from the pay
  std::int64_t social_insurance_declared = 0;  // paid by the employee directly
  std::int64_t small_business_mutual_aid = 0;
  std::int64_t withheld = 0;      // every tax withheld in the year
  std::int64_t last_pay_tax = 0;  // the last pay's own tax when it was computed, else 0
  LifePremiums life;
  std::int64_t earthquake = 0;
  std::int64_t old_long_term = 0;
  std::int64_t other_income = 0;  // the employee's 合計所得金額 besides this pay
  std::optional<SpouseDeclaration> spouse;
  std::vector<DependantDeclaration> dependants;  // under-16s included
  std::vector<SpecificRelativeDeclaration> specific_relatives;
  SelfDeclaration self;
  std::int64_t housing_loan_credit = 0;  // 住宅借入金等特別控除
  bool income_adjustment_declared = false;

  bool operator==(const YearEndInput&) const = default;
};

// What each dependant counts as.
enum class DependantKind {
  kNotDependant,      // 合計所得金額 above the dependants' limit: nothing
  kUnder16,           // 年少扶養親族: no 扶養控除, but a disability counts
  kGeneral,           // 一般
  kSpecific,          // 特定扶養親族
  kElderly,           // 老人扶養親族
  kCohabitingParent,  // 同居老親等
};

struct DependantResult {
  int age = 0;
  DependantKind kind = DependantKind::kNotDependant;
  std::int64_t deduction = 0;   // 扶養控除
  std::int64_t disability = 0;  // 障害者控除 for this dependant
};

enum class SpouseKind {
  kNone,     // no spouse, or one above every bound
  kSpouse,   // 配偶者控除
  kElderly,  // 配偶者控除, 老人控除対象配偶者
  kSpecial,  // 配偶者特別控除
};

struct SpouseResult {
  int age = 0;
  SpouseKind kind = SpouseKind::kNone;
  std::int64_t deduction = 0;
  std::int64_t disability = 0;
};

struct SpecificRelativeResult {
  int age = 0;
  std::int64_t deduction = 0;
};

struct LifeDeduction {
  bool young_formula = false;  // new 一般 by life_new_young
  std::int64_t general = 0;
  std::int64_t care_medical = 0;
  std::int64_t pension = 0;
  std::int64_t total = 0;
};

struct EarthquakeDeduction {
  std::int64_t earthquake = 0;
  std::int64_t old_long_term = 0;
  std::int64_t total = 0;
};

struct YearEndDeductions {
  std::int64_t social_insurance = 0;
  std::int64_t small_business_mutual_aid = 0;
  std::int64_t life = 0;
  std::int64_t earthquake = 0;
  std::int64_t spouse = 0;          // 配偶者控除
  std::int64_t spouse_special = 0;  // 配偶者特別控除
  std::int64_t specific_relatives = 0;
  std::int64_t dependants = 0;  // 扶養控除
  std::int64_t disability = 0;  // 障害者控除: the employee, the spouse and the dependants
  std::int64_t widow = 0;
  std::int64_t single_parent = 0;
  std::int64_t working_student = 0;
  std::int64_t basic = 0;
  std::int64_t total = 0;
};

enum class NotAdjustedReason {
  kNone,
  kPayOverLimit,   // 給与の支払金額 above the rules' limit
  kOtsuColumn,     // 乙欄: no 扶養控除等申告書 with this payer
  kNoWithholding,  // the withholding column "しない"
  kNotFiled,       // no 扶養控除等申告書 handed in
  kLeftInTheYear,  // left during the year, not after December's pay
};

struct YearEndResult {
  bool adjusted = false;
  NotAdjustedReason reason = NotAdjustedReason::kNone;
  std::int64_t pay_limit = 0;  // the largest pay adjusted

  std::int64_t after_deduction = 0;    // 給与所得控除後の給与等の金額
  std::int64_t income_adjustment = 0;  // 所得金額調整控除
  std::int64_t after_adjustment = 0;  // 給与所得控除後の給与等の金額（調整控除後）
  std::int64_t total_income = 0;      // the employee's 合計所得金額: with other income
  YearEndDeductions deductions;
  LifeDeduction life;
  EarthquakeDeduction earthquake;
  std::optional<SpouseResult> spouse;
  std::vector<DependantResult> dependants;
  std::vector<SpecificRelativeResult> specific_relatives;
  std::int64_t taxable = 0;        // 課税給与所得金額
  std::int64_t computed_tax = 0;   // 算出所得税額
  std::int64_t after_housing = 0;  // 年調所得税額
  std::int64_t annual_tax = 0;     // 年調年税額
  std::int64_t balance = 0;        // withheld less the annual tax (過不足額)
  std::int64_t set_against_last_pay = 0;
  std::int64_t refund = 0;
  std::int64_t collect = 0;
};

// The age on 31 December of `year`: an age is reached on the day before the birthday, so one
// born on 1 January is a year older than the years alone say.
int AgeAtYearEnd(const CalendarDate& born, int year);

// Throws std::invalid_argument naming the field ("dependants[1].born: ...") for an input the
// adjustment cannot take: an amount outside 0..kYearEndAmountLimit, a birth date after the year,
// a last pay's tax above the tax withheld, both 寡婦 and ひとり親, or an employee 同居特別障害者.
void CheckYearEndInput(const YearEndInput& input);

// The adjustment by `rules` (those of the input's year). Checks the input first.
YearEndResult ComputeYearEnd(const YearEndRules& rules, const YearEndInput& input);

// Why an employee is not adjusted, for the list of those who are not
// ("給与の支払金額が20,000,000円を超えるため、年末調整をしません。"); empty when adjusted.
std::string NotAdjustedText(const YearEndResult& result);

}  // namespace rokuvane
