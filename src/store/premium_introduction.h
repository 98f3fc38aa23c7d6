#pragma once
// The one-time introduction of the overtime and late-night premiums: a company record written
// before they existed (version stamp below 100) gets the settings chosen at start-up, and every
// employee takes them over.

#include "store/company_file.h"
#include "store/company_record.h"
#include "store/record_file.h"

namespace rokuvane {

// The numeric value of the company's `Ver` is below 100 ("099", an empty or unreadable stamp).
bool CompanyPredatesPremiums(const CompanyRecord& company);

// The company record takes the nine settings and `Ver` = ProgramVersion; the caller writes it.
void IntroducePremiums(CompanyRecord& company, const PremiumSettings& premiums);

// Every whole record of the employee master takes the company's nine premium settings, with
// `TuKM` and `Op` 0 and no paid breaks (`KyuSi` all 0), and is written back; every other byte
// of the record stays. A partial record at the end of a damaged file is left alone.
void CopyPremiumsToEmployees(RecordFile& employees, const CompanyRecord& company);

}  // namespace rokuvane
