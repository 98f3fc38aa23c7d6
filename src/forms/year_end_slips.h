#pragma once
// The year-end forms of a company's adjustment: which employees get a 源泉徴収票 and a line of
// the 給与支払報告書, and the payer that prints on them. The tool's print and the adjustment
// window print the same slips.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "payroll_files/year_end_company_files.h"
#include "print/year_end_slip.h"

namespace rokuvane {

// The slip of every employee paid in the year, adjusted or not, in the adjustment's order (or
// of those of `codes` alone); a declaration without pay in the year has none.
std::vector<YearEndSlip> CompanySlipsOf(const CompanyYearEnd& adjusted,
                                        const std::vector<std::int16_t>& codes = {});

// The payer of the company folder's kaisya.ini and the company record. Throws FileError when the
// settings file is there but cannot be read.
SlipPayer CompanyPayerOf(const std::filesystem::path& company_folder, const CompanyRecord& company);

}  // namespace rokuvane
