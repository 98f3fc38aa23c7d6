#include "print/report_cards.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace rokuvane {
namespace {

TEST(ReportCards, ChoosesAndOrdersTheCardsOfAMonthOrOfAnEmployee) {
  testing::TempDir dir;
  CardFiles files(dir.path());
  // Index entries as (code, month) in file order; code 0 is a removed card.
  const CardIndexEntry entries[] = {{7, 4}, {3, 4}, {0, 4}, {3, 2}, {5, 4}, {3, 12}, {3, 1}};
  std::int64_t n = 0;
  for (const CardIndexEntry& entry : entries) files.index().Write(++n, EncodeCardIndexEntry(entry));

  std::vector<std::int64_t> april;
  for (const IndexedCard& card : MonthCards(files, 4)) april.push_back(card.record_no);
  EXPECT_EQ(april, (std::vector<std::int64_t>{2, 5, 1}));

  std::vector<std::int16_t> months;
  for (const IndexedCard& card : EmployeeCards(files, 3)) months.push_back(card.entry.Tuki);
  EXPECT_EQ(months, (std::vector<std::int16_t>{1, 2, 4, 12}));
  EXPECT_TRUE(MonthCards(files, 5).empty());
}

}  // namespace
}  // namespace rokuvane
