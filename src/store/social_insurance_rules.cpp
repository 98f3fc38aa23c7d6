/*
 * Reads the social insurance rule files of a folder into one SocialInsuranceRules and looks up the
 * rates and grades that hold for a month. ReadSocialInsuranceRules passes each file to
 * AddSocialInsuranceFile, where ReadLine gathers the lines in a FileTables; only a file with no
 * missing entries is joined to the rules. Lookups by month need periods sorted by start, an order
 * AddPeriods restores after each file. Malformed input throws std::invalid_argument, which the
 * folder reader turns into FileError.
 */
#include "store/social_insurance_rules.h"

#include <algorithm>
#include <stdexcept>

#include "store/file_error.h"
#include "store/rule_text.h"
#include "store/text_file.h"

namespace rokuvane {
namespace {

// A table of one file before it joins the rules.
enum class Table { kHealth, kPension, kGrades, kAges, kBaseDays };

// Holds one file while its lines are read; `table` decides which members get filled. health_given
// runs parallel to `health`, and the other two `_given` arrays follow the order of the key lists
// in ReadLine. The flags tell a missing entry from one that was given.
struct FileTables {
  std::optional<Table> table;
  std::string label;
  std::optional<YearMonth> known_through;
  std::vector<HealthPeriod> health;
  std::vector<std::array<bool, kPrefectureCount>> health_given;
  std::vector<PensionPeriod> pension;
  std::vector<GradeTable> grades;
  InsuranceAges ages;
  std::array<bool, 4> ages_given{};
  BaseDayRules base_days;
  std::array<bool, 3> base_days_given{};
};

std::optional<Table> TableNamed(std::string_view name) {
  if (name == "health") return Table::kHealth;
  if (name == "pension") return Table::kPension;
  if (name == "grades") return Table::kGrades;
  if (name == "ages") return Table::kAges;
  if (name == "base_days") return Table::kBaseDays;
  return std::nullopt;
}

// For refusals of the file as a whole, which have no line number. It throws the same type as
// RuleLine::Refuse, so one catch handles both.
[[noreturn]] void RefuseFile(const std::string& name, const std::string& what) {
  throw std::invalid_argument(name + ": " + what);
}

// Since each period is added before the next is checked, the scan also finds a duplicate within
// `from`. The periods are moved out, so `from` must not be read afterwards.
template <typename Period>
void AddPeriods(std::vector<Period>& to, std::vector<Period>& from, const std::string& name) {
  for (Period& period : from) {
    for (const Period& other : to) {
      if (other.from == period.from) {
        RefuseFile(name, "a period of its table already starts in " + YearMonthText(period.from));
      }
    }
    to.push_back(std::move(period));
  }
  std::sort(to.begin(), to.end(), [](const Period& a, const Period& b) { return a.from < b.from; });
}

// Gives the last period that starts in or before `month`, nullptr when none does; the periods must
// be in rising order. With starts 2025-03 and 2026-03, month 2026-02 gives the first and 2026-03
// the second. The last period has no end here, as known_through is not consulted. The pointer goes
// into the vector and may dangle once another file is added.
template <typename Period>
const Period* PeriodFor(const std::vector<Period>& periods, const YearMonth& month) {
  const Period* found = nullptr;
  for (const Period& period : periods) {
    if (month < period.from) break;
    found = &period;
  }
  return found;
}

// The known_through of the table: that of the file holding its latest period.
// A file's periods of one table joined to those read before; the table is known through the
// date of the file holding its latest period.
template <typename Period>
void AddFilePeriods(std::vector<Period>& to, std::optional<YearMonth>& known_through,
                    std::vector<Period>& from, const YearMonth& file_known,
                    const std::string& name) {
  // `from` must not be empty, which the callers check, and its last period is its latest because
  // ReadLine accepts only strictly rising starts. A known_through in the very month of that start
  // is accepted.
  if (file_known < from.back().from) RefuseFile(name, "known_through before a period");
  const bool had_before = !to.empty();
  const YearMonth latest_before = had_before ? to.back().from : YearMonth{};
  const YearMonth file_latest = from.back().from;
  AddPeriods(to, from, name);
  // If 2026-03 is already in the table, a file whose latest period is 2025-03 adds its periods but
  // leaves the known-through month alone.
  if (!had_before || latest_before < file_latest) known_through = file_known;
}

// Takes the keys shared by all tables first, then those of the named table. A handled key returns;
// one its table does not know breaks out of the switch to the refusal at the end.
void ReadLine(FileTables& file, const RuleLine& line) {
  const std::string_view key = line.key();
  if (key == "table") {
    line.RequireValues(1);
    if (file.table) line.Refuse("the table is named twice");
    file.table = TableNamed(line.Text(1));
    if (!file.table) line.Refuse("unknown table \"" + std::string(line.Text(1)) + "\"");
    return;
  }
  if (!file.table) line.Refuse("the file must name its table first");
  if (key == "label") {
    line.RequireValues(1);
    file.label = std::string(line.Text(1));
    return;
  }
  if (key == "known_through") {
    line.RequireValues(1);
    file.known_through = line.Month(1);
    return;
  }
  switch (*file.table) {
    case Table::kHealth:
      if (key == "period") {
        line.RequireValues(1);
        HealthPeriod period;
        period.from = line.Month(1);
        if (!file.health.empty() && !(file.health.back().from < period.from)) {
          line.Refuse("the periods must start in rising order");
        }
        file.health.push_back(period);
        file.health_given.push_back({});
        return;
      }
      if (key == "rate") {
        line.RequireValues(4);
        if (file.health.empty()) line.Refuse("a rate before its period");
        const std::int64_t code = line.NonNegative(1);
        if (code < 1 || code > kPrefectureCount) line.Refuse("not a prefecture code 1-47");
        // The name repeats what the code says and must agree with it, so that a rate put on the
        // wrong row is caught.
        if (PrefectureName(static_cast<int>(code)) != line.Text(2)) {
          line.Refuse("prefecture " + std::to_string(code) + " is " +
                      std::string(PrefectureName(static_cast<int>(code))));
        }
        bool& given = file.health_given.back()[static_cast<std::size_t>(code - 1)];
        if (given) line.Refuse("the prefecture is given twice");
        given = true;
        HealthRates& rates = file.health.back().by_prefecture[static_cast<std::size_t>(code - 1)];
        // Percent gives thousandths of a percent, so 9.91 is stored as 9910. The care rate may be
        // 0, the health rate may not.
        rates.health = line.Percent(3);
        rates.care = line.Percent(4);
        if (rates.health == 0) line.Refuse("a health rate of 0");
        return;
      }
      break;
    case Table::kPension:
      if (key == "period") {
        line.RequireValues(3);
        PensionPeriod period{line.Month(1), line.Percent(2), line.Percent(3)};
        if (!file.pension.empty() && !(file.pension.back().from < period.from)) {
          line.Refuse("the periods must start in rising order");
        }
        if (period.pension == 0) line.Refuse("a pension rate of 0");
        file.pension.push_back(period);
        return;
      }
      break;
    case Table::kGrades:
      if (key == "period") {
        line.RequireValues(1);
        GradeTable table;
        table.from = line.Month(1);
        if (!file.grades.empty() && !(file.grades.back().from < table.from)) {
          line.Refuse("the periods must start in rising order");
        }
        file.grades.push_back(table);
        return;
      }
      if (key == "grade") {
        line.RequireValues(5);
        if (file.grades.empty()) line.Refuse("a grade before its period");
        std::vector<Grade>& grades = file.grades.back().grades;
        Grade grade;
        // Capped before the cast, since a value beyond int could wrap into a plausible grade:
        // 4294967297 would become 1 in a 32-bit int. As 999 it fails the sequence check below
        // unless 999 is due.
        grade.health_grade = static_cast<int>(std::min<std::int64_t>(line.NonNegative(1), 999));
        if (line.Text(2) != "-") {
          grade.pension_grade = static_cast<int>(std::min<std::int64_t>(line.NonNegative(2), 999));
        }
        const std::int64_t standard = line.NonNegative(3);
        if (standard < 1 || standard > 99'999'999) line.Refuse("not a 標準報酬月額");
        grade.standard = static_cast<std::int32_t>(standard);
        grade.from = line.NonNegative(4);
        grade.below = line.Bound(5);
        // Points into `grades`, so it must not be used after the push_back below.
        const Grade* previous = grades.empty() ? nullptr : &grades.back();
        const int expected_health = previous ? previous->health_grade + 1 : 1;
        if (grade.health_grade != expected_health) {
          line.Refuse("health grade " + std::to_string(expected_health) + " expected");
        }
        // Pension grades must form one unbroken run inside the health grades: it may start at any
        // health grade, counts 1, 2, 3, and once a "-" follows it no number may come again.
        // PensionStandard relies on this to tell a grade below the run from one above it.
        if (grade.pension_grade) {
          const bool first = !previous || !previous->pension_grade;
          const bool after_last = previous && !previous->pension_grade &&
                                  std::any_of(grades.begin(), grades.end(), [](const Grade& g) {
                                    return g.pension_grade.has_value();
                                  });
          const int expected = first ? 1 : *previous->pension_grade + 1;
          if (after_last || *grade.pension_grade != expected) {
            line.Refuse("pension grade " + std::to_string(expected) + " expected");
          }
        }
        // Each range starts where the last one ended: after a grade from 63000 below 73000 the
        // next must start from 73000. A grade without an upper bound can therefore only be the
        // last.
        if (previous ? (!previous->below || *previous->below != grade.from) : grade.from != 0) {
          line.Refuse("the bounds must follow the previous grade's, the first from 0");
        }
        if (grade.below && *grade.below <= grade.from) line.Refuse("a grade without a range");
        if (previous && previous->standard >= grade.standard) {
          line.Refuse("the 標準報酬月額 must rise");
        }
        grades.push_back(grade);
        return;
      }
      break;
    case Table::kAges: {
      // The key list, `fields` and ages_given share one index, so an entry added to one must be
      // added to the others at the same place. The base days below work the same way.
      constexpr std::string_view kAgeKeys[] = {"care_from", "care_until", "pension_until",
                                               "health_until"};
      int* const fields[] = {&file.ages.care_from, &file.ages.care_until, &file.ages.pension_until,
                             &file.ages.health_until};
      for (std::size_t i = 0; i < std::size(kAgeKeys); ++i) {
        if (key != kAgeKeys[i]) continue;
        line.RequireValues(1);
        if (file.ages_given[i]) line.Refuse("given twice");
        const std::int64_t age = line.NonNegative(1);
        if (age < 1 || age > 150) line.Refuse("not an age");
        *fields[i] = static_cast<int>(age);
        file.ages_given[i] = true;
        return;
      }
      break;
    }
    case Table::kBaseDays: {
      constexpr std::string_view kDayKeys[] = {"regular", "short_time", "part_time"};
      int* const fields[] = {&file.base_days.regular, &file.base_days.short_time,
                             &file.base_days.part_time};
      for (std::size_t i = 0; i < std::size(kDayKeys); ++i) {
        if (key != kDayKeys[i]) continue;
        line.RequireValues(1);
        if (file.base_days_given[i]) line.Refuse("given twice");
        const std::int64_t days = line.NonNegative(1);
        if (days < 1 || days > 31) line.Refuse("not a number of days in a month");
        *fields[i] = static_cast<int>(days);
        file.base_days_given[i] = true;
        return;
      }
      break;
    }
  }
  line.Refuse("unknown entry \"" + std::string(key) + "\"");
}

}  // namespace

// A code outside the range takes the nearest end: 0 reads prefecture 1 and 48 reads 47.
const HealthRates& HealthPeriod::Of(int prefecture) const {
  const int code = std::clamp(prefecture, 1, kPrefectureCount);
  return by_prefecture[static_cast<std::size_t>(code - 1)];
}

// The ranges start at 0 and leave no gaps, so the first grade whose exclusive upper bound lies
// above the amount is the right one: with a bound of 63000, 62999 stays and 63000 goes on to the
// next grade. A negative amount gets the first grade. The table must not be empty.
const Grade& GradeTable::ForRemuneration(std::int64_t remuneration) const {
  for (const Grade& grade : grades) {
    if (!grade.below || remuneration < *grade.below) return grade;
  }
  return grades.back();
}

const Grade* GradeTable::WithStandard(std::int32_t standard) const {
  for (const Grade& grade : grades) {
    if (grade.standard == standard) return &grade;
  }
  return nullptr;
}

// A grade outside the pension run takes the standard of the nearer end. If the run starts at
// health grade 4 with 88000, health grade 2 gives 88000; a grade past the run gives the last one's
// standard. Without any pension grade the result is 0, but AddSocialInsuranceFile refuses such a
// table.
std::int32_t GradeTable::PensionStandard(const Grade& grade) const {
  if (grade.pension_grade) return grade.standard;
  const Grade* first = nullptr;
  const Grade* last = nullptr;
  for (const Grade& g : grades) {
    if (!g.pension_grade) continue;
    if (!first) first = &g;
    last = &g;
  }
  if (!first) return 0;
  return grade.health_grade < first->health_grade ? first->standard : last->standard;
}

// Gives nullptr for a month before the first period or when no file of the table was read; the
// same goes for the two lookups below.
const HealthPeriod* SocialInsuranceRules::HealthFor(const YearMonth& premium_month) const {
  return PeriodFor(health, premium_month);
}

const PensionPeriod* SocialInsuranceRules::PensionFor(const YearMonth& premium_month) const {
  return PeriodFor(pension, premium_month);
}

const GradeTable* SocialInsuranceRules::GradesFor(const YearMonth& premium_month) const {
  return PeriodFor(grades, premium_month);
}

// Missing entries can be found only after the last line, so these checks run here and not in
// ReadLine; they come before `rules` is changed.
void AddSocialInsuranceFile(SocialInsuranceRules& rules, std::string_view text,
                            const std::string& name) {
  FileTables file;
  for (const RuleLine& line : SplitRuleText(text, name)) ReadLine(file, line);
  if (!file.table) RefuseFile(name, "no table");
  if (file.label.empty()) RefuseFile(name, "no label");
  if (!file.known_through) RefuseFile(name, "no known_through");
  const YearMonth known = *file.known_through;
  switch (*file.table) {
    case Table::kHealth: {
      if (file.health.empty()) RefuseFile(name, "no period");
      for (std::size_t p = 0; p < file.health.size(); ++p) {
        for (int code = 1; code <= kPrefectureCount; ++code) {
          if (!file.health_given[p][static_cast<std::size_t>(code - 1)]) {
            RefuseFile(name, "the period from " + YearMonthText(file.health[p].from) +
                                 " has no rate of " + std::string(PrefectureName(code)));
          }
        }
        file.health[p].label = file.label;
      }
      AddFilePeriods(rules.health, rules.health_known_through, file.health, known, name);
      break;
    }
    case Table::kPension: {
      if (file.pension.empty()) RefuseFile(name, "no period");
      AddFilePeriods(rules.pension, rules.pension_known_through, file.pension, known, name);
      break;
    }
    case Table::kGrades: {
      if (file.grades.empty()) RefuseFile(name, "no period");
      for (GradeTable& table : file.grades) {
        // The open last grade is what lets ForRemuneration place an amount however large.
        if (table.grades.empty() || table.grades.back().below) {
          RefuseFile(name, "the grades from " + YearMonthText(table.from) +
                               " must end with a grade without an upper bound");
        }
        if (!std::any_of(table.grades.begin(), table.grades.end(),
                         [](const Grade& g) { return g.pension_grade.has_value(); })) {
          RefuseFile(name,
                     "the grades from " + YearMonthText(table.from) + " have no pension grade");
        }
        table.label = file.label;
      }
      AddFilePeriods(rules.grades, rules.grades_known_through, file.grades, known, name);
      break;
    }
    case Table::kAges:
      // Ages have no periods to tell two files apart, so a second file is refused rather than
      // overwriting the first. The same holds for the base days.
      if (rules.ages) RefuseFile(name, "the ages are given in two files");
      if (!std::all_of(file.ages_given.begin(), file.ages_given.end(), [](bool b) { return b; })) {
        RefuseFile(name, "care_from, care_until, pension_until and health_until are all needed");
      }
      if (file.ages.care_from >= file.ages.care_until)
        RefuseFile(name, "care_until before care_from");
      rules.ages = file.ages;
      break;
    case Table::kBaseDays:
      if (rules.base_days) RefuseFile(name, "the base days are given in two files");
      if (!std::all_of(file.base_days_given.begin(), file.base_days_given.end(),
                       [](bool b) { return b; })) {
        RefuseFile(name, "regular, short_time and part_time are all needed");
      }
      rules.base_days = file.base_days;
      break;
  }
}

// A table with no file stays empty without an error; callers see it as nullptr from its lookup, or
// as unset ages or base days.
SocialInsuranceRules ReadSocialInsuranceRules(const std::filesystem::path& folder) {
  SocialInsuranceRules rules;
  std::vector<NamedText> files = ReadTextFilesIn(folder, ".txt");
  // In name order, so that an error names the same file whatever order the folder lists.
  std::sort(files.begin(), files.end(),
            [](const NamedText& a, const NamedText& b) { return a.path < b.path; });
  for (const NamedText& file : files) {
    try {
      // Only the file name goes into the message, because FileError is given the full path.
      AddSocialInsuranceFile(rules, file.text, file.path.filename().string());
    } catch (const std::invalid_argument& refused) {
      throw FileError(kErrPathFileAccess, file.path.string(), refused.what());
    }
  }
  return rules;
}

SocialInsuranceRules ReadSocialInsuranceRulesOf(const std::filesystem::path& program_dir) {
  return ReadSocialInsuranceRules(program_dir / kSocialInsuranceFolderName);
}

}  // namespace rokuvane
