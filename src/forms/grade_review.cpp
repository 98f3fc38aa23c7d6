#include "forms/grade_review.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

#include "payroll/amounts.h"
#include "payroll_files/year_end_cards_files.h"
#include "store/employee_file.h"
#include "store/employee_insurance.h"
#include "store/employee_list.h"
#include "store/record_file.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr int kRevisionGrades = 2;  // 随時改定: two grades or more

GradeStep StepOf(const GradeTable& table, std::int64_t remuneration) {
  const Grade& grade = table.ForRemuneration(remuneration);
  return {grade.health_grade, grade.standard, table.PensionStandard(grade)};
}

std::optional<int> GradeNumberOf(const GradeTable* table, std::optional<std::int32_t> standard) {
  if (table == nullptr || !standard) return std::nullopt;
  const Grade* grade = table->WithStandard(*standard);
  if (grade == nullptr) return std::nullopt;
  return grade->health_grade;
}

std::vector<RevisionCandidate> CandidatesOf(const std::vector<PaidCard>& cards, int year,
                                            InsuredWorkKind kind,
                                            const EmployeeInsurance& insurance,
                                            const SocialInsuranceRules& rules,
                                            const BaseDayRules& days) {
  std::vector<RevisionCandidate> candidates;
  for (const FixedPayChange& change : FixedPayChanges(cards, year, kind, days)) {
    if (!change.paid.average) continue;
    RevisionCandidate candidate;
    candidate.change = change;
    candidate.from = AddMonths({change.year, change.month}, 3);
    const GradeTable* table = rules.GradesFor(candidate.from);
    if (table == nullptr) continue;
    candidate.grade = StepOf(*table, *change.paid.average);
    candidate.current = GradeNumberOf(table, StandardFor(insurance.health, candidate.from));
    if (!candidate.current) continue;
    candidate.difference = candidate.grade.grade - *candidate.current;
    const bool far = std::abs(candidate.difference) >= kRevisionGrades;
    const bool same_way = change.raised    ? candidate.difference > 0
                          : change.lowered ? candidate.difference < 0
                                           : true;
    if (far && same_way) candidates.push_back(candidate);
  }
  return candidates;
}

}  // namespace

GradeReview ReviewGrades(const std::filesystem::path& company_folder, int year,
                         const CompanyRecord& company, const SocialInsuranceRules& rules,
                         const std::map<std::int16_t, InsuredWorkKind>& kinds) {
  GradeReview review;
  review.year = year;
  review.from = {year, 9};
  const GradeTable* table = rules.GradesFor(review.from);
  if (table == nullptr) {
    review.problem = std::to_string(year) + "年9月分からの標準報酬月額の等級表がありません。";
    return review;
  }
  if (!rules.base_days) {
    review.problem = "標準報酬月額を決める支払基礎日数の規則がありません。";
    return review;
  }
  const BaseDayRules& days = *rules.base_days;
  const EmployeeDetails details =
      EmployeeDetails::Read(EmployeeDetailsPath(company_folder.string()));
  // Read only: a folder without an employee master has no one to review and gets none.
  const std::filesystem::path employee_file = EmployeeFilePath(company_folder.string());
  std::error_code error;
  if (!std::filesystem::is_regular_file(employee_file, error)) return review;
  const RecordFile employees(employee_file, kEmployeeRecordSize, FileAccess::kReadOnly);
  const EmployeeList list = BuildEmployeeList(employees);

  std::map<std::int16_t, std::vector<PaidCard>> cards_by_code;
  // The year before too, so that a change paid in January is seen against December's card.
  for (const int paid_year : {year - 1, year, year + 1}) {
    for (PaidCard& paid : PaidCardsOf(company_folder, paid_year, company)) {
      cards_by_code[paid.card.Code].push_back(std::move(paid));
    }
  }

  for (std::size_t i = 1; i < list.record_by_list_index.size(); ++i) {
    const std::int16_t record = list.record_by_list_index[i];
    const std::int16_t code = list.code_by_record[record];
    const EmployeeInsurance insurance = EmployeeInsuranceOf(details, code);
    if (insurance.mode != InsuranceMode::kComputed) continue;
    GradeProposal proposal;
    proposal.code = code;
    proposal.name = std::string(TrimBlanks(ReadEmployee(employees, record).Nama.text));
    const auto chosen = kinds.find(code);
    proposal.kind = chosen != kinds.end() ? chosen->second : InsuredWorkOf(details, code);
    const std::vector<PaidCard>& cards = cards_by_code[code];
    proposal.average = RegularDetermination(cards, year, proposal.kind, days);
    proposal.current_health = StandardFor(insurance.health, review.from);
    proposal.current_pension = StandardFor(insurance.pension, review.from);
    proposal.current_grade = GradeNumberOf(table, proposal.current_health);
    if (proposal.average.average) {
      proposal.proposed = StepOf(*table, *proposal.average.average);
      if (proposal.current_grade)
        proposal.difference = proposal.proposed->grade - *proposal.current_grade;
    }
    proposal.candidates = CandidatesOf(cards, year, proposal.kind, insurance, rules, days);
    review.employees.push_back(std::move(proposal));
  }
  std::stable_sort(review.employees.begin(), review.employees.end(),
                   [](const GradeProposal& a, const GradeProposal& b) { return a.code < b.code; });
  return review;
}

void AcceptProposal(EmployeeDetails& details, const GradeProposal& proposal,
                    const YearMonth& from) {
  SetInsuredWork(details, proposal.code, proposal.kind);
  if (!proposal.proposed) return;
  EmployeeInsurance insurance = EmployeeInsuranceOf(details, proposal.code);
  const auto set_from = [&from](std::vector<StandardFrom>& standards, std::int32_t amount) {
    std::erase_if(standards, [&from](const StandardFrom& s) { return s.from == from; });
    standards.push_back({from, amount});
    std::sort(standards.begin(), standards.end(),
              [](const StandardFrom& a, const StandardFrom& b) { return a.from < b.from; });
  };
  set_from(insurance.health, proposal.proposed->health);
  set_from(insurance.pension, proposal.proposed->pension);
  SetEmployeeInsurance(details, proposal.code, insurance);
}

std::string PaidMonthText(const PaidMonth& month) {
  if (month.cards == 0) return "なし";
  return FormatAmount(month.pay) + "円 " + std::to_string(month.base_days) + "日" +
         (month.counted ? "" : " 除外");
}

std::string GradeText(int grade, std::int32_t standard) {
  return std::to_string(grade) + "等級 " + FormatAmount(standard) + "円";
}

std::string DifferenceText(int difference) {
  return (difference > 0 ? "+" : "") + std::to_string(difference);
}

std::string CandidateText(const RevisionCandidate& candidate) {
  const FixedPayChange& change = candidate.change;
  const std::string way = change.raised    ? "上がりました"
                          : change.lowered ? "下がりました"
                                           : "変わりました";
  const int grades = std::abs(candidate.difference);
  return std::to_string(change.year) + "年" + std::to_string(change.month) +
         "月支払から固定的賃金が" + way + "。3か月の平均 " +
         FormatAmount(change.paid.average.value_or(0)) + "円は " +
         GradeText(candidate.grade.grade, candidate.grade.health) + "で、現在より " +
         std::to_string(grades) + "等級" + (candidate.difference > 0 ? "上" : "下") + "です。" +
         std::to_string(candidate.from.year) + "年" + std::to_string(candidate.from.month) +
         "月分から随時改定の候補です。";
}

}  // namespace rokuvane
