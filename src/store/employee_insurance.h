#pragma once
// An employee's social-insurance settings in the employee-details file Jyugyo.ini (beside the
// employee's other details, store/employee_details.h): whether the deductions are computed from
// the 標準報酬月額 or typed as amounts (KenG, NenG of Jyugyo.mas, as an older release keeps
// them), the 標準報酬月額 of health insurance and of the pension each from the premium month it
// applies from (the earlier ones kept, so that an earlier month computes as it did), whether the
// employee is insured in each, and whether 介護 is waived.
//
//   [12]
//   Insurance=computed
//   HealthStandard.2026-09=300000
//   PensionStandard.2026-09=300000
//   HealthInsured=no
//   PensionInsured=no
//   CareExempt=yes

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "store/employee_details.h"
#include "store/year_month.h"

namespace rokuvane {

inline constexpr EmployeeDetailKey kInsuranceModeDetail{"Insurance"};
inline constexpr EmployeeDetailKey kHealthInsuredDetail{"HealthInsured"};
inline constexpr EmployeeDetailKey kPensionInsuredDetail{"PensionInsured"};
inline constexpr EmployeeDetailKey kCareExemptDetail{"CareExempt"};
// One key per premium month: "HealthStandard.2026-09".
inline constexpr std::string_view kHealthStandardDetailPrefix = "HealthStandard.";
inline constexpr std::string_view kPensionStandardDetailPrefix = "PensionStandard.";

// How the employee's health insurance and pension are deducted.
enum class InsuranceMode {
  kTyped,  // "金額を入力": the amounts KenG and NenG of the employee master
  kComputed,  // "標準報酬月額から計算": from the 標準報酬月額 at the rates of the premium month
};
// The value the file holds: "typed", "computed".
std::string_view InsuranceModeName(InsuranceMode mode);
std::optional<InsuranceMode> InsuranceModeNamed(std::string_view name);
// The operator's text: "金額を入力", "標準報酬月額から計算".
std::string_view InsuranceModeText(InsuranceMode mode);

// A 標準報酬月額 from a premium month on.
struct StandardFrom {
  YearMonth from;
  std::int32_t amount = 0;  // yen

  bool operator==(const StandardFrom&) const = default;
};

struct EmployeeInsurance {
  InsuranceMode mode = InsuranceMode::kTyped;
  std::vector<StandardFrom> health;   // oldest first, each month once
  std::vector<StandardFrom> pension;  // oldest first, each month once
  bool health_insured = true;
  bool pension_insured = true;
  bool care_exempt = false;  // 介護保険 適用除外 (e.g. living abroad)

  bool operator==(const EmployeeInsurance&) const = default;
};

// The employee's settings; an employee without them (every employee of an older release) is
// typed, insured in both, 介護 not waived. Throws std::invalid_argument naming the entry
// ("[12] HealthStandard.2026-09: ...") for a mode, a yes/no or an amount that is there but not
// understood (an amount is whole yen 1..9,999,999), or a month key that is not yyyy-mm.
EmployeeInsurance EmployeeInsuranceOf(const EmployeeDetails& details, std::int16_t code);
// Writes the settings: the defaults take their keys out, months no longer listed are taken out,
// and a key whose value reads the same keeps its bytes. Throws std::invalid_argument for an
// amount outside 1..9,999,999.
void SetEmployeeInsurance(EmployeeDetails& details, std::int16_t code,
                          const EmployeeInsurance& insurance);

// The 標準報酬月額 in force in a premium month: that of the newest month on or before it; none
// before the first.
std::optional<std::int32_t> StandardFor(const std::vector<StandardFrom>& standards,
                                        const YearMonth& premium_month);

}  // namespace rokuvane
