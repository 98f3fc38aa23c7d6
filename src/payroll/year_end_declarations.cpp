#include "payroll/year_end_declarations.h"

#include <charconv>
#include <span>
#include <stdexcept>

namespace rokuvane {
namespace {

constexpr std::string_view kYes = "yes";
constexpr std::string_view kNo = "no";

// The numbered people and pay lines: "Dependant.1.Born".
constexpr std::string_view kSpouse = "Spouse.";
constexpr std::string_view kDependant = "Dependant.";
constexpr std::string_view kSpecificRelative = "SpecificRelative.";
constexpr std::string_view kOutside = "Outside.";

struct OutsideKindName {
  OutsidePayKind kind;
  std::string_view name;
};
constexpr OutsideKindName kOutsideKinds[] = {
    {OutsidePayKind::kPreviousEmployer, "previous_employer"},
    {OutsidePayKind::kBonus, "bonus"},
};

std::string SectionOf(std::int16_t code) { return std::to_string(code); }

std::string Numbered(std::string_view group, std::size_t n, std::string_view key) {
  return std::string(group) + std::to_string(n) + "." + std::string(key);
}

std::string Joined(std::string_view group, std::string_view key) {
  return std::string(group) + std::string(key);
}

// One employee's section read entry by entry, each value checked.
class SectionReader {
 public:
  SectionReader(const ProfileText& text, std::int16_t code)
      : text_(text), section_(SectionOf(code)) {}

  std::optional<std::string> Get(const std::string& key) const { return text_.Get(section_, key); }

  [[noreturn]] void Refuse(const std::string& key, const std::string& what) const {
    throw std::invalid_argument("[" + section_ + "] " + key + ": " + what);
  }

  std::string Text(const std::string& key) const { return Get(key).value_or(""); }

  std::int64_t Amount(const std::string& key) const {
    const std::optional<std::string> text = Get(key);
    if (!text || text->empty()) return 0;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc{} || stop != end || (*text)[0] == '-' || value > kYearEndAmountLimit) {
      Refuse(key, "\"" + *text + "\" is not an amount in yen");
    }
    return value;
  }

  bool Flag(const std::string& key) const {
    const std::optional<std::string> text = Get(key);
    if (!text || text->empty() || *text == kNo) return false;
    if (*text == kYes) return true;
    Refuse(key, "\"" + *text + "\" is not yes or no");
  }

  std::optional<CalendarDate> Date(const std::string& key) const {
    const std::optional<std::string> text = Get(key);
    if (!text || text->empty()) return std::nullopt;
    const std::optional<CalendarDate> date = ParseIsoDateText(*text);
    if (!date) Refuse(key, "\"" + *text + "\" is not a date yyyy-mm-dd");
    return date;
  }

  CalendarDate NeededDate(const std::string& key) const {
    const std::optional<CalendarDate> date = Date(key);
    if (!date) Refuse(key, "missing");
    return *date;
  }

  Disability DisabilityOf(const std::string& key) const {
    const std::optional<std::string> text = Get(key);
    if (!text || text->empty()) return Disability::kNone;
    const std::optional<Disability> disability = DisabilityNamed(*text);
    if (!disability) {
      Refuse(key, "\"" + *text + "\" is not none, general, special or special_living_together");
    }
    return *disability;
  }

  OutsidePayKind OutsideKind(const std::string& key) const {
    const std::string text = Text(key);
    for (const OutsideKindName& entry : kOutsideKinds) {
      if (entry.name == text) return entry.kind;
    }
    Refuse(key, "\"" + text + "\" is not previous_employer or bonus");
  }

  // Whether person or line `n` of `group` has any of `keys`.
  bool HasNumbered(std::string_view group, std::size_t n,
                   std::span<const std::string_view> keys) const {
    for (std::string_view key : keys) {
      if (Get(Numbered(group, n, key))) return true;
    }
    return false;
  }

 private:
  const ProfileText& text_;
  std::string section_;
};

// The keys of each numbered group, in the order they are written.
constexpr std::string_view kPersonKeys[] = {"Name", "Kana", "Born", "Income"};
constexpr std::string_view kDependantKeys[] = {
    "Name", "Kana", "Born", "Income", "LivingTogether", "Disability", "LinealAscendant"};
constexpr std::string_view kOutsideKeys[] = {"Kind",     "Payer", "Pay", "SocialInsurance",
                                             "Withheld", "Left"};

// One employee's section written entry by entry: an empty value takes the key out.
class SectionWriter {
 public:
  SectionWriter(ProfileText& text, std::int16_t code) : text_(text), section_(SectionOf(code)) {}

  void Text(const std::string& key, std::string_view value) {
    if (value.empty()) {
      text_.Remove(section_, key);
    } else {
      text_.Set(section_, key, value);
    }
  }
  void Amount(const std::string& key, std::int64_t value) {
    Text(key, value == 0 ? "" : std::to_string(value));
  }
  void Flag(const std::string& key, bool value) { Text(key, value ? kYes : ""); }
  void Date(const std::string& key, const std::optional<CalendarDate>& date) {
    Text(key, date ? IsoDateText(*date) : "");
  }
  void DisabilityOf(const std::string& key, Disability disability) {
    Text(key, disability == Disability::kNone ? "" : DisabilityName(disability));
  }

  // Takes out the keys of every numbered entry of `group` from `first` on.
  void RemoveFrom(std::string_view group, std::size_t first,
                  std::span<const std::string_view> keys) {
    for (std::size_t n = first;; ++n) {
      bool any = false;
      for (std::string_view key : keys) {
        const std::string name = Numbered(group, n, key);
        if (text_.Get(section_, name)) {
          any = true;
          text_.Remove(section_, name);
        }
      }
      if (!any) return;
    }
  }

 private:
  ProfileText& text_;
  std::string section_;
};

}  // namespace

std::vector<std::int16_t> YearEndDeclarations::Codes() const {
  std::vector<std::int16_t> codes;
  for (const std::string& name : text_.Sections()) {
    std::int16_t code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    if (error == std::errc{} && end == name.data() + name.size() && code >= 1 &&
        SectionOf(code) == name) {
      codes.push_back(code);
    }
  }
  return codes;
}

bool YearEndDeclarations::Has(std::int16_t code) const {
  for (std::int16_t known : Codes()) {
    if (known == code) return true;
  }
  return false;
}

EmployeeDeclaration YearEndDeclarations::Of(std::int16_t code) const {
  const SectionReader in(text_, code);
  EmployeeDeclaration d;
  d.dependants_form_filed = in.Flag("Filed");
  if (in.Get(Joined(kSpouse, "Born")) || in.Get(Joined(kSpouse, "Name"))) {
    DeclaredSpouse spouse;
    spouse.name = in.Text(Joined(kSpouse, "Name"));
    spouse.kana = in.Text(Joined(kSpouse, "Kana"));
    spouse.facts.born = in.NeededDate(Joined(kSpouse, "Born"));
    spouse.facts.income = in.Amount(Joined(kSpouse, "Income"));
    spouse.facts.disability = in.DisabilityOf(Joined(kSpouse, "Disability"));
    d.spouse = std::move(spouse);
  }
  for (std::size_t n = 1; in.HasNumbered(kDependant, n, kDependantKeys); ++n) {
    DeclaredDependant person;
    person.name = in.Text(Numbered(kDependant, n, "Name"));
    person.kana = in.Text(Numbered(kDependant, n, "Kana"));
    person.facts.born = in.NeededDate(Numbered(kDependant, n, "Born"));
    person.facts.income = in.Amount(Numbered(kDependant, n, "Income"));
    person.facts.living_together = in.Flag(Numbered(kDependant, n, "LivingTogether"));
    person.facts.disability = in.DisabilityOf(Numbered(kDependant, n, "Disability"));
    person.facts.lineal_ascendant = in.Flag(Numbered(kDependant, n, "LinealAscendant"));
    d.dependants.push_back(std::move(person));
  }
  for (std::size_t n = 1; in.HasNumbered(kSpecificRelative, n, kPersonKeys); ++n) {
    DeclaredSpecificRelative person;
    person.name = in.Text(Numbered(kSpecificRelative, n, "Name"));
    person.kana = in.Text(Numbered(kSpecificRelative, n, "Kana"));
    person.facts.born = in.NeededDate(Numbered(kSpecificRelative, n, "Born"));
    person.facts.income = in.Amount(Numbered(kSpecificRelative, n, "Income"));
    d.specific_relatives.push_back(std::move(person));
  }
  d.self.disability = in.DisabilityOf("Self.Disability");
  if (d.self.disability == Disability::kSpecialLivingTogether) {
    in.Refuse("Self.Disability", "the employee is none, general or special");
  }
  d.self.widow = in.Flag("Self.Widow");
  d.self.single_parent = in.Flag("Self.SingleParent");
  d.self.working_student = in.Flag("Self.WorkingStudent");
  d.other_income = in.Amount("OtherIncome");
  d.income_adjustment_declared = in.Flag("IncomeAdjustment");
  d.life.new_general = in.Amount("Life.NewGeneral");
  d.life.old_general = in.Amount("Life.OldGeneral");
  d.life.care_medical = in.Amount("Life.CareMedical");
  d.life.new_pension = in.Amount("Life.NewPension");
  d.life.old_pension = in.Amount("Life.OldPension");
  d.earthquake = in.Amount("Earthquake");
  d.old_long_term = in.Amount("OldLongTerm");
  d.social_insurance_declared = in.Amount("SocialInsuranceDeclared");
  d.small_business_mutual_aid = in.Amount("SmallBusinessMutualAid");
  d.housing_loan_credit = in.Amount("HousingLoanCredit");
  for (std::size_t n = 1; in.HasNumbered(kOutside, n, kOutsideKeys); ++n) {
    OutsidePay line;
    line.kind = in.OutsideKind(Numbered(kOutside, n, "Kind"));
    line.payer = in.Text(Numbered(kOutside, n, "Payer"));
    line.pay = in.Amount(Numbered(kOutside, n, "Pay"));
    line.social_insurance = in.Amount(Numbered(kOutside, n, "SocialInsurance"));
    line.withheld = in.Amount(Numbered(kOutside, n, "Withheld"));
    line.left = in.Date(Numbered(kOutside, n, "Left"));
    d.outside.push_back(std::move(line));
  }
  return d;
}

void YearEndDeclarations::Set(std::int16_t code, const EmployeeDeclaration& d) {
  // Built on a copy, so a text the file cannot hold leaves the declarations as they were.
  ProfileText text = text_;
  SectionWriter out(text, code);
  // A section of its own even when every entry is empty: the employee is on the list.
  out.Text("Filed", d.dependants_form_filed ? kYes : kNo);
  const DeclaredSpouse none;
  const DeclaredSpouse& spouse = d.spouse ? *d.spouse : none;
  out.Text(Joined(kSpouse, "Name"), spouse.name);
  out.Text(Joined(kSpouse, "Kana"), spouse.kana);
  out.Date(Joined(kSpouse, "Born"),
           d.spouse ? std::optional<CalendarDate>(spouse.facts.born) : std::nullopt);
  out.Amount(Joined(kSpouse, "Income"), spouse.facts.income);
  out.DisabilityOf(Joined(kSpouse, "Disability"), spouse.facts.disability);
  for (std::size_t i = 0; i < d.dependants.size(); ++i) {
    const DeclaredDependant& person = d.dependants[i];
    const std::size_t n = i + 1;
    out.Text(Numbered(kDependant, n, "Name"), person.name);
    out.Text(Numbered(kDependant, n, "Kana"), person.kana);
    out.Date(Numbered(kDependant, n, "Born"), person.facts.born);
    out.Amount(Numbered(kDependant, n, "Income"), person.facts.income);
    out.Flag(Numbered(kDependant, n, "LivingTogether"), person.facts.living_together);
    out.DisabilityOf(Numbered(kDependant, n, "Disability"), person.facts.disability);
    out.Flag(Numbered(kDependant, n, "LinealAscendant"), person.facts.lineal_ascendant);
  }
  out.RemoveFrom(kDependant, d.dependants.size() + 1, kDependantKeys);
  for (std::size_t i = 0; i < d.specific_relatives.size(); ++i) {
    const DeclaredSpecificRelative& person = d.specific_relatives[i];
    const std::size_t n = i + 1;
    out.Text(Numbered(kSpecificRelative, n, "Name"), person.name);
    out.Text(Numbered(kSpecificRelative, n, "Kana"), person.kana);
    out.Date(Numbered(kSpecificRelative, n, "Born"), person.facts.born);
    out.Amount(Numbered(kSpecificRelative, n, "Income"), person.facts.income);
  }
  out.RemoveFrom(kSpecificRelative, d.specific_relatives.size() + 1, kPersonKeys);
  out.DisabilityOf("Self.Disability", d.self.disability);
  out.Flag("Self.Widow", d.self.widow);
  out.Flag("Self.SingleParent", d.self.single_parent);
  out.Flag("Self.WorkingStudent", d.self.working_student);
  out.Amount("OtherIncome", d.other_income);
  out.Flag("IncomeAdjustment", d.income_adjustment_declared);
  out.Amount("Life.NewGeneral", d.life.new_general);
  out.Amount("Life.OldGeneral", d.life.old_general);
  out.Amount("Life.CareMedical", d.life.care_medical);
  out.Amount("Life.NewPension", d.life.new_pension);
  out.Amount("Life.OldPension", d.life.old_pension);
  out.Amount("Earthquake", d.earthquake);
  out.Amount("OldLongTerm", d.old_long_term);
  out.Amount("SocialInsuranceDeclared", d.social_insurance_declared);
  out.Amount("SmallBusinessMutualAid", d.small_business_mutual_aid);
  out.Amount("HousingLoanCredit", d.housing_loan_credit);
  for (std::size_t i = 0; i < d.outside.size(); ++i) {
    const OutsidePay& line = d.outside[i];
    const std::size_t n = i + 1;
    for (const OutsideKindName& entry : kOutsideKinds) {
      if (entry.kind == line.kind) out.Text(Numbered(kOutside, n, "Kind"), entry.name);
    }
    out.Text(Numbered(kOutside, n, "Payer"), line.payer);
    out.Amount(Numbered(kOutside, n, "Pay"), line.pay);
    out.Amount(Numbered(kOutside, n, "SocialInsurance"), line.social_insurance);
    out.Amount(Numbered(kOutside, n, "Withheld"), line.withheld);
    out.Date(Numbered(kOutside, n, "Left"), line.left);
  }
  out.RemoveFrom(kOutside, d.outside.size() + 1, kOutsideKeys);
  text_ = std::move(text);
}

YearEndInput YearEndInputOf(int year, const YearPayFigures& cards, const EmployeeDeclaration& d) {
  YearEndInput in;
  in.year = year;
  in.pay = cards.pay;
  in.social_insurance = cards.social_insurance;
  in.withheld = cards.withheld;
  for (const OutsidePay& line : d.outside) {
    in.pay += line.pay;
    in.social_insurance += line.social_insurance;
    in.withheld += line.withheld;
  }
  in.last_pay_tax = cards.last_pay_tax;
  in.social_insurance_declared = d.social_insurance_declared;
  in.small_business_mutual_aid = d.small_business_mutual_aid;
  in.life = d.life;
  in.earthquake = d.earthquake;
  in.old_long_term = d.old_long_term;
  in.other_income = d.other_income;
  if (d.spouse) in.spouse = d.spouse->facts;
  for (const DeclaredDependant& person : d.dependants) in.dependants.push_back(person.facts);
  for (const DeclaredSpecificRelative& person : d.specific_relatives) {
    in.specific_relatives.push_back(person.facts);
  }
  in.self = d.self;
  in.housing_loan_credit = d.housing_loan_credit;
  in.income_adjustment_declared = d.income_adjustment_declared;
  return in;
}

}  // namespace rokuvane
