#pragma once
// The year's figures of each employee (payroll/year_end_cards.h) from the cards of the company
// folder paid in the tax year, across its two year folders.

#include <filesystem>
#include <vector>

#include "payroll/year_end_cards.h"
#include "store/company_record.h"

namespace rokuvane {

// Every employee with a card paid in `tax_year`, by ascending code: the cards of the year
// folders `tax_year` - 1 and `tax_year` of `company_folder` whose pay date (PayDate) falls in
// the year, the first card of each code and month of a folder (as the program finds it). A
// missing folder has no cards, and one none of whose months is paid in the year is not opened.
// The folders are opened for reading only (OpenYearCardsForReading):
// throws OlderCardFiles or UnknownFileVersion for card files not in the current layout, FileError
// when one cannot be read.
std::vector<EmployeeYearCards> YearCardsOf(const std::filesystem::path& company_folder,
                                           int tax_year, const CompanyRecord& company);
// The cards themselves (their numbers and the person texts), in the order of the folders and of
// their files.
std::vector<PaidCard> PaidCardsOf(const std::filesystem::path& company_folder, int year,
                                  const CompanyRecord& company);

}  // namespace rokuvane
