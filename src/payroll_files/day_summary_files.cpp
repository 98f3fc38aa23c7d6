#include "payroll_files/day_summary_files.h"

#include <vector>

namespace rokuvane {

DaySummary SummariseDays(const CardFiles& files, const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress) {
  std::vector<CardIndexEntry> index;
  const RecordFile& index_file = files.index();
  for (std::int64_t n = 1; n <= index_file.Count(); ++n) {
    index.push_back(DecodeCardIndexEntry(index_file.Read(n)));
  }
  return SummariseDays(
      index, [&](std::int64_t n) { return ReadCard(files, n); }, company, year, month, progress);
}

}  // namespace rokuvane
