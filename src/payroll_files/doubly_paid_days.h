#pragma once
// The days a change of the closing day would pay twice (payroll/closing_day_change.h), over the
// cards of the company folder.

#include <string>

#include "payroll/closing_day_change.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

// FindDoublyPaidDays over the cards of the company folder `company_path`: the year folder of
// the first unpaid card month and the one before it, read only (ReadCardPeriods).
DoublyPaidDays FindDoublyPaidDays(const std::string& company_path, const CompanyRecord& stored,
                                  const CompanyRecord& edited, const CalendarDate& today);

}  // namespace rokuvane
