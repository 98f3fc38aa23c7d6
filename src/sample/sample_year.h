#pragma once
// A year folder full of computed cards of the stamped sample, and the rates a computation reads
// as the program has them: the insurance-rate periods and the settings of a company created by
// this release (written to Koyo.dat and kaisya.ini in the company folder) and the shipped tables
// of the program directory.

#include <cstdint>
#include <filesystem>

#include "payroll/monthly.h"
#include "store/company_record.h"

namespace rokuvane::sample {

// Writes Koyo.dat and kaisya.ini into `company_folder` and reads the rate files and the settings
// back as the monthly computation gets them.
MonthRates SampleRates(const std::filesystem::path& company_folder,
                       const std::filesystem::path& program_folder);

struct SampleYear {
  std::filesystem::path year_folder;
  CompanyRecord company;
  MonthRates rates;
  std::int64_t cards = 0;
};

// Creates `company_folder` with Koyo.dat, kaisya.ini and its year folder of kStampedYear, and
// registers one computed, fully stamped card per employee and month with the store's WriteCard,
// month by month as an operator enters them. Every fifth employee is paid by the day, the others by
// the hour.
SampleYear WriteSampleYear(const std::filesystem::path& company_folder,
                           const std::filesystem::path& program_folder, int employees, int months);

// WriteSampleYear of 12 months, with the company master (kaisya.mas) and the employee master
// (Jyugyo.mas) beside it: a company folder that the program and the tool open as it is.
SampleYear WriteStampedCompany(const std::filesystem::path& company_folder,
                               const std::filesystem::path& program_folder, int employees);

}  // namespace rokuvane::sample
