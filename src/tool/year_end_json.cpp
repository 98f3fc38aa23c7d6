#include "tool/year_end_json.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "store/datetime.h"
#include "store/iso_date.h"
#include "tool/json_writer.h"

namespace rokuvane {
namespace {

using Kind = JsonValue::Kind;

// Members of one kind, each with the field of `Record` it goes into.
template <typename Record, typename Value>
using MemberFields = std::pair<std::string_view, Value Record::*>;

// The members of one object, each taken once; what is left is unknown.
class Fields {
 public:
  Fields(const JsonValue& value, std::string path) : value_(value), path_(std::move(path)) {
    if (value.kind != Kind::kObject) {
      Refuse(path_.empty() ? "the document" : path_,
             "expected an object, not " + JsonKindName(value.kind));
    }
  }

  [[noreturn]] static void Refuse(const std::string& field, const std::string& what) {
    throw std::invalid_argument(field + ": " + what);
  }

  std::string Path(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

  const JsonValue* Take(std::string_view key) {
    taken_.emplace(key);
    return value_.Find(key);
  }

  const JsonValue& Need(std::string_view key) {
    const JsonValue* value = Take(key);
    if (value == nullptr) Refuse(Path(key), "missing");
    return *value;
  }

  std::int64_t Whole(std::string_view key, const JsonValue& value) const {
    if (value.kind != Kind::kNumber || !value.integer) {
      Refuse(Path(key),
             "expected a whole number, not " +
                 (value.kind == Kind::kNumber ? JsonShown(value.text) : JsonKindName(value.kind)));
    }
    return *value.integer;
  }

  std::int64_t Amount(std::string_view key) {
    return Optional(key, std::int64_t{0},
                    [&](const JsonValue& value) { return Whole(key, value); });
  }

  std::int64_t NeededAmount(std::string_view key) { return Whole(key, Need(key)); }

  bool Flag(std::string_view key) {
    return Optional(key, false, [&](const JsonValue& value) {
      if (value.kind != Kind::kBool) {
        Refuse(Path(key), "expected true or false, not " + JsonKindName(value.kind));
      }
      return value.boolean;
    });
  }

  std::string Text(std::string_view key, const JsonValue& value) const {
    if (value.kind != Kind::kString) {
      Refuse(Path(key), "expected a string, not " + JsonKindName(value.kind));
    }
    return value.text;
  }

  CalendarDate DateOf(std::string_view key, const JsonValue& value) const {
    const std::string text = Text(key, value);
    const std::optional<CalendarDate> date = ReadIsoDate(text);
    if (!date) Refuse(Path(key), "\"" + JsonShown(text) + "\" is not a date YYYY-MM-DD");
    return *date;
  }

  CalendarDate Date(std::string_view key) { return DateOf(key, Need(key)); }

  std::optional<CalendarDate> OptionalDate(std::string_view key) {
    return Optional(key, std::optional<CalendarDate>(),
                    [&](const JsonValue& value) { return std::optional(DateOf(key, value)); });
  }

  // A text printed as it is: empty when left out; a control character would reach the page.
  std::string FreeText(std::string_view key) {
    return Optional(key, std::string(), [&](const JsonValue& value) {
      std::string text = Text(key, value);
      for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          Refuse(Path(key), "\"" + JsonShown(text) + "\" holds a control character");
        }
      }
      return text;
    });
  }

  std::int64_t WholeIn(std::string_view key, std::int64_t min, std::int64_t max) {
    return Optional(key, std::int64_t{0}, [&](const JsonValue& value) {
      const std::int64_t whole = Whole(key, value);
      if (whole < min || whole > max) {
        Refuse(Path(key), std::to_string(whole) + " is outside " + std::to_string(min) + ".." +
                              std::to_string(max));
      }
      return whole;
    });
  }

  Disability DisabilityOf(std::string_view key, bool self) {
    return Optional(key, Disability::kNone, [&](const JsonValue& value) {
      const std::string text = Text(key, value);
      const std::optional<Disability> disability = DisabilityNamed(text);
      if (disability && !(self && *disability == Disability::kSpecialLivingTogether)) {
        return *disability;
      }
      Refuse(Path(key), "\"" + JsonShown(text) + "\" is not " +
                            (self ? "none, general or special"
                                  : "none, general, special or special_living_together"));
    });
  }

  // Each member of a table into its field of `record`, read alike (Amount, Flag, FreeText).
  template <typename Record, typename Value, std::size_t N>
  void Into(Record& record, const MemberFields<Record, Value> (&members)[N],
            Value (Fields::*read)(std::string_view)) {
    for (const auto& [key, field] : members) record.*field = (this->*read)(key);
  }

  // An array member, each element as `path[i]`.
  template <typename Read>
  void EachElement(std::string_view key, Read read) {
    const JsonValue* value = Take(key);
    if (value == nullptr) return;
    if (value->kind != Kind::kArray) {
      Refuse(Path(key), "expected an array, not " + JsonKindName(value->kind));
    }
    for (std::size_t i = 0; i < value->elements.size(); ++i) {
      read(value->elements[i], Path(key) + "[" + std::to_string(i) + "]");
    }
  }

  // Every member was taken: a misspelt name is never silently left out.
  void Finish() const {
    for (const auto& [key, value] : value_.members) {
      if (!taken_.contains(key)) Refuse(Path(JsonShown(key)), "unknown field");
    }
  }

 private:
  // A member that may be left out: `absent` when it is, else what `read` makes of it.
  template <typename Value, typename Read>
  Value Optional(std::string_view key, Value absent, Read read) {
    const JsonValue* value = Take(key);
    return value == nullptr ? absent : read(*value);
  }

  const JsonValue& value_;
  std::string path_;
  std::set<std::string, std::less<>> taken_;
};

// An object read into a new record by `read`; a member it does not take is refused.
template <typename Record, typename Read>
Record ReadObject(const JsonValue& value, const std::string& path, Read read) {
  Fields fields(value, path);
  Record record;
  read(fields, record);
  fields.Finish();
  return record;
}

constexpr MemberFields<LifePremiums, std::int64_t> kLifeAmounts[] = {
    {"new_general", &LifePremiums::new_general},   {"old_general", &LifePremiums::old_general},
    {"care_medical", &LifePremiums::care_medical}, {"new_pension", &LifePremiums::new_pension},
    {"old_pension", &LifePremiums::old_pension},
};
constexpr MemberFields<SlipPerson, std::string> kPersonTexts[] = {
    {"name", &SlipPerson::name},
    {"kana", &SlipPerson::kana},
};
constexpr MemberFields<SelfDeclaration, bool> kSelfFlags[] = {
    {"widow", &SelfDeclaration::widow},
    {"single_parent", &SelfDeclaration::single_parent},
    {"working_student", &SelfDeclaration::working_student},
};
constexpr MemberFields<YearEndSlip, std::string> kEmployeeTexts[] = {
    {"name", &YearEndSlip::name},
    {"kana", &YearEndSlip::kana},
    {"address", &YearEndSlip::address},
    {"municipality", &YearEndSlip::municipality},
};
constexpr MemberFields<SlipMarks, bool> kEmployeeMarks[] = {
    {"minor", &SlipMarks::minor}, {"foreigner", &SlipMarks::foreigner},
    {"died", &SlipMarks::died},   {"disaster", &SlipMarks::disaster},
    {"otsu", &SlipMarks::otsu},
};
constexpr MemberFields<SlipPayer, std::string> kPayerTexts[] = {
    {"address", &SlipPayer::address},
    {"name", &SlipPayer::name},
    {"telephone", &SlipPayer::telephone},
    {"contact", &SlipPayer::contact},
};

LifePremiums ReadLife(const JsonValue& value, const std::string& path) {
  return ReadObject<LifePremiums>(value, path, [](Fields& fields, LifePremiums& life) {
    fields.Into(life, kLifeAmounts, &Fields::Amount);
  });
}

// A person a declaration names: the name and kana the forms print, the birthday and income
// every declaration holds, then what `more` takes.
template <typename Declaration, typename More>
Declaration ReadDeclared(const JsonValue& value, const std::string& path, SlipPerson& person,
                         More more) {
  return ReadObject<Declaration>(value, path, [&](Fields& fields, Declaration& declared) {
    fields.Into(person, kPersonTexts, &Fields::FreeText);
    declared.born = fields.Date("born");
    declared.income = fields.NeededAmount("income");
    more(fields, declared);
  });
}

SpouseDeclaration ReadSpouse(const JsonValue& value, const std::string& path, SlipPerson& person) {
  return ReadDeclared<SpouseDeclaration>(
      value, path, person, [](Fields& fields, SpouseDeclaration& spouse) {
        spouse.disability = fields.DisabilityOf("disability", false);
      });
}

DependantDeclaration ReadDependant(const JsonValue& value, const std::string& path,
                                   SlipPerson& person) {
  return ReadDeclared<DependantDeclaration>(
      value, path, person, [](Fields& fields, DependantDeclaration& dependant) {
        dependant.living_together = fields.Flag("living_together");
        dependant.disability = fields.DisabilityOf("disability", false);
        dependant.lineal_ascendant = fields.Flag("lineal_ascendant");
      });
}

SpecificRelativeDeclaration ReadSpecificRelative(const JsonValue& value, const std::string& path,
                                                 SlipPerson& person) {
  return ReadDeclared<SpecificRelativeDeclaration>(value, path, person,
                                                   [](Fields&, SpecificRelativeDeclaration&) {});
}

SelfDeclaration ReadSelf(const JsonValue& value, const std::string& path) {
  return ReadObject<SelfDeclaration>(value, path, [](Fields& fields, SelfDeclaration& self) {
    self.disability = fields.DisabilityOf("disability", true);
    fields.Into(self, kSelfFlags, &Fields::Flag);
  });
}

// The employee's details; its dates must lie in what the year allows.
void ReadEmployee(const JsonValue& value, const std::string& path, int year, YearEndSlip& slip) {
  Fields fields(value, path);
  slip.code = static_cast<std::int16_t>(fields.WholeIn("code", 0, 32767));
  fields.Into(slip, kEmployeeTexts, &Fields::FreeText);
  slip.born = fields.OptionalDate("born");
  if (slip.born && *slip.born > CalendarDate{year, 12, 31}) {
    Fields::Refuse(fields.Path("born"), "born after the end of the year");
  }
  if (std::string kind = fields.FreeText("payment_kind"); !kind.empty()) {
    slip.payment_kind = std::move(kind);
  }
  const auto day_of_the_year = [&](std::string_view key) {
    std::optional<CalendarDate> date = fields.OptionalDate(key);
    if (date && date->year != year) {
      Fields::Refuse(fields.Path(key), "not a day of " + std::to_string(year));
    }
    return date;
  };
  slip.joined = day_of_the_year("joined");
  slip.left = day_of_the_year("left");
  if (slip.joined && slip.left && *slip.left < *slip.joined) {
    Fields::Refuse(fields.Path("left"), "before the day the employee joined");
  }
  fields.Into(slip.marks, kEmployeeMarks, &Fields::Flag);
  fields.Finish();
}

HousingLoanBreakdown ReadHousingLoan(const JsonValue& value, const std::string& path) {
  return ReadObject<HousingLoanBreakdown>(
      value, path, [](Fields& fields, HousingLoanBreakdown& housing) {
        housing.count = static_cast<int>(fields.WholeIn("count", 0, 99));
        std::size_t index = 0;
        fields.EachElement("entries", [&](const JsonValue& element, const std::string& entry_path) {
          if (index >= housing.entries.size()) {
            Fields::Refuse(entry_path, "the form holds two entries");
          }
          housing.entries[index++] = ReadObject<HousingLoanEntry>(
              element, entry_path, [](Fields& entry, HousingLoanEntry& e) {
                e.moved_in = entry.OptionalDate("moved_in");
                e.kind = entry.FreeText("kind");
                if (const JsonValue* balance = entry.Take("balance")) {
                  e.balance = entry.Whole("balance", *balance);
                  if (*e.balance < 0 || *e.balance > kYearEndAmountLimit) {
                    Fields::Refuse(entry.Path("balance"),
                                   std::to_string(*e.balance) + " is outside 0.." +
                                       std::to_string(kYearEndAmountLimit) + " yen");
                  }
                }
              });
        });
      });
}

SlipPayer ReadPayer(const JsonValue& value, const std::string& path) {
  return ReadObject<SlipPayer>(value, path, [](Fields& fields, SlipPayer& payer) {
    fields.Into(payer, kPayerTexts, &Fields::FreeText);
  });
}

const char* DependantKindName(DependantKind kind) {
  switch (kind) {
    case DependantKind::kNotDependant:
      return "not_dependant";
    case DependantKind::kUnder16:
      return "under_16";
    case DependantKind::kGeneral:
      return "general";
    case DependantKind::kSpecific:
      return "specific";
    case DependantKind::kElderly:
      return "elderly";
    case DependantKind::kCohabitingParent:
      return "cohabiting_parent";
  }
  return "";
}

const char* SpouseKindName(SpouseKind kind) {
  switch (kind) {
    case SpouseKind::kNone:
      return "none";
    case SpouseKind::kSpouse:
      return "spouse";
    case SpouseKind::kElderly:
      return "elderly";
    case SpouseKind::kSpecial:
      return "special";
  }
  return "";
}

void Member(JsonWriter& json, std::string_view key, std::int64_t value) {
  json.Key(key);
  json.Int(value);
}

void WriteDeductions(JsonWriter& json, const YearEndDeductions& d) {
  json.Key("deductions");
  json.BeginObject();
  Member(json, "social_insurance", d.social_insurance);
  Member(json, "small_business_mutual_aid", d.small_business_mutual_aid);
  Member(json, "life", d.life);
  Member(json, "earthquake", d.earthquake);
  Member(json, "spouse", d.spouse);
  Member(json, "spouse_special", d.spouse_special);
  Member(json, "specific_relatives", d.specific_relatives);
  Member(json, "dependants", d.dependants);
  Member(json, "disability", d.disability);
  Member(json, "widow", d.widow);
  Member(json, "single_parent", d.single_parent);
  Member(json, "working_student", d.working_student);
  Member(json, "basic", d.basic);
  Member(json, "total", d.total);
  json.EndObject();
}

void WriteDetails(JsonWriter& json, const YearEndResult& r) {
  json.Key("details");
  json.BeginObject();
  json.Key("life");
  json.BeginObject();
  json.Key("young_formula");
  json.Bool(r.life.young_formula);
  Member(json, "general", r.life.general);
  Member(json, "care_medical", r.life.care_medical);
  Member(json, "pension", r.life.pension);
  Member(json, "total", r.life.total);
  json.EndObject();
  json.Key("earthquake");
  json.BeginObject();
  Member(json, "earthquake", r.earthquake.earthquake);
  Member(json, "old_long_term", r.earthquake.old_long_term);
  Member(json, "total", r.earthquake.total);
  json.EndObject();
  json.Key("spouse");
  if (r.spouse) {
    json.BeginObject();
    Member(json, "age", r.spouse->age);
    json.Key("kind");
    json.String(SpouseKindName(r.spouse->kind));
    Member(json, "deduction", r.spouse->deduction);
    Member(json, "disability", r.spouse->disability);
    json.EndObject();
  } else {
    json.Null();
  }
  json.Key("dependants");
  json.BeginArray();
  for (const DependantResult& d : r.dependants) {
    json.BeginObject();
    Member(json, "age", d.age);
    json.Key("kind");
    json.String(DependantKindName(d.kind));
    Member(json, "deduction", d.deduction);
    Member(json, "disability", d.disability);
    json.EndObject();
  }
  json.EndArray();
  json.Key("specific_relatives");
  json.BeginArray();
  for (const SpecificRelativeResult& s : r.specific_relatives) {
    json.BeginObject();
    Member(json, "age", s.age);
    Member(json, "deduction", s.deduction);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace

YearEndDocument ReadYearEndDocument(const JsonValue& document) {
  Fields fields(document, "");
  YearEndDocument read;
  YearEndSlip& slip = read.slip;
  YearEndInput& in = slip.input;
  const std::int64_t year = fields.NeededAmount("year");
  if (year < 1 || year > 9999) Fields::Refuse("year", std::to_string(year) + " is not a year");
  in.year = static_cast<int>(year);
  in.pay = fields.NeededAmount("pay");
  in.social_insurance = fields.Amount("social_insurance");
  in.social_insurance_declared = fields.Amount("social_insurance_declared");
  in.small_business_mutual_aid = fields.Amount("small_business_mutual_aid");
  in.withheld = fields.NeededAmount("withheld");
  in.last_pay_tax = fields.Amount("last_pay_tax");
  if (const JsonValue* life = fields.Take("life")) in.life = ReadLife(*life, "life");
  in.earthquake = fields.Amount("earthquake");
  in.old_long_term = fields.Amount("old_long_term");
  in.other_income = fields.Amount("other_income");
  if (const JsonValue* spouse = fields.Take("spouse"); spouse && spouse->kind != Kind::kNull) {
    in.spouse = ReadSpouse(*spouse, "spouse", slip.spouse);
  }
  fields.EachElement("dependants", [&](const JsonValue& value, const std::string& path) {
    in.dependants.push_back(ReadDependant(value, path, slip.dependants.emplace_back()));
  });
  fields.EachElement("specific_relatives", [&](const JsonValue& value, const std::string& path) {
    in.specific_relatives.push_back(
        ReadSpecificRelative(value, path, slip.specific_relatives.emplace_back()));
  });
  if (const JsonValue* self = fields.Take("self")) in.self = ReadSelf(*self, "self");
  in.housing_loan_credit = fields.Amount("housing_loan_credit");
  in.income_adjustment_declared = fields.Flag("income_adjustment_declared");
  if (const JsonValue* employee = fields.Take("employee")) {
    ReadEmployee(*employee, "employee", in.year, slip);
  }
  if (const JsonValue* housing = fields.Take("housing_loan")) {
    slip.housing = ReadHousingLoan(*housing, "housing_loan");
  }
  if (const JsonValue* payer = fields.Take("payer")) read.payer = ReadPayer(*payer, "payer");
  fields.Finish();
  return read;
}

YearEndInput ReadYearEndInput(const JsonValue& document) {
  return ReadYearEndDocument(document).slip.input;
}

std::string YearEndResultJson(const YearEndInput& input, const YearEndRules& rules,
                              const YearEndResult& r) {
  JsonWriter json;
  json.BeginObject();
  WriteYearEndMembers(json, input, rules, r);
  json.EndObject();
  return json.text();
}

std::string EmployeeYearEndJson(const std::vector<EmployeeYearEndReport>& employees,
                                bool as_array) {
  JsonWriter json;
  if (as_array) json.BeginArray();
  for (const EmployeeYearEndReport& e : employees) {
    json.BeginObject();
    Member(json, "code", e.adjustment.code);
    json.Key("name");
    json.String(e.adjustment.name);
    Member(json, "cards", e.cards);
    json.Key("last_pay_date");
    if (e.last_pay_date) {
      json.String(IsoDateText(*e.last_pay_date));
    } else {
      json.Null();
    }
    Member(json, "social_insurance", e.adjustment.input.social_insurance);
    Member(json, "last_pay_tax", e.adjustment.input.last_pay_tax);
    WriteYearEndMembers(json, e.adjustment.input, e.rules, e.adjustment.result);
    json.EndObject();
  }
  if (as_array) json.EndArray();
  return json.text();
}

void WriteYearEndMembers(JsonWriter& json, const YearEndInput& input, const YearEndRules& rules,
                         const YearEndResult& r) {
  Member(json, "year", input.year);
  json.Key("rules");
  json.String(rules.label);
  json.Key("adjusted");
  json.Bool(r.adjusted);
  if (!r.adjusted) {
    json.Key("reason");
    json.String(NotAdjustedText(r));
  }
  Member(json, "pay", input.pay);
  Member(json, "withheld", input.withheld);
  if (r.adjusted) {
    Member(json, "after_deduction", r.after_deduction);
    Member(json, "income_adjustment", r.income_adjustment);
    Member(json, "after_adjustment", r.after_adjustment);
    Member(json, "total_income", r.total_income);
    WriteDeductions(json, r.deductions);
    WriteDetails(json, r);
    Member(json, "taxable", r.taxable);
    Member(json, "computed_tax", r.computed_tax);
    Member(json, "after_housing", r.after_housing);
    Member(json, "annual_tax", r.annual_tax);
    Member(json, "balance", r.balance);
    Member(json, "set_against_last_pay", r.set_against_last_pay);
    Member(json, "refund", r.refund);
    Member(json, "collect", r.collect);
  }
}

}  // namespace rokuvane
