#pragma once
// The texts of the daily pay summary's table, as its grid shows them and its CSV file holds
// them: a row per dated slot and the totals row, amounts through FormatAmount.

#include <array>
#include <string>
#include <vector>

#include "payroll/day_summary.h"
#include "store/datetime.h"

namespace rokuvane {

inline constexpr int kDaySummaryColumns = 13;
using DaySummaryRow = std::array<std::string, kDaySummaryColumns>;

// Row 0 of the grid: "日付", "給与計" … "人数".
const DaySummaryRow& DaySummaryHeadings();
// The labels over the column groups 1–4, 5–8 and 9–12.
inline constexpr const char* kDaySummaryBothLabel = "平日・休日分合計";
inline constexpr const char* kDaySummaryWeekdayLabel = "平　日　分";
inline constexpr const char* kDaySummaryHolidayLabel = "休　日　分";
inline constexpr const char* kDaySummaryTotalLabel = "合　計";

// A row for every slot with a date (its FormatDate, then the twelve values), then "合　計" with
// the twelve totals.
std::vector<DaySummaryRow> DaySummaryRows(const DaySummary& summary);

// The CSV file of the table: a row with the group labels over their first columns, the
// headings, then DaySummaryRows, and when the totals differ from the cards' a last row with
// CardPayDifferenceNote alone; UTF-8 with a byte-order mark (TableCsv).
std::string DaySummaryCsv(const DaySummary& summary);

}  // namespace rokuvane
