/*
 * Turns one employee's figures for the year and declarations into the annual income tax, and
 * settles it against the tax already withheld. ComputeYearEnd checks the input, then works
 * strictly forward from pay to income, deductions, taxable amount, tax and balance, and each step
 * reads figures stored in the result by earlier ones. Dependants are counted first because their
 * ages and disabilities steer the income adjustment and the life insurance formula. Total income
 * must be settled before the deductions that depend on it. The helpers keep no state and take
 * every threshold and amount from YearEndRules.
 */
#include "payroll/year_end.h"

#include <algorithm>
#include <stdexcept>

#include "payroll/amounts.h"

namespace rokuvane {
namespace {

// The value of a rate that means 100 %, so amount * rate / kWholeRate applies a rate in integers.
constexpr std::int64_t kWholeRate = 100 * kWholePercent;

// The first bracket whose bound holds `value`, or none past every bound.
const RateBracket* BracketFor(const std::vector<RateBracket>& brackets, std::int64_t value) {
  // Bounds are inclusive and the first match wins, so brackets must be in ascending order with an
  // open one, if present, at the end. The returned pointer refers into the caller's vector.
  for (const RateBracket& bracket : brackets) {
    if (!bracket.upto || value <= *bracket.upto) return &bracket;
  }
  return nullptr;
}

// A table of yen by an amount; 0 past every bound.
std::int64_t YenUpTo(const std::vector<RateBracket>& brackets, std::int64_t value) {
  const RateBracket* bracket = BracketFor(brackets, value);
  return bracket == nullptr ? 0 : bracket->yen;
}

// Premiums to their deduction: the rate's part rounded up to the yen, plus the yen.
std::int64_t PremiumDeduction(const std::vector<RateBracket>& formula, std::int64_t premiums) {
  // Without this return, an employee who paid nothing could still receive the fixed yen of the
  // first bracket.
  if (premiums <= 0) return 0;
  const RateBracket* bracket = BracketFor(formula, premiums);  // the last bracket is open
  // Adding kWholeRate - 1 before the division rounds up: at 25 % plus 10000 yen, premiums of 30001
  // give 7500.25, hence 7501 + 10000 = 17501.
  return (premiums * bracket->rate + kWholeRate - 1) / kWholeRate + bracket->yen;
}

// A category with new and old contracts: the old alone when larger, else both up to the cap.
std::int64_t CategoryDeduction(std::int64_t new_part, std::int64_t old_part, std::int64_t cap) {
  // The cap binds the combination but not the old part alone. With a cap of 40000, parts of 30000
  // new and 20000 old give 40000, while 10000 new and 45000 old give 45000.
  return std::max(old_part, std::min(new_part + old_part, cap));
}

std::int64_t DisabilityYen(const YearEndRules& rules, Disability disability) {
  switch (disability) {
    case Disability::kNone:
      return 0;
    case Disability::kGeneral:
      return rules.disability;
    case Disability::kSpecial:
      return rules.disability_special;
    case Disability::kSpecialLivingTogether:
      return rules.disability_special_living_together;
  }
  return 0;
}

bool IsSpecial(Disability disability) {
  return disability == Disability::kSpecial || disability == Disability::kSpecialLivingTogether;
}

// The column of the spouse tables for the employee's 合計所得金額; none above the last.
std::optional<std::size_t> SpouseColumn(const YearEndRules& rules, std::int64_t total_income) {
  // The limits are inclusive and must ascend, since the first one that holds the income decides
  // the column.
  for (std::size_t i = 0; i < kSpouseColumns; ++i) {
    if (total_income <= rules.spouse_columns[i]) return i;
  }
  return std::nullopt;
}

DependantResult CountDependant(const YearEndRules& rules, const DependantDeclaration& d, int year) {
  DependantResult result;
  result.age = AgeAtYearEnd(d.born, year);
  // The result keeps its default kind and zero amounts here, with only the age filled in;
  // ComputeYearEnd recognises a non-dependant by that kind.
  if (d.income > rules.dependant_income) return result;  // not a 扶養親族
  result.disability = DisabilityYen(rules, d.disability);
  // The elderly return before the age bands are read, so a band open at the top cannot overwrite
  // their deduction.
  if (result.age >= rules.elderly_age) {
    const bool cohabiting = d.lineal_ascendant && d.living_together;
    result.kind = cohabiting ? DependantKind::kCohabitingParent : DependantKind::kElderly;
    result.deduction = cohabiting ? rules.cohabiting_parent_yen : rules.elderly_yen;
    return result;
  }
  // There is no break: the last band reached wins, so bands must ascend by from_age. With bands
  // from 16, 19 and 23, age 20 matches the first two and keeps the second's yen.
  for (const AgeBand& band : rules.dependant) {
    if (band.from_age <= result.age) result.deduction = band.yen;
  }
  const bool specific_age = result.age >= rules.specific_relative_from_age &&
                            result.age <= rules.specific_relative_to_age;
  // The youngest kind is inferred from a zero deduction rather than from an age, so a band of 0
  // yen would be reported as kUnder16 too.
  result.kind = result.deduction == 0 ? DependantKind::kUnder16
                : specific_age        ? DependantKind::kSpecific
                                      : DependantKind::kGeneral;
  return result;
}

SpouseResult CountSpouse(const YearEndRules& rules, const SpouseDeclaration& s, int year,
                         std::int64_t total_income) {
  SpouseResult result;
  result.age = AgeAtYearEnd(s.born, year);
  const bool same_livelihood = s.income <= rules.dependant_income;  // 同一生計配偶者
  // This is set before the column is looked up, so a spouse's disability still counts when the
  // employee's income is above every column and the spouse deduction itself is lost.
  if (same_livelihood) result.disability = DisabilityYen(rules, s.disability);
  const std::optional<std::size_t> column = SpouseColumn(rules, total_income);
  if (!column) return result;
  if (same_livelihood) {
    const bool elderly = result.age >= rules.elderly_age;
    result.kind = elderly ? SpouseKind::kElderly : SpouseKind::kSpouse;
    result.deduction = (elderly ? rules.spouse_elderly : rules.spouse)[*column];
    return result;
  }
  // Brackets must ascend by the spouse's income. Past the last one the kind stays kNone and the
  // deduction 0.
  for (const SpouseSpecialBracket& bracket : rules.spouse_special) {
    if (s.income <= bracket.upto) {
      result.kind = SpouseKind::kSpecial;
      result.deduction = bracket.yen[*column];
      break;
    }
  }
  return result;
}

std::int64_t SpecificRelativeDeduction(const YearEndRules& rules,
                                       const SpecificRelativeDeclaration& relative, int age) {
  if (age < rules.specific_relative_from_age || age > rules.specific_relative_to_age) return 0;
  if (relative.income <= rules.dependant_income) return 0;  // a dependant, not this deduction
  return YenUpTo(rules.specific_relative, relative.income);
}

std::int64_t Limited(const LimitedDeduction& deduction, bool declared, std::int64_t income) {
  return declared && income <= deduction.income_limit ? deduction.yen : 0;
}

[[noreturn]] void RefuseField(const std::string& field, const std::string& what) {
  throw std::invalid_argument(field + ": " + what);
}

// The upper bound also protects the arithmetic: a value at the limit can be multiplied by about
// nine million before int64 overflows, which leaves room for the products with a rate.
void CheckAmount(std::int64_t value, const std::string& field) {
  if (value < 0 || value > kYearEndAmountLimit) {
    RefuseField(field, std::to_string(value) + " is outside 0.." +
                           std::to_string(kYearEndAmountLimit) + " yen");
  }
}

// A birth on 31 December of the year itself is accepted and gives age 0.
void CheckBorn(const CalendarDate& born, int year, const std::string& field) {
  if (!IsValidDate(born)) RefuseField(field, "not a date");
  if (born > CalendarDate{year, 12, 31}) RefuseField(field, "born after the end of the year");
}

struct DisabilityEntry {
  Disability disability;
  std::string_view name;
};
// One table serves both directions, so a name that is written can be read back as the same value.
constexpr DisabilityEntry kDisabilityNames[] = {
    {Disability::kNone, "none"},
    {Disability::kGeneral, "general"},
    {Disability::kSpecial, "special"},
    {Disability::kSpecialLivingTogether, "special_living_together"},
};

}  // namespace

std::string_view DisabilityName(Disability disability) {
  for (const DisabilityEntry& entry : kDisabilityNames) {
    if (entry.disability == disability) return entry.name;
  }
  return "none";
}

// The match is exact, and an unknown name gives nullopt, which the caller can tell apart from a
// declared "none".
std::optional<Disability> DisabilityNamed(std::string_view name) {
  for (const DisabilityEntry& entry : kDisabilityNames) {
    if (entry.name == name) return entry.disability;
  }
  return std::nullopt;
}

int AgeAtYearEnd(const CalendarDate& born, int year) {
  const bool born_on_new_year = born.month == 1 && born.day == 1;
  // For 2025, a birth on 1 January 2010 gives 16, and one on 2 January 2010 gives 15.
  return year - born.year + (born_on_new_year ? 1 : 0);
}

// Stops at the first field that fails, so the exception names one problem even when there are
// several.
void CheckYearEndInput(const YearEndInput& in) {
  if (in.year < 1 || in.year > 9999) RefuseField("year", "not a year");
  // An amount is range-checked only if it is listed here; a new money field of YearEndInput needs
  // its own entry.
  const std::pair<std::int64_t, const char*> amounts[] = {
      {in.pay, "pay"},
      {in.social_insurance, "social_insurance"},
      {in.social_insurance_declared, "social_insurance_declared"},
      {in.small_business_mutual_aid, "small_business_mutual_aid"},
      {in.withheld, "withheld"},
      {in.last_pay_tax, "last_pay_tax"},
      {in.life.new_general, "life.new_general"},
      {in.life.old_general, "life.old_general"},
      {in.life.care_medical, "life.care_medical"},
      {in.life.new_pension, "life.new_pension"},
      {in.life.old_pension, "life.old_pension"},
      {in.earthquake, "earthquake"},
      {in.old_long_term, "old_long_term"},
      {in.other_income, "other_income"},
      {in.housing_loan_credit, "housing_loan_credit"},
  };
  for (const auto& [value, field] : amounts) CheckAmount(value, field);
  if (in.last_pay_tax > in.withheld) {
    RefuseField("last_pay_tax", "the last pay's tax is part of withheld and cannot exceed it");
  }
  if (in.spouse) {
    CheckBorn(in.spouse->born, in.year, "spouse.born");
    CheckAmount(in.spouse->income, "spouse.income");
  }
  for (std::size_t i = 0; i < in.dependants.size(); ++i) {
    const std::string field = "dependants[" + std::to_string(i) + "]";
    CheckBorn(in.dependants[i].born, in.year, field + ".born");
    CheckAmount(in.dependants[i].income, field + ".income");
  }
  for (std::size_t i = 0; i < in.specific_relatives.size(); ++i) {
    const std::string field = "specific_relatives[" + std::to_string(i) + "]";
    CheckBorn(in.specific_relatives[i].born, in.year, field + ".born");
    CheckAmount(in.specific_relatives[i].income, field + ".income");
  }
  if (in.self.disability == Disability::kSpecialLivingTogether) {
    RefuseField("self.disability", "the employee is none, general or special");
  }
  // ComputeYearEnd evaluates the two deductions independently and would grant both if this
  // combination got through.
  if (in.self.widow && in.self.single_parent) {
    RefuseField("self", "widow and single_parent exclude each other");
  }
}

YearEndResult ComputeYearEnd(const YearEndRules& rules, const YearEndInput& in) {
  CheckYearEndInput(in);
  YearEndResult r;
  // The income brackets must be non-empty and ascending. The limit is stored before the refusal
  // below because NotAdjustedText prints it.
  r.pay_limit = rules.income.back().upto;
  const auto income_bracket =
      std::find_if(rules.income.begin(), rules.income.end(),
                   [&in](const IncomeBracket& bracket) { return in.pay <= bracket.upto; });
  // Over the limit, the result returns with adjusted false and its other figures at zero, so
  // callers must look at adjusted before using them.
  if (income_bracket == rules.income.end()) {
    r.reason = NotAdjustedReason::kPayOverLimit;
    return r;
  }
  r.adjusted = true;
  r.after_deduction = IncomeAfterDeduction(*income_bracket, in.pay);

  // Results are pushed in input order, one for each declaration; the loop below relies on this to
  // pair the two lists by index.
  for (const DependantDeclaration& d : in.dependants) {
    r.dependants.push_back(CountDependant(rules, d, in.year));
  }
  const auto is_dependant = [](const DependantResult& d) {
    return d.kind != DependantKind::kNotDependant;
  };
  bool young_dependant = false;
  bool special_disability = IsSpecial(in.self.disability);
  for (std::size_t i = 0; i < r.dependants.size(); ++i) {
    if (!is_dependant(r.dependants[i])) continue;
    young_dependant = young_dependant || r.dependants[i].age < rules.young_age;
    special_disability = special_disability || IsSpecial(in.dependants[i].disability);
  }
  // The declaration is read directly because r.spouse cannot exist yet: CountSpouse needs the
  // total income, which depends on the adjustment decided here.
  if (in.spouse && in.spouse->income <= rules.dependant_income) {
    special_disability = special_disability || IsSpecial(in.spouse->disability);
  }

  // 所得金額調整控除
  if (in.income_adjustment_declared && in.pay > rules.adjustment_from &&
      (young_dependant || special_disability)) {
    // Only the pay between the two thresholds counts. From 8500000 with a cap of 10000000 and a
    // rate of 10 %, pay of 9000000 counts 500000 and gives 50000; a fraction of a yen is rounded
    // up.
    const std::int64_t counted = std::min(in.pay, rules.adjustment_cap) - rules.adjustment_from;
    const std::int64_t adjustment = (counted * rules.adjustment_rate + kWholeRate - 1) / kWholeRate;
    r.income_adjustment = std::min(adjustment, rules.adjustment_max);
  }
  r.after_adjustment = std::max<std::int64_t>(0, r.after_deduction - r.income_adjustment);
  // Other income raises the figure tested against the income limits, but the taxable amount below
  // starts from after_adjustment and leaves it out.
  r.total_income = r.after_adjustment + in.other_income;

  YearEndDeductions& d = r.deductions;
  d.social_insurance = in.social_insurance + in.social_insurance_declared;
  d.small_business_mutual_aid = in.small_business_mutual_aid;

  // 生命保険料控除
  LifeDeduction& life = r.life;
  life.young_formula = young_dependant;
  // A young dependant changes only the formula for new general premiums and this category's cap;
  // the old contracts and the other two categories keep the usual rules.
  life.general =
      CategoryDeduction(PremiumDeduction(young_dependant ? rules.life_new_young : rules.life_new,
                                         in.life.new_general),
                        PremiumDeduction(rules.life_old, in.life.old_general),
                        young_dependant ? rules.life_young_category_cap : rules.life_category_cap);
  life.care_medical = PremiumDeduction(rules.life_new, in.life.care_medical);
  life.pension = CategoryDeduction(PremiumDeduction(rules.life_new, in.life.new_pension),
                                   PremiumDeduction(rules.life_old, in.life.old_pension),
                                   rules.life_category_cap);
  // The categories are capped together as well, because their separate maximums may add up to more
  // than the total allowed.
  life.total = std::min(life.general + life.care_medical + life.pension, rules.life_total_cap);
  d.life = life.total;

  // 地震保険料控除
  r.earthquake.earthquake = PremiumDeduction(rules.earthquake, in.earthquake);
  r.earthquake.old_long_term = PremiumDeduction(rules.old_long_term, in.old_long_term);
  r.earthquake.total =
      std::min(r.earthquake.earthquake + r.earthquake.old_long_term, rules.earthquake_total_cap);
  d.earthquake = r.earthquake.total;

  // The people: spouse, specific relatives, dependants, and every disability.
  if (in.spouse) {
    // The kind decides which of the two spouse fields receives the deduction, so one of them stays
    // 0. For kNone the amount is 0 as well.
    r.spouse = CountSpouse(rules, *in.spouse, in.year, r.total_income);
    (r.spouse->kind == SpouseKind::kSpecial ? d.spouse_special : d.spouse) = r.spouse->deduction;
    d.disability += r.spouse->disability;
  }
  // A relative who earns no deduction is still pushed, which keeps the results aligned with the
  // declarations.
  for (const SpecificRelativeDeclaration& relative : in.specific_relatives) {
    SpecificRelativeResult counted;
    counted.age = AgeAtYearEnd(relative.born, in.year);
    counted.deduction = SpecificRelativeDeduction(rules, relative, counted.age);
    d.specific_relatives += counted.deduction;
    r.specific_relatives.push_back(counted);
  }
  // No filter is needed, since a non-dependant carries zero in both amounts.
  for (const DependantResult& dependant : r.dependants) {
    d.dependants += dependant.deduction;
    d.disability += dependant.disability;
  }
  d.disability += DisabilityYen(rules, in.self.disability);
  d.widow = Limited(rules.widow, in.self.widow, r.total_income);
  d.single_parent = Limited(rules.single_parent, in.self.single_parent, r.total_income);
  d.working_student = Limited(rules.working_student, in.self.working_student, r.total_income);
  d.basic = YenUpTo(rules.basic, r.total_income);
  d.total = d.social_insurance + d.small_business_mutual_aid + d.life + d.earthquake + d.spouse +
            d.spouse_special + d.specific_relatives + d.dependants + d.disability + d.widow +
            d.single_parent + d.working_student + d.basic;

  // The tax.
  const std::int64_t before_rounding = std::max<std::int64_t>(0, r.after_adjustment - d.total);
  // Integer division drops the part below the unit: with a unit of 1000, 1234567 becomes 1234000.
  // Deductions larger than the income have already been held at 0.
  r.taxable = before_rounding / rules.taxable_unit * rules.taxable_unit;
  // The reader makes the tax lines reach the income of every pay adjusted.
  const RateBracket* tax_bracket = BracketFor(rules.tax, r.taxable);
  if (tax_bracket == nullptr) tax_bracket = &rules.tax.back();  // not reached
  // The rate applies to the whole taxable amount and the bracket's yen is subtracted, unlike in
  // PremiumDeduction, where it is added. At 10 % less 97500, 2500000 gives 152500.
  r.computed_tax =
      std::max<std::int64_t>(0, r.taxable * tax_bracket->rate / kWholeRate - tax_bracket->yen);
  // A credit larger than the tax brings it to 0, and the unused part is not carried into the
  // refund.
  r.after_housing = std::max<std::int64_t>(0, r.computed_tax - in.housing_loan_credit);
  // Multiplying first and dividing once by denominator times unit drops the fraction a single
  // time. With 1021/1000 and a unit of 100, 152500 becomes 155702500 / 100000 = 1557, hence
  // 155700.
  r.annual_tax = r.after_housing * rules.surtax_numerator /
                 (rules.surtax_denominator * rules.annual_tax_unit) * rules.annual_tax_unit;

  // The settlement: an excess first cancels the last pay's own tax.
  r.balance = in.withheld - r.annual_tax;
  if (r.balance > 0) {
    // With 200000 withheld and 155700 due, the balance is 44300; a last pay's tax of 10000 is
    // cancelled first and 34300 is refunded.
    r.set_against_last_pay = std::min(r.balance, in.last_pay_tax);
    r.refund = r.balance - r.set_against_last_pay;
  } else {
    // A balance of exactly zero also comes here and leaves collect at 0.
    r.collect = -r.balance;
  }
  return r;
}

// ComputeYearEnd itself sets only kPayOverLimit; its input has no field for the withholding
// column, the filing or a departure, so the other reasons cannot arise from it.
std::string NotAdjustedText(const YearEndResult& result) {
  switch (result.reason) {
    case NotAdjustedReason::kNone:
      return "";
    case NotAdjustedReason::kPayOverLimit:
      return "給与の支払金額が" + FormatAmount(result.pay_limit) +
             "円を超えるため、年末調整をしません。";
    case NotAdjustedReason::kOtsuColumn:
      return "乙欄の従業員のため、年末調整をしません。";
    case NotAdjustedReason::kNoWithholding:
      return "源泉徴収をしない従業員のため、年末調整をしません。";
    case NotAdjustedReason::kNotFiled:
      return "扶養控除等申告書の提出がないため、年末調整をしません。";
    case NotAdjustedReason::kLeftInTheYear:
      return "年の中途で退職したため、年末調整をしません。";
  }
  return "";
}

}  // namespace rokuvane
