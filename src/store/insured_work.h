#pragma once
// How an employee works for the payment base days of the 標準報酬月額 (payroll/
// grade_determination.h), kept in the employee-details file Jyugyo.ini beside the employee's
// insurance settings (store/employee_insurance.h):
//
//   [12]
//   InsuredWork=part-time

#include <cstdint>
#include <optional>
#include <string_view>

#include "store/employee_details.h"

namespace rokuvane {

inline constexpr EmployeeDetailKey kInsuredWorkDetail{"InsuredWork"};

enum class InsuredWorkKind {
  kRegular,    // a month counts with 17 days
  kPartTime,   // パートタイマー (短時間就労者): 17 days, else 15 when no month has 17
  kShortTime,  // 短時間労働者 of an applicable workplace (特定適用事業所等): 11 days
};
inline constexpr InsuredWorkKind kInsuredWorkKinds[] = {
    InsuredWorkKind::kRegular, InsuredWorkKind::kPartTime, InsuredWorkKind::kShortTime};

// The value the file holds: "regular", "part-time", "short-time".
std::string_view InsuredWorkName(InsuredWorkKind kind);
std::optional<InsuredWorkKind> InsuredWorkNamed(std::string_view name);
// The operator's text: "一般", "パート", "短時間労働者".
std::string_view InsuredWorkText(InsuredWorkKind kind);

// The employee's kind; regular when the file says none or a value this release does not know.
InsuredWorkKind InsuredWorkOf(const EmployeeDetails& details, std::int16_t code);
// Regular takes the key out.
void SetInsuredWork(EmployeeDetails& details, std::int16_t code, InsuredWorkKind kind);

}  // namespace rokuvane
