#include "forms/day_summary_table.h"

#include "forms/text_table.h"
#include "payroll/amounts.h"

namespace rokuvane {
namespace {

DaySummaryRow ValuesRow(std::string first, const DaySummaryValues& values) {
  DaySummaryRow row;
  row[0] = std::move(first);
  for (int i = 0; i < kDaySummaryValues; ++i) row[i + 1] = FormatAmount(values[i]);
  return row;
}

}  // namespace

const DaySummaryRow& DaySummaryHeadings() {
  static const DaySummaryRow headings{"日付",     "給与計",   "残業計",   "深夜計", "人数計",
                                      "給与",     "残業手当", "深夜手当", "人数",   "給与",
                                      "残業手当", "深夜手当", "人数"};
  return headings;
}

std::vector<DaySummaryRow> DaySummaryRows(const DaySummary& summary) {
  std::vector<DaySummaryRow> rows;
  for (const DaySummarySlot& slot : summary.days) {
    if (!slot.date) continue;
    rows.push_back(ValuesRow(FormatDate(*slot.date), ShownValues(slot, summary.rounding)));
  }
  rows.push_back(ValuesRow(kDaySummaryTotalLabel, TotalValues(summary)));
  return rows;
}

std::string DaySummaryCsv(const DaySummary& summary) {
  std::vector<std::vector<std::string>> table;
  std::vector<std::string> groups(kDaySummaryColumns);
  groups[1] = kDaySummaryBothLabel;
  groups[5] = kDaySummaryWeekdayLabel;
  groups[9] = kDaySummaryHolidayLabel;
  table.push_back(std::move(groups));
  const DaySummaryRow& headings = DaySummaryHeadings();
  table.emplace_back(headings.begin(), headings.end());
  for (const DaySummaryRow& row : DaySummaryRows(summary)) {
    table.emplace_back(row.begin(), row.end());
  }
  const std::string note = CardPayDifferenceNote(summary);
  if (!note.empty()) table.push_back({note});
  return TableCsv(table);
}

}  // namespace rokuvane
