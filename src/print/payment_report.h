#pragma once
// The 給与支払報告書 for the municipalities: for each municipality where employees live on the
// 1 January after the year, in the order of its first employee, the 総括表 (the payer, the period,
// the number of employees reported, their pay and tax) and then the 個人別明細書 of each of its
// employees: the fields of the 源泉徴収票 with the municipality it goes to. One A4 portrait page
// each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/printer.h"
#include "print/year_end_slip.h"

namespace rokuvane {

inline constexpr std::string_view kPaymentReportTitle = "給与支払報告書";
inline constexpr std::string_view kPaymentDetailTitle = "給与支払報告書（個人別明細書）";
inline constexpr std::string_view kPaymentSummaryTitle = "給与支払報告書（総括表）";

// The employees reported to one municipality, in the order of the slips, with their totals.
struct MunicipalityReport {
  std::string municipality;  // empty for the slips that name none
  std::vector<const YearEndSlip*> slips;
  std::int64_t pay = 0;  // 支払金額
  std::int64_t tax = 0;  // 源泉徴収税額
};

// The slips by municipality, each municipality where its first slip stands. The reports point
// into `slips`, which must outlive them.
std::vector<MunicipalityReport> ReportsByMunicipality(const std::vector<YearEndSlip>& slips);

// Every municipality's 総括表 and 個人別明細書, then the end of the document; false, and nothing
// printed, when there is no slip.
bool PrintPaymentReports(Printer& printer, const std::vector<YearEndSlip>& slips,
                         const SlipPayer& payer);

}  // namespace rokuvane
