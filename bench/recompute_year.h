#pragma once
// The recompute of every card in a year folder, as the benchmarks measure it.

#include <cstdint>

#include "payroll/monthly.h"
#include "store/card_files.h"
#include "store/company_record.h"

namespace rokuvane::bench {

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
