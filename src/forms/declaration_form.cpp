#include "forms/declaration_form.h"

#include <algorithm>
#include <cstdint>

#include "forms/number_entry.h"
#include "payroll/amounts.h"
#include "payroll/year_end.h"
#include "store/datetime.h"

namespace rokuvane {
namespace {

constexpr char kDateHint[] = "日付は 1980/01/01 のように入力してください。";
constexpr char kBornNeededHint[] = "生年月日を入力してください。";
constexpr char kWidowAndSingleParentMessage[] =
    "寡婦とひとり親は、どちらか一方だけを選んでください。";
constexpr Range kDeclarationAmountRange{0, kYearEndAmountLimit};

std::string AmountText(std::int64_t yen) { return yen == 0 ? "" : FormatAmount(yen); }
std::string DateText(const std::optional<CalendarDate>& date) {
  return date ? FormatDate(*date) : "";
}

PersonBoxes PersonOf(const std::string& name, const std::string& kana, const CalendarDate& born,
                     std::int64_t income) {
  return {name, kana, FormatDate(born), AmountText(income)};
}

bool IsEmpty(const PersonBoxes& p) {
  return p.Nama.empty() && p.Kana.empty() && p.Born.empty() && p.Syotoku.empty();
}

// Reads box after box; the first refusal stops the reading.
class FormReader {
 public:
  explicit FormReader(int tax_year) : tax_year_(tax_year) {}

  bool refused() const { return refusal_.has_value(); }
  const std::optional<DeclarationFormRefusal>& refusal() const { return refusal_; }

  void Refuse(const std::string& control, std::string_view text, std::string_view hint) {
    if (refused()) return;
    CheckResult check;
    check.passed = false;
    check.title = std::string(kInputErrorTitle);
    check.critical = true;
    check.message = text.empty() ? std::string(hint)
                                 : "[ " + std::string(text) + " ] は無効な値です。" +
                                       std::string(kMessageLineBreak) + std::string(hint);
    refusal_ = DeclarationFormRefusal{control, std::move(check)};
  }

  std::int64_t Amount(const std::string& control, const std::string& text) {
    if (refused()) return 0;
    const NumberEntry entry = ReadWholeNumberEntry(text, kDeclarationAmountRange);
    if (!entry.value) {
      refusal_ = DeclarationFormRefusal{control, entry.check};
      return 0;
    }
    return *entry.value;
  }

  std::optional<CalendarDate> Date(const std::string& control, const std::string& text) {
    if (refused() || text.empty()) return std::nullopt;
    const std::optional<CalendarDate> date = ParseDateText(text);
    if (!date) Refuse(control, text, kDateHint);
    return date;
  }

  // A person's birth date: needed, and on or before 31 December of the tax year.
  CalendarDate Born(const std::string& control, const std::string& text) {
    if (refused()) return {};
    if (text.empty()) {
      Refuse(control, "", kBornNeededHint);
      return {};
    }
    const std::optional<CalendarDate> date = Date(control, text);
    if (!date) return {};
    if (date->year > tax_year_) {
      Refuse(control, text, std::to_string(tax_year_) + "/12/31までの日付を入力してください。");
      return {};
    }
    return *date;
  }

 private:
  int tax_year_;
  std::optional<DeclarationFormRefusal> refusal_;
};

Disability DisabilityOfChoice(int choice, int choices) {
  if (choice < 0 || choice >= choices) return Disability::kNone;
  return static_cast<Disability>(choice);
}

}  // namespace

std::string RowControl(std::string_view name, std::size_t row) {
  return std::string(name) + "(" + std::to_string(row) + ")";
}

DeclarationFormValues DeclarationFormOf(const std::optional<EmployeeDeclaration>& declaration,
                                        const EmployeeDetail& detail,
                                        std::string_view municipality) {
  DeclarationFormValues v;
  v.Kana = detail.kana;
  v.Born = DateText(detail.born);
  v.Jyusyo = detail.address;
  v.Sityoson = std::string(municipality);
  v.Taisyoku = DateText(detail.left);
  const EmployeeDeclaration d = declaration.value_or(EmployeeDeclaration{});
  v.Teisyutu = d.dependants_form_filed;
  v.HonSyo = static_cast<int>(d.self.disability);
  v.Kafu = d.self.widow;
  v.Hitori = d.self.single_parent;
  v.Kinro = d.self.working_student;
  v.Syotoku = AmountText(d.other_income);
  v.Tyosei = d.income_adjustment_declared;
  if (d.spouse) {
    v.Hai = PersonOf(d.spouse->name, d.spouse->kana, d.spouse->facts.born, d.spouse->facts.income);
    v.HaiSyo = static_cast<int>(d.spouse->facts.disability);
  }
  for (const DeclaredDependant& p : d.dependants) {
    v.Fuyo.push_back({PersonOf(p.name, p.kana, p.facts.born, p.facts.income),
                      p.facts.living_together, static_cast<int>(p.facts.disability),
                      p.facts.lineal_ascendant});
  }
  v.Fuyo.resize(std::max(v.Fuyo.size(), kDependantRows));
  for (const DeclaredSpecificRelative& p : d.specific_relatives) {
    v.Toku.push_back(PersonOf(p.name, p.kana, p.facts.born, p.facts.income));
  }
  v.Toku.resize(std::max(v.Toku.size(), kSpecificRelativeRows));
  v.SeiSin = AmountText(d.life.new_general);
  v.SeiKyu = AmountText(d.life.old_general);
  v.Kaigo = AmountText(d.life.care_medical);
  v.NenSin = AmountText(d.life.new_pension);
  v.NenKyu = AmountText(d.life.old_pension);
  v.Jisin = AmountText(d.earthquake);
  v.TyokiKyu = AmountText(d.old_long_term);
  v.Syaho = AmountText(d.social_insurance_declared);
  v.Kyosai = AmountText(d.small_business_mutual_aid);
  v.Jyutaku = AmountText(d.housing_loan_credit);
  for (const OutsidePay& line : d.outside) {
    v.Zen.push_back({static_cast<int>(line.kind), line.payer, AmountText(line.pay),
                     AmountText(line.social_insurance), AmountText(line.withheld),
                     DateText(line.left)});
  }
  v.Zen.resize(std::max(v.Zen.size(), kOutsideRows));
  return v;
}

DeclarationFormResult ReadDeclarationForm(const DeclarationFormValues& v, int tax_year) {
  FormReader in(tax_year);
  DeclarationForm form;
  EmployeeDetail& detail = form.detail;
  detail.kana = v.Kana;
  detail.born = in.Date("Born", v.Born);
  detail.address = v.Jyusyo;
  form.municipality = v.Sityoson;
  detail.left = in.Date("Taisyoku", v.Taisyoku);

  EmployeeDeclaration& d = form.declaration;
  d.dependants_form_filed = v.Teisyutu;
  d.self.disability = DisabilityOfChoice(v.HonSyo, kSelfDisabilityChoices);
  d.self.widow = v.Kafu;
  d.self.single_parent = v.Hitori;
  d.self.working_student = v.Kinro;
  if (v.Kafu && v.Hitori) in.Refuse("Kafu", "", kWidowAndSingleParentMessage);
  d.other_income = in.Amount("Syotoku", v.Syotoku);
  d.income_adjustment_declared = v.Tyosei;

  if (!IsEmpty(v.Hai)) {
    DeclaredSpouse spouse;
    spouse.name = v.Hai.Nama;
    spouse.kana = v.Hai.Kana;
    spouse.facts.born = in.Born("HaiBorn", v.Hai.Born);
    spouse.facts.income = in.Amount("HaiSyotoku", v.Hai.Syotoku);
    spouse.facts.disability = DisabilityOfChoice(v.HaiSyo, kPersonDisabilityChoices);
    d.spouse = spouse;
  }
  for (std::size_t i = 0; i < v.Fuyo.size(); ++i) {
    const DependantBoxes& row = v.Fuyo[i];
    if (IsEmpty(row.person)) continue;
    DeclaredDependant p;
    p.name = row.person.Nama;
    p.kana = row.person.Kana;
    p.facts.born = in.Born(RowControl("FuyoBorn", i), row.person.Born);
    p.facts.income = in.Amount(RowControl("FuyoSyotoku", i), row.person.Syotoku);
    p.facts.living_together = row.Dokyo;
    p.facts.disability = DisabilityOfChoice(row.Syo, kPersonDisabilityChoices);
    p.facts.lineal_ascendant = row.Rosin;
    d.dependants.push_back(std::move(p));
  }
  for (std::size_t i = 0; i < v.Toku.size(); ++i) {
    const PersonBoxes& row = v.Toku[i];
    if (IsEmpty(row)) continue;
    DeclaredSpecificRelative p;
    p.name = row.Nama;
    p.kana = row.Kana;
    p.facts.born = in.Born(RowControl("TokuBorn", i), row.Born);
    p.facts.income = in.Amount(RowControl("TokuSyotoku", i), row.Syotoku);
    d.specific_relatives.push_back(std::move(p));
  }
  d.life.new_general = in.Amount("SeiSin", v.SeiSin);
  d.life.old_general = in.Amount("SeiKyu", v.SeiKyu);
  d.life.care_medical = in.Amount("Kaigo", v.Kaigo);
  d.life.new_pension = in.Amount("NenSin", v.NenSin);
  d.life.old_pension = in.Amount("NenKyu", v.NenKyu);
  d.earthquake = in.Amount("Jisin", v.Jisin);
  d.old_long_term = in.Amount("TyokiKyu", v.TyokiKyu);
  d.social_insurance_declared = in.Amount("Syaho", v.Syaho);
  d.small_business_mutual_aid = in.Amount("Kyosai", v.Kyosai);
  d.housing_loan_credit = in.Amount("Jyutaku", v.Jyutaku);
  for (std::size_t i = 0; i < v.Zen.size(); ++i) {
    const OutsideBoxes& row = v.Zen[i];
    if (row.Nama.empty() && row.Siha.empty() && row.Syaho.empty() && row.Gen.empty() &&
        row.Taisyoku.empty()) {
      continue;
    }
    OutsidePay line;
    line.kind = row.Ku == 1 ? OutsidePayKind::kBonus : OutsidePayKind::kPreviousEmployer;
    line.payer = row.Nama;
    line.pay = in.Amount(RowControl("ZenSiha", i), row.Siha);
    line.social_insurance = in.Amount(RowControl("ZenSyaho", i), row.Syaho);
    line.withheld = in.Amount(RowControl("ZenGen", i), row.Gen);
    line.left = in.Date(RowControl("ZenTaisyoku", i), row.Taisyoku);
    d.outside.push_back(std::move(line));
  }

  if (in.refused()) return {std::nullopt, in.refusal()};
  return {std::move(form), std::nullopt};
}

}  // namespace rokuvane

namespace rokuvane {

std::string DeclarationSaveQuestion(std::string_view name) {
  return std::string(name) + "さんの申告書が変更されています。登録しますか？";
}

std::string DeclarationCaption(int tax_year, std::int16_t code, std::string_view name) {
  return "年末調整の申告書　" + std::to_string(tax_year) + "年分　" + std::to_string(code) + " " +
         std::string(name);
}

}  // namespace rokuvane
