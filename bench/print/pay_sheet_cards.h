#pragma once
// The cards of a monthly print run for the pay-sheet benchmark: one computed, fully stamped April
// card per employee of the stamped sample, in the order of their codes, as the print run reads
// them. Every fifth employee is salaried, every fifth (another) paid by the day, the rest by
// the hour, so each of the sheet's three pay-class blocks is drawn.

#include <filesystem>
#include <vector>

#include "store/card_record.h"
#include "store/company_record.h"

namespace rokuvane::bench {

inline constexpr int kSheetMonth = 4;

struct SheetCards {
  CompanyRecord company;
  std::vector<CardRecord> cards;
};

// `scratch` receives the rate periods the computation reads; `program_folder` holds the
// shipped tables.
SheetCards ComputedSheetCards(int employees, const std::filesystem::path& scratch,
                              const std::filesystem::path& program_folder);

}  // namespace rokuvane::bench
