#pragma once
// How the commuting allowance is paid, as the commuting dialog edits it. An employee keeps the
// distance and takes the gasoline price from the company; the company keeps the price and has
// no distance. Each master takes back only what it keeps.

#include <cstdint>

#include "store/company_record.h"
#include "store/employee_record.h"

namespace rokuvane {

// `koutuKei`: how the allowance is computed.
inline constexpr std::int16_t kCommutingNone = 0;             // no allowance
inline constexpr std::int16_t kCommutingDaily = 1;            // always the daily amount
inline constexpr std::int16_t kCommutingMonthlyFromDays = 2;  // monthly from KoutuNiti days
inline constexpr std::int16_t kCommutingMonthly = 3;          // always the monthly amount

// `Op`: what the allowance pays for.
inline constexpr std::int16_t kCommutingByFare = 0;
inline constexpr std::int16_t kCommutingByGasoline = 1;

struct CommutingSettings {
  std::int32_t KoutuDay = 0;  // yen per day attended
  std::int32_t koutuTei = 0;  // yen per month (season ticket)
  std::int16_t koutuKei = kCommutingNone;
  std::int16_t KoutuNiti = 0;  // day threshold of kCommutingMonthlyFromDays
  std::int16_t Op = kCommutingByFare;
  float TuKM = 0;  // commuting distance, km (employees only)
  float Gaso = 0;  // gasoline price, yen per km (a company setting)

  bool operator==(const CommutingSettings&) const = default;
};

// The employee's settings with the company's gasoline price.
CommutingSettings CommutingSettingsOf(const EmployeeRecord& employee, const CompanyRecord& company);
// The company's defaults, with a distance of 0.
CommutingSettings CommutingSettingsOf(const CompanyRecord& company);

// Everything but the gasoline price.
void TakeCommutingSettings(EmployeeRecord& employee, const CommutingSettings& settings);
// Everything but the distance.
void TakeCommutingSettings(CompanyRecord& company, const CommutingSettings& settings);

}  // namespace rokuvane
