#pragma once
// The daily pay summary of the hourly-paid (payroll/day_summary.h) over a year's open card files.

#include "payroll/day_summary.h"
#include "store/card_files.h"
#include "store/company_record.h"

namespace rokuvane {

// SummariseDays over the cards of `files` in index order, each read as ReadCard reads it.
DaySummary SummariseDays(const CardFiles& files, const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress = {});

}  // namespace rokuvane
