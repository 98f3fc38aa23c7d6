#pragma once
// The rules of social insurance shipped as data in the program directory's folder
// "social_insurance", each table by period
// from a premium month: the 協会けんぽ health and 介護 rates of each prefecture, the pension and
// 子ども・子育て支援金 rates, the grades of the 標準報酬月額, the ages at which 介護, the
// pension and health insurance begin and end, and the payment base days a month needs to count
// towards a 標準報酬月額. Rates are exact (thousandths of a percent), never
// floating point.
//
// A file, "#" starting a comment, names its table first:
//   table health               (or pension, grades, ages, base_days)
//   label 令和8年3月分から
//   known_through 2027-02      the last premium month the file is known to hold
//   period 2026-03             a period from its first premium month; its lines follow
//   rate 13 東京都 9.85 1.62   health: JIS code, name, 一般保険料率 %, 介護保険料率 %
//   period 2026-04 18.3 0.23   pension: the period's 厚生年金 % and 子ども・子育て支援金 %
//   grade 22 19 300000 290000 310000   grades: health grade, pension grade ("-" none),
//                                      標準報酬月額, 報酬月額 from (以上), below (未満, "-")
//   care_from 40 / care_until 65 / pension_until 70 / health_until 75   ages
//   regular 17 / short_time 11 / part_time 15   base_days

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/milli_percent.h"
#include "store/prefectures.h"
#include "store/program_directory.h"
#include "store/year_month.h"

namespace rokuvane {

struct HealthRates {
  MilliPercent health = 0;  // 一般保険料率
  MilliPercent care = 0;    // 介護保険料率

  bool operator==(const HealthRates&) const = default;
};

// 協会けんぽ's rates from a premium month on.
struct HealthPeriod {
  YearMonth from;
  std::string label;
  std::array<HealthRates, kPrefectureCount> by_prefecture{};  // by JIS code − 1

  const HealthRates& Of(int prefecture) const;  // 1..47
};

struct PensionPeriod {
  YearMonth from;
  MilliPercent pension = 0;
  MilliPercent support = 0;  // 子ども・子育て支援金, collected with health insurance
};

struct Grade {
  int health_grade = 0;
  std::optional<int> pension_grade;   // none below pension grade 1 and above the last
  std::int32_t standard = 0;          // 標準報酬月額
  std::int64_t from = 0;              // 報酬月額 以上
  std::optional<std::int64_t> below;  // 報酬月額 未満; none for the last grade
};

// The grades from a premium month on; each grade's bounds follow the previous one's, the first
// from 0, the last open.
struct GradeTable {
  YearMonth from;
  std::string label;
  std::vector<Grade> grades;  // by rising health grade

  // The grade of a 報酬月額 (0 or more).
  const Grade& ForRemuneration(std::int64_t remuneration) const;
  // The grade whose 標準報酬月額 is `standard`; none when no grade has it.
  const Grade* WithStandard(std::int32_t standard) const;
  // The pension's 標準報酬月額 of a grade: its own where it has a pension grade, else that of the
  // nearest pension grade (the first below, the last above).
  std::int32_t PensionStandard(const Grade& grade) const;
};

struct InsuranceAges {
  int care_from = 0;
  int care_until = 0;
  int pension_until = 0;
  int health_until = 0;
};

// The payment base days (支払基礎日数) a month needs to count: `regular` for an employee,
// `short_time` for a short-time worker, and `part_time`, the days a part-timer's months count
// with when none of them has `regular`.
struct BaseDayRules {
  int regular = 0;
  int short_time = 0;
  int part_time = 0;
};

struct SocialInsuranceRules {
  std::vector<HealthPeriod> health;    // oldest first
  std::vector<PensionPeriod> pension;  // oldest first
  std::vector<GradeTable> grades;      // oldest first
  std::optional<InsuranceAges> ages;
  std::optional<BaseDayRules> base_days;
  // The last premium month each table is known to hold (the known_through of the file of its
  // latest period); none without that table.
  std::optional<YearMonth> health_known_through;
  std::optional<YearMonth> pension_known_through;
  std::optional<YearMonth> grades_known_through;

  // The period in force in a premium month: the newest from on or before it; none before the
  // first.
  const HealthPeriod* HealthFor(const YearMonth& premium_month) const;
  const PensionPeriod* PensionFor(const YearMonth& premium_month) const;
  const GradeTable* GradesFor(const YearMonth& premium_month) const;
  bool empty() const {
    return health.empty() && pension.empty() && grades.empty() && !ages && !base_days;
  }
};

// Adds the tables of one file to `rules` (`name` names it in errors). Throws
// std::invalid_argument naming the file and the line for a line it does not understand, a rate
// that is not a percentage with at most three decimals, a prefecture missing, twice or under
// another name, grades whose bounds do not follow each other, a period that starts where one
// already does, and a file without its table, label, known_through or a period.
void AddSocialInsuranceFile(SocialInsuranceRules& rules, std::string_view text,
                            const std::string& name);

// Every "*.txt" of the folder, in name order; no rules when the folder is missing. Throws
// FileError naming the file when one cannot be read or understood, or when two files give a
// period of one table the same first month.
SocialInsuranceRules ReadSocialInsuranceRules(const std::filesystem::path& folder);
// The folder in the program directory.
SocialInsuranceRules ReadSocialInsuranceRulesOf(const std::filesystem::path& program_dir);

}  // namespace rokuvane
