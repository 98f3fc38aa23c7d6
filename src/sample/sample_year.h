#pragma once
// A year folder full of computed cards of the stamped sample, and the rates a computation reads
// as the program has them: the two default insurance-rate periods of a new company (written to
// Koyo.dat in the company folder) and the shipped tables of the program directory.

#include <cstdint>
#include <filesystem>

#include "payroll/monthly.h"
#include "store/company_record.h"

namespace rokuvane::sample {

// Writes Koyo.dat into `company_folder` and reads the three rate files back as the monthly
// computation gets them, with the clock in April of kStampedYear.
MonthRates SampleRates(const std::filesystem::path& company_folder,
                       const std::filesystem::path& program_folder);

struct SampleYear {
  std::filesystem::path year_folder;
  CompanyRecord company;
  MonthRates rates;
  std::int64_t cards = 0;
};

// Creates `company_folder` with Koyo.dat and its year folder of kStampedYear, and registers one
// computed, fully stamped card per employee and month with the store's WriteCard, month by month
// as an operator enters them. Every fifth employee is paid by the day, the others by the hour.
SampleYear WriteSampleYear(const std::filesystem::path& company_folder,
                           const std::filesystem::path& program_folder, int employees, int months);

// WriteSampleYear of 12 months, with the company master (kaisya.mas) and the employee master
// (Jyugyo.mas) beside it: a company folder that the program and the tool open as it is.
SampleYear WriteStampedCompany(const std::filesystem::path& company_folder,
                               const std::filesystem::path& program_folder, int employees);

}  // namespace rokuvane::sample
