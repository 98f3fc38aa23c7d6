#pragma once
// The rates a computation reads, as the program has them: the two default insurance-rate periods
// of a new company (written to Koyo.dat in the company folder) and the shipped tables of the
// program directory.

#include <filesystem>

#include "payroll/monthly.h"

namespace rokuvane::bench {

// Writes Koyo.dat into `company_folder` and reads the three rate files back as the monthly
// computation gets them, with the clock in April of the sample year.
MonthRates SampleRates(const std::filesystem::path& company_folder);

}  // namespace rokuvane::bench
