#pragma once
// The review of the 標準報酬月額 of the employees whose insurance is computed from it: the
// September grades (定時決定) proposed from the pay of April, May and June beside the grades in
// force, and the changes of fixed pay whose three months average two grades or more away
// (随時改定の候補), for the grades window and the tool's `grades`. Nothing changes until the
// operator accepts an employee's proposal (AcceptProposal), and then only the master's grades from
// the September premium month: the cards already made keep what they snapshot.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "payroll/grade_determination.h"
#include "store/company_record.h"
#include "store/employee_details.h"
#include "store/insured_work.h"
#include "store/social_insurance_rules.h"
#include "store/year_month.h"

namespace rokuvane {

// A health grade and its 標準報酬月額, with the pension's 標準報酬月額 that goes with it.
struct GradeStep {
  int grade = 0;
  std::int32_t health = 0;
  std::int32_t pension = 0;

  bool operator==(const GradeStep&) const = default;
};

// A change of fixed pay whose three months average two grades or more away from the grade in
// force, in the direction of the change (either way for a change of pay class).
struct RevisionCandidate {
  FixedPayChange change;
  GradeStep grade;             // of the three months' average
  std::optional<int> current;  // the health grade in force in the fourth month
  int difference = 0;          // grade − current
  YearMonth from;              // the premium month a revision would start: the fourth month

  bool operator==(const RevisionCandidate&) const = default;
};

struct GradeProposal {
  std::int16_t code = 0;
  std::string name;
  InsuredWorkKind kind = InsuredWorkKind::kRegular;
  PayAverage average;  // April to June
  // In force in the September premium month, before anything is accepted.
  std::optional<std::int32_t> current_health;
  std::optional<std::int32_t> current_pension;
  std::optional<int> current_grade;   // none for a 標準報酬月額 the table has no grade of
  std::optional<GradeStep> proposed;  // none without a month to count: the grade stays
  std::optional<int> difference;      // proposed − current grade
  std::vector<RevisionCandidate> candidates;

  bool operator==(const GradeProposal&) const = default;
};

struct GradeReview {
  int year = 0;
  YearMonth from;                        // September of the year
  std::vector<GradeProposal> employees;  // by code
  // Why nothing can be proposed ("…の等級表がありません。"); empty otherwise.
  std::string problem;
};

// The review of `year` for the company folder: the active employees of the master whose
// insurance is "標準報酬月額から計算" (Jyugyo.ini), their cards paid from January of the year
// before `year` to the end of the next year's cards, the grade tables of `rules`. Throws FileError
// for files that cannot be read and std::invalid_argument for employee settings that cannot be
// understood. `kinds` gives employees a kind other than the file's (the window's choice before it
// is kept).
GradeReview ReviewGrades(const std::filesystem::path& company_folder, int year,
                         const CompanyRecord& company, const SocialInsuranceRules& rules,
                         const std::map<std::int16_t, InsuredWorkKind>& kinds = {});

// Sets the proposed grades from the review's September premium month in the employee's settings
// (replacing grades set from that month before), and the employee's kind. Nothing for a proposal
// without grades but the kind.
void AcceptProposal(EmployeeDetails& details, const GradeProposal& proposal, const YearMonth& from);

// Texts of the window and the tool.
// "310,000円 31日", "90,000円 16日 除外", "なし".
std::string PaidMonthText(const PaidMonth& month);
// "22等級 300,000円".
std::string GradeText(int grade, std::int32_t standard);
// "+2", "0", "-1".
std::string DifferenceText(int difference);
// "2026年4月支払の固定的賃金の変更: 3か月の平均 410,000円は 26等級（現在より 4等級上）。
// 2026年7月分から随時改定の候補です。"
std::string CandidateText(const RevisionCandidate& candidate);

}  // namespace rokuvane
