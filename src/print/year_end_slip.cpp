#include "print/year_end_slip.h"

#include "payroll/amounts.h"
#include "store/japanese_era.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

std::optional<std::int64_t> UnlessZero(std::int64_t value) {
  return value == 0 ? std::nullopt : std::optional<std::int64_t>(value);
}

// The person beside the declaration at `index`; a list shorter than the declarations leaves
// the rest without a name.
SlipPerson PersonAt(const std::vector<SlipPerson>& people, std::size_t index) {
  return index < people.size() ? people[index] : SlipPerson{};
}

bool IsSpecial(Disability disability) {
  return disability == Disability::kSpecial || disability == Disability::kSpecialLivingTogether;
}

void CountDisability(SlipFigures& f, Disability disability) {
  if (disability == Disability::kNone) return;
  if (IsSpecial(disability)) {
    ++f.special_disabled;
    if (disability == Disability::kSpecialLivingTogether) ++f.special_living_together;
  } else {
    ++f.other_disabled;
  }
}

// The people past the form's rows, into 摘要.
void NotePeoplePastTheRows(SlipFigures& f, const std::vector<SlipPerson>& people,
                           std::string_view list) {
  for (std::size_t i = kSlipNameRows; i < people.size(); ++i) {
    f.notes.push_back(std::string(list) + "(" + std::to_string(i + 1) + ")　" + people[i].name);
  }
}

SlipPerson PersonOf(const std::string& name, const std::string& kana) { return {name, kana}; }

// "前職分　株式会社あおば　支払金額1,200,000円　社会保険料180,000円　源泉徴収税額30,000円
// 令和8年3月31日退職"
std::string PreviousEmployerNote(const OutsidePay& pay) {
  std::string note = "前職分";
  if (!pay.payer.empty()) note += "　" + pay.payer;
  note += "　支払金額" + FormatAmount(pay.pay) + "円　社会保険料" +
          FormatAmount(pay.social_insurance) + "円　源泉徴収税額" + FormatAmount(pay.withheld) +
          "円";
  if (pay.left) note += "　" + EraDateText(*pay.left) + "退職";
  return note;
}

}  // namespace

YearEndSlip CompanySlipOf(const EmployeeYearEnd& adjustment,
                          const std::optional<EmployeeDeclaration>& declaration,
                          const EmployeeDetail& detail, std::string municipality) {
  YearEndSlip slip;
  slip.code = adjustment.code;
  slip.name = TrimFixed(adjustment.name);
  slip.kana = detail.kana;
  slip.address = detail.address;
  slip.municipality = std::move(municipality);
  slip.born = detail.born;
  if (detail.left && detail.left->year == adjustment.input.year) slip.left = detail.left;
  slip.marks.otsu = adjustment.result.reason == NotAdjustedReason::kOtsuColumn;
  slip.input = adjustment.input;
  slip.result = adjustment.result;
  if (!declaration) return slip;
  if (declaration->spouse) {
    slip.spouse = PersonOf(declaration->spouse->name, declaration->spouse->kana);
  }
  for (const DeclaredDependant& person : declaration->dependants) {
    slip.dependants.push_back(PersonOf(person.name, person.kana));
  }
  for (const DeclaredSpecificRelative& person : declaration->specific_relatives) {
    slip.specific_relatives.push_back(PersonOf(person.name, person.kana));
  }
  for (const OutsidePay& pay : declaration->outside) {
    if (pay.kind == OutsidePayKind::kBonus) slip.payment_kind = kBonusPayKind;
    if (pay.kind == OutsidePayKind::kPreviousEmployer) {
      slip.notes.push_back(PreviousEmployerNote(pay));
    }
  }
  return slip;
}

SlipPayer PayerOf(const CompanySettings& settings, const CompanyRecord& company) {
  SlipPayer payer;
  payer.address = settings.Get(kPayerAddressSetting).value_or("");
  payer.name = settings.Get(kPayerNameSetting).value_or("");
  if (payer.name.empty()) payer.name = TrimFixed(company.Sya.text);
  payer.telephone = settings.Get(kPayerTelephoneSetting).value_or("");
  payer.contact = TrimFixed(company.Tan.text);
  return payer;
}

SlipFigures SlipFiguresOf(const YearEndSlip& slip) {
  const YearEndInput& in = slip.input;
  const YearEndResult& r = slip.result;
  SlipFigures f;
  f.notes = slip.notes;
  f.adjusted = r.adjusted;
  f.pay = in.pay;
  if (!r.adjusted) {
    f.tax = in.withheld;
    f.social_insurance = UnlessZero(in.social_insurance);
    return f;
  }
  const YearEndDeductions& d = r.deductions;
  f.after_adjustment = r.after_adjustment;
  f.deductions_total = d.total;
  f.tax = r.annual_tax;
  f.social_insurance = UnlessZero(d.social_insurance + d.small_business_mutual_aid);
  f.small_business_part = UnlessZero(d.small_business_mutual_aid);
  f.life = UnlessZero(d.life);
  f.earthquake = UnlessZero(d.earthquake);
  const std::int64_t housing = r.computed_tax - r.after_housing;
  f.housing = UnlessZero(housing);
  // The credit the tax could not take in full goes on to the municipality's tax.
  if (in.housing_loan_credit > housing) f.housing_possible = in.housing_loan_credit;
  f.spouse_deduction = UnlessZero(d.spouse + d.spouse_special);
  f.old_long_term = UnlessZero(in.old_long_term);
  f.basic = UnlessZero(d.basic);
  f.income_adjustment = UnlessZero(r.income_adjustment);
  f.specific_relatives = UnlessZero(d.specific_relatives);
  if (d.life > 0) {
    const LifePremiums& p = in.life;
    f.premiums = {UnlessZero(p.new_general), UnlessZero(p.old_general), UnlessZero(p.care_medical),
                  UnlessZero(p.new_pension), UnlessZero(p.old_pension)};
  }

  if (in.spouse && r.spouse) {
    const SpouseKind kind = r.spouse->kind;
    f.spouse_present = kind == SpouseKind::kSpouse || kind == SpouseKind::kElderly;
    f.spouse_elderly = kind == SpouseKind::kElderly;
    if (r.spouse->deduction > 0) {
      f.spouse = slip.spouse;
      f.spouse_income = in.spouse->income;
    }
    if (r.spouse->disability > 0) {
      CountDisability(f, in.spouse->disability);
      if (r.spouse->deduction == 0) f.notes.push_back("同一生計配偶者　" + slip.spouse.name);
    }
  }
  for (std::size_t i = 0; i < r.dependants.size() && i < in.dependants.size(); ++i) {
    const DependantResult& dependant = r.dependants[i];
    if (dependant.kind == DependantKind::kNotDependant) continue;
    const SlipPerson person = PersonAt(slip.dependants, i);
    switch (dependant.kind) {
      case DependantKind::kUnder16:
        ++f.under16;
        break;
      case DependantKind::kSpecific:
        ++f.specific;
        break;
      case DependantKind::kCohabitingParent:
        ++f.cohabiting_parents;
        [[fallthrough]];
      case DependantKind::kElderly:
        ++f.elderly;
        break;
      case DependantKind::kGeneral:
      case DependantKind::kNotDependant:
        ++f.other;
        break;
    }
    (dependant.kind == DependantKind::kUnder16 ? f.under16s : f.dependants).push_back(person);
    if (dependant.disability > 0) CountDisability(f, in.dependants[i].disability);
  }
  f.self_special_disabled = IsSpecial(in.self.disability);
  f.self_other_disabled = in.self.disability == Disability::kGeneral;
  f.widow = d.widow > 0;
  f.single_parent = d.single_parent > 0;
  f.working_student = d.working_student > 0;

  NotePeoplePastTheRows(f, f.dependants, "控除対象扶養親族");
  NotePeoplePastTheRows(f, f.under16s, "16歳未満の扶養親族");
  for (std::size_t i = 0; i < r.specific_relatives.size(); ++i) {
    if (r.specific_relatives[i].deduction == 0) continue;
    f.notes.push_back("特定親族　" + PersonAt(slip.specific_relatives, i).name);
  }
  return f;
}

}  // namespace rokuvane
