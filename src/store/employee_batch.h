#pragma once
// The batch registration of the company master: the company's defaults for new employees are
// copied into the employees already registered, either only where an employee still holds the
// default the company had before, or whole.

#include <cstdint>

#include "store/company_record.h"
#include "store/employee_record.h"
#include "store/record_file.h"

namespace rokuvane {

enum class BatchScope {
  kOnlyUnchanged,  // "以前の規定値のままの項目のみ": items still at the previous default
  kAll,            // "全ての項目"
};

// Copies the defaults of `company` into `employee`: `Dan`, `Saji` (from `SajiNeF`), every
// break start and end, `TeiST`, `TeiEN`, the holiday table with `KyujituWari` and `KyujituTea`,
// `KijyuF`, `KuriFS`, `KuriFE`, the four commuting defaults, the bank code, branch number, bank
// name and branch name, and the nine overtime and late-night settings. With kOnlyUnchanged an
// item is replaced only where the employee's value equals the one of `previous` (each break
// start and end on its own, the holiday table only when all 36 entries agree). The employee's
// premium rates are first brought to hundredths of a percent; `company` and `previous` are
// taken as already holding hundredths. Everything else of the employee stays, `Kousin` too.
void ApplyCompanyDefaults(EmployeeRecord& employee, const CompanyRecord& company,
                          const CompanyRecord& previous, BatchScope scope);

// ApplyCompanyDefaults on every whole record of the employee file, in file order, each written
// back in place. Returns the number of records gone through.
std::int64_t BatchRegisterEmployees(RecordFile& employees, const CompanyRecord& company,
                                    const CompanyRecord& previous, BatchScope scope);

}  // namespace rokuvane
