#pragma once
// A year folder full of registered cards, and the recompute of every card in it.

#include <cstdint>
#include <filesystem>

#include "payroll/monthly.h"
#include "store/card_files.h"
#include "store/company_record.h"

namespace rokuvane::bench {

struct SampleYear {
  std::filesystem::path year_folder;
  CompanyRecord company;
  MonthRates rates;
  std::int64_t cards = 0;
};

// Creates `company_folder` with Koyo.dat and its year folder, and registers one computed,
// fully stamped card per employee and month with the store's WriteCard, month by month as an
// operator enters them. Every fifth employee is paid by the day, the others by the hour.
SampleYear WriteSampleYear(const std::filesystem::path& company_folder, int employees, int months);

// How a recompute writes each card back.
enum class WriteBack {
  kInPlace,      // the card's record, left to the page cache
  kRegistering,  // WriteCard, which syncs the card and its index entry to the disk
};

// Reads every card of the open files, computes it for its own month and writes it back at the
// same record number. Returns the number of cards computed without a bad day line.
std::int64_t RecomputeYear(CardFiles& files, const CompanyRecord& company, int year,
                           const MonthRates& rates, WriteBack write_back);

}  // namespace rokuvane::bench
