#pragma once
// Sample company, employees and fully stamped time cards for measuring the pay computation: an
// hourly employee with five time bands, three breaks, the overtime and the late-night premium on,
// a daily-wage employee who comes early and stays late, and a salaried one.

#include <cstdint>

#include "store/card_record.h"
#include "store/company_record.h"
#include "store/employee_record.h"

namespace rokuvane::sample {

inline constexpr int kStampedYear = 2024;

CompanyRecord StampedCompany();
EmployeeRecord HourlyEmployee(std::int16_t code);
EmployeeRecord DailyWageEmployee(std::int16_t code);
// A monthly salary with a post allowance; the stamps are kept but pay nothing by themselves.
EmployeeRecord FixedSalaryEmployee(std::int16_t code);

// A new card of the month for the employee (the store's CreateCard) with all four stamps on
// every day that the pay period has; the stamps vary a little from day to day.
CardRecord StampedCard(const EmployeeRecord& employee, std::int64_t employee_record_no,
                       const CompanyRecord& company, std::int16_t month, int year = kStampedYear);

}  // namespace rokuvane::sample
