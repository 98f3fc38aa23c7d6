#include "payroll_files/day_summary_files.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "store/card_files.h"

namespace rokuvane {

DaySummary SummariseDays(const CardFiles& files, const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress) {
  const std::vector<CardIndexEntry> index = ReadCardIndex(files.index());
  std::vector<std::int64_t> record_nos;
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (index[i].Tuki == month) record_nos.push_back(static_cast<std::int64_t>(i) + 1);
  }
  // The cards are read a piece at a time, in the order they are asked for, and let go after.
  ListedCards cards(files.data(), std::move(record_nos));
  return SummariseDayRecords(
      index,
      [&cards](std::int64_t n) {
        if (!cards.Next() || cards.record_no() != n) {
          throw std::logic_error("the summary's cards are read in index order");
        }
        return cards.card();
      },
      company, year, month, progress);
}

}  // namespace rokuvane
