#pragma once
// The holiday settings an employee or the company holds: the six weekday rules, whether
// national holidays count, the holiday premium and the holiday allowance. The holiday dialog
// edits them as one value, whichever master they come from.

#include <array>
#include <cstdint>

#include "store/company_record.h"
#include "store/employee_record.h"

namespace rokuvane {

inline constexpr int kHolidayRules = 6;
inline constexpr int kHolidayWeeks = 5;

struct HolidaySettings {
  // Kyujitu[r][0]: weekday of rule r (0 none, 1 Sunday .. 7 Saturday); Kyujitu[r][n], n = 1..5:
  // 1 when the rule applies in the n-th week of the month.
  std::array<std::array<std::int16_t, kHolidayWeeks + 1>, kHolidayRules> Kyujitu{};
  std::int16_t CheckSyuku = 0;  // national holidays are holidays too
  float KyujituWari = 0;        // holiday premium, percent
  std::int32_t KyujituTea = 0;  // holiday allowance per holiday worked, yen

  bool operator==(const HolidaySettings&) const = default;
};

HolidaySettings HolidaySettingsOf(const EmployeeRecord& employee);
HolidaySettings HolidaySettingsOf(const CompanyRecord& company);
void SetHolidaySettings(EmployeeRecord& employee, const HolidaySettings& settings);
void SetHolidaySettings(CompanyRecord& company, const HolidaySettings& settings);

}  // namespace rokuvane
