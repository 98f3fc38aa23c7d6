#include "payroll/year_end_rules.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

#include "store/japanese_era.h"
#include "store/rule_text.h"

namespace rokuvane {
namespace {

constexpr std::int64_t kOldestAge = 150;
constexpr std::int64_t kWholeRate = 100 * kWholePercent;

// Entries that hold one figure: given once, and all of them needed.
constexpr std::string_view kSingleEntries[] = {
    "label",
    "year",
    "known_through",
    "income_adjustment",
    "young_age",
    "dependant_income",
    "elderly",
    "spouse_columns",
    "spouse",
    "spouse_elderly",
    "specific_relative_ages",
    "disability",
    "widow",
    "single_parent",
    "working_student",
    "life_category_cap",
    "life_total_cap",
    "earthquake_total_cap",
    "taxable_unit",
    "surtax",
};
// Entries of which a file holds one or more lines.
constexpr std::string_view kListEntries[] = {
    "income",   "basic",          "dependant", "spouse_special", "specific_relative",
    "life_new", "life_new_young", "life_old",  "earthquake",     "old_long_term",
    "tax",
};

RateBracket ReadRateBracket(const RuleLine& line) {
  line.RequireValues(3);
  return RateBracket{line.Bound(1), line.Percent(2), line.NonNegative(3)};
}

RateBracket ReadYenBracket(const RuleLine& line) {
  line.RequireValues(2);
  return RateBracket{line.Bound(1), 0, line.NonNegative(2)};
}

std::array<std::int64_t, kSpouseColumns> ReadColumns(const RuleLine& line, std::size_t first) {
  std::array<std::int64_t, kSpouseColumns> values{};
  for (std::size_t i = 0; i < kSpouseColumns; ++i) values[i] = line.NonNegative(first + i);
  return values;
}

std::int64_t ReadAge(const RuleLine& line, std::size_t i) {
  const std::int64_t age = line.NonNegative(i);
  if (age > kOldestAge) line.Refuse("an age above " + std::to_string(kOldestAge));
  return age;
}

class Checker {
 public:
  explicit Checker(const std::string& name) : name_(name) {}
  [[noreturn]] void Refuse(const std::string& what) const {
    throw std::invalid_argument(name_ + ": " + what);
  }
  void Require(bool ok, const std::string& what) const {
    if (!ok) Refuse(what);
  }
  // Rising bounds; with `open_last` the last has none and every other one has one, else all
  // have one.
  void Brackets(const std::vector<RateBracket>& brackets, std::string_view what,
                bool open_last) const {
    const std::string entry = "the " + std::string(what) + " lines";
    Require(!brackets.empty(), "no " + std::string(what) + " lines");
    for (std::size_t i = 0; i < brackets.size(); ++i) {
      const bool last = i + 1 == brackets.size();
      if (last && open_last) {
        Require(!brackets[i].upto, entry + " must end with one without a bound (-)");
      } else {
        Require(brackets[i].upto.has_value(), entry + " need a bound on all but the last");
      }
      if (i > 0 && brackets[i].upto) {
        Require(*brackets[i].upto > *brackets[i - 1].upto, entry + " must rise");
      }
    }
  }

 private:
  const std::string& name_;
};

void CheckRules(const YearEndRules& r, const std::string& name) {
  const Checker check(name);
  check.Require(r.year >= 1900 && r.year <= 9999, "the year must lie in 1900..9999");
  check.Require(r.known_through >= CalendarDate{r.year, 12, 31},
                "known_through before the end of the year");

  for (std::size_t i = 0; i < r.income.size(); ++i) {
    const IncomeBracket& b = r.income[i];
    check.Require(b.unit >= 1, "an income line needs a unit from 1");
    check.Require(i == 0 || b.upto > r.income[i - 1].upto, "the income lines must rise");
  }
  check.Require(r.adjustment_cap > r.adjustment_from, "income_adjustment: the cap must lie above");
  check.Brackets(r.basic, "basic", true);

  check.Require(r.dependant.front().from_age == 0, "the first dependant line must be from age 0");
  for (std::size_t i = 1; i < r.dependant.size(); ++i) {
    check.Require(r.dependant[i].from_age > r.dependant[i - 1].from_age,
                  "the dependant ages must rise");
  }
  check.Require(r.elderly_age > r.dependant.back().from_age,
                "the elderly age must lie above the dependant ages");

  for (std::size_t i = 1; i < kSpouseColumns; ++i) {
    check.Require(r.spouse_columns[i] > r.spouse_columns[i - 1], "spouse_columns must rise");
  }
  for (std::size_t i = 0; i < r.spouse_special.size(); ++i) {
    const std::int64_t below = i == 0 ? r.dependant_income : r.spouse_special[i - 1].upto;
    check.Require(r.spouse_special[i].upto > below,
                  "the spouse_special lines must rise from dependant_income");
  }
  check.Require(r.specific_relative_from_age <= r.specific_relative_to_age,
                "specific_relative_ages: from after to");
  check.Brackets(r.specific_relative, "specific_relative", false);
  check.Require(*r.specific_relative.front().upto > r.dependant_income,
                "the specific_relative lines must lie above dependant_income");

  check.Brackets(r.life_new, "life_new", true);
  check.Brackets(r.life_new_young, "life_new_young", true);
  check.Brackets(r.life_old, "life_old", true);
  check.Brackets(r.earthquake, "earthquake", true);
  check.Brackets(r.old_long_term, "old_long_term", true);

  check.Require(r.taxable_unit >= 1, "taxable_unit must be from 1");
  check.Brackets(r.tax, "tax", false);
  for (const RateBracket& b : r.tax) {
    // The law gives no rounding of the tax itself: every bracket must give whole yen.
    check.Require((r.taxable_unit * b.rate) % kWholeRate == 0,
                  "a tax rate must give whole yen on multiples of taxable_unit");
  }
  // No pay adjusted may reach past the tax lines (each income line rises to its bound).
  for (const IncomeBracket& b : r.income) {
    check.Require(IncomeAfterDeduction(b, b.upto) <= *r.tax.back().upto,
                  "the tax lines must reach the income of every pay adjusted");
  }
  check.Require(r.surtax_numerator >= 1 && r.surtax_numerator <= 100000 &&
                    r.surtax_denominator >= 1 && r.surtax_denominator <= 100000,
                "the surtax must be a fraction of numbers 1..100000");
  check.Require(r.annual_tax_unit >= 1, "the unit of the annual tax must be from 1");
}

}  // namespace

std::int64_t IncomeAfterDeduction(const IncomeBracket& bracket, std::int64_t pay) {
  const std::int64_t counted = pay / bracket.unit * bracket.unit;
  return std::max<std::int64_t>(0, counted * bracket.rate / kWholeRate + bracket.yen);
}

YearEndRules ParseYearEndRules(std::string_view text, const std::string& name) {
  YearEndRules r;
  std::set<std::string, std::less<>> seen;
  for (const RuleLine& line : SplitRuleText(text, name)) {
    const std::string_view key = line.key();
    const bool single = std::find(std::begin(kSingleEntries), std::end(kSingleEntries), key) !=
                        std::end(kSingleEntries);
    const bool list =
        std::find(std::begin(kListEntries), std::end(kListEntries), key) != std::end(kListEntries);
    if (!single && !list) line.Refuse("unknown entry \"" + std::string(key) + "\"");
    if (single && seen.contains(key)) line.Refuse("\"" + std::string(key) + "\" given twice");
    seen.emplace(key);

    if (key == "label") {
      line.RequireValues(1);
      r.label = std::string(line.Text(1));
    } else if (key == "year") {
      line.RequireValues(1);
      r.year = static_cast<int>(std::min<std::int64_t>(line.NonNegative(1), 100000));
    } else if (key == "known_through") {
      line.RequireValues(1);
      r.known_through = line.Date(1);
    } else if (key == "income") {
      line.RequireValues(4);
      r.income.push_back(
          IncomeBracket{line.NonNegative(1), line.NonNegative(2), line.Percent(3), line.Whole(4)});
    } else if (key == "income_adjustment") {
      line.RequireValues(4);
      r.adjustment_from = line.NonNegative(1);
      r.adjustment_cap = line.NonNegative(2);
      r.adjustment_rate = line.Percent(3);
      r.adjustment_max = line.NonNegative(4);
    } else if (key == "young_age") {
      line.RequireValues(1);
      r.young_age = ReadAge(line, 1);
    } else if (key == "basic") {
      r.basic.push_back(ReadYenBracket(line));
    } else if (key == "dependant_income") {
      line.RequireValues(1);
      r.dependant_income = line.NonNegative(1);
    } else if (key == "dependant") {
      line.RequireValues(2);
      r.dependant.push_back(AgeBand{ReadAge(line, 1), line.NonNegative(2)});
    } else if (key == "elderly") {
      line.RequireValues(3);
      r.elderly_age = ReadAge(line, 1);
      r.elderly_yen = line.NonNegative(2);
      r.cohabiting_parent_yen = line.NonNegative(3);
    } else if (key == "spouse_columns") {
      line.RequireValues(kSpouseColumns);
      r.spouse_columns = ReadColumns(line, 1);
    } else if (key == "spouse") {
      line.RequireValues(kSpouseColumns);
      r.spouse = ReadColumns(line, 1);
    } else if (key == "spouse_elderly") {
      line.RequireValues(kSpouseColumns);
      r.spouse_elderly = ReadColumns(line, 1);
    } else if (key == "spouse_special") {
      line.RequireValues(1 + kSpouseColumns);
      r.spouse_special.push_back(SpouseSpecialBracket{line.NonNegative(1), ReadColumns(line, 2)});
    } else if (key == "specific_relative_ages") {
      line.RequireValues(2);
      r.specific_relative_from_age = ReadAge(line, 1);
      r.specific_relative_to_age = ReadAge(line, 2);
    } else if (key == "specific_relative") {
      r.specific_relative.push_back(ReadYenBracket(line));
    } else if (key == "disability") {
      line.RequireValues(3);
      r.disability = line.NonNegative(1);
      r.disability_special = line.NonNegative(2);
      r.disability_special_living_together = line.NonNegative(3);
    } else if (key == "widow" || key == "single_parent" || key == "working_student") {
      line.RequireValues(2);
      const LimitedDeduction deduction{line.NonNegative(1), line.NonNegative(2)};
      (key == "widow"           ? r.widow
       : key == "single_parent" ? r.single_parent
                                : r.working_student) = deduction;
    } else if (key == "life_new") {
      r.life_new.push_back(ReadRateBracket(line));
    } else if (key == "life_new_young") {
      r.life_new_young.push_back(ReadRateBracket(line));
    } else if (key == "life_old") {
      r.life_old.push_back(ReadRateBracket(line));
    } else if (key == "life_category_cap") {
      line.RequireValues(2);
      r.life_category_cap = line.NonNegative(1);
      r.life_young_category_cap = line.NonNegative(2);
    } else if (key == "life_total_cap") {
      line.RequireValues(1);
      r.life_total_cap = line.NonNegative(1);
    } else if (key == "earthquake") {
      r.earthquake.push_back(ReadRateBracket(line));
    } else if (key == "old_long_term") {
      r.old_long_term.push_back(ReadRateBracket(line));
    } else if (key == "earthquake_total_cap") {
      line.RequireValues(1);
      r.earthquake_total_cap = line.NonNegative(1);
    } else if (key == "taxable_unit") {
      line.RequireValues(1);
      r.taxable_unit = line.NonNegative(1);
    } else if (key == "tax") {
      r.tax.push_back(ReadRateBracket(line));
    } else if (key == "surtax") {
      line.RequireValues(3);
      r.surtax_numerator = line.NonNegative(1);
      r.surtax_denominator = line.NonNegative(2);
      r.annual_tax_unit = line.NonNegative(3);
    }
  }
  for (std::string_view entry : kSingleEntries) {
    if (!seen.contains(entry)) throw std::invalid_argument(name + ": no " + std::string(entry));
  }
  for (std::string_view entry : kListEntries) {
    if (!seen.contains(entry)) throw std::invalid_argument(name + ": no " + std::string(entry));
  }
  CheckRules(r, name);
  return r;
}

const YearEndRules* YearEndRulesFor(const std::vector<YearEndRules>& all, int year) {
  const YearEndRules* found = nullptr;
  for (const YearEndRules& rules : all) {
    if (rules.year <= year) found = &rules;
  }
  return found;
}

std::optional<std::string> YearEndRulesWarning(const std::vector<YearEndRules>& all, int year) {
  const YearEndRules* rules = YearEndRulesFor(all, year);
  if (rules == nullptr || CalendarDate{year, 12, 31} <= rules->known_through) return std::nullopt;
  return EraYearText(year) + "分の年末調整の規則が組み込まれていません。" + rules->label +
         "で計算しました。新しい規則が出ていることがあります。";
}

}  // namespace rokuvane
