/*
 * Stores hourly cards in a temporary folder, reads them back and checks which fall below a
 * prefecture's minimum wage, in what order they are listed and how the warning line reads. The
 * wage table is built in memory, so the expected figures do not depend on wage data read from
 * disk. The last test skips the card files and hands a hand-made shortfall straight to the line
 * formatter.
 */
#include "payroll_files/minimum_wage_cards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/pay_class.h"
#include "support/card_builder.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;
using testing::TempDir;

const MinimumWage kTokyo{"東京都", 1280, {2026, 10, 1}, "令和8年度"};

MinimumWages Wages() {
  MinimumWages wages;
  wages.wages = {kTokyo};
  wages.known_through = CalendarDate{2027, 3, 31};
  return wages;
}

// An hourly card of October or November 2026 with one day of eight hours at `rate`.
CardRecord HourlyCard(const char* name, std::int32_t rate) {
  CardRecord card =
      CardBuilder().PayClass(kPayHourly).Bands({"24:00"}).Day(0, 2, "09:00", "17:00").Build();
  card.Sime = 31;
  card.Dan = 16;
  card.Kyu[0] = rate;
  card.Nama.text = name;
  return card;
}

// Appends under the next record number, so two calls with the same code and month leave two cards
// instead of replacing the first.
void Write(CardFiles& files, CardRecord card, std::int16_t code, std::int16_t month) {
  WriteCard(files, NextCardRecordNo(files), card, code, month, code);
}

TEST(MinimumWageCardsTest, NamesEachCardBelowTheMinimumInMonthAndCodeOrder) {
  TempDir dir;
  {
    // The inner scope destroys the writing CardFiles before the folder is opened again for
    // reading.
    CardFiles files(dir.path());
    Write(files, HourlyCard("山田 花子", 1200), 2, 11);
    Write(files, HourlyCard("鈴木 一郎", 1300), 1, 10);
    Write(files, HourlyCard("佐藤 次郎", 1279), 3, 10);
    Write(files, HourlyCard("山田 花子", 1250), 2, 10);
    // A second card of one code and month, as a damaged file may hold: the first one counts.
    Write(files, HourlyCard("佐藤 次郎", 1300), 3, 10);
  }
  const CardFiles files(dir.path());
  const std::vector<CardMinimumWage> all =
      MinimumWageShortfallsOf(files, {}, 2026, Wages(), "東京都");
  // At 1,280 yen the card at 1,300 passes and the one at 1,279 fails by one yen. The result is
  // sorted by month and then code, unlike the order of writing.
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(all[0].code, 2);
  EXPECT_EQ(all[0].month, 10);
  EXPECT_EQ(all[1].code, 3);
  EXPECT_EQ(all[1].month, 10);
  EXPECT_EQ(all[2].code, 2);
  EXPECT_EQ(all[2].month, 11);
  EXPECT_EQ(MinimumWageLines(all[1]),
            std::vector<std::string>{"コード 3 佐藤 次郎 10月分: 時間帯1の時給 1,279円は、東京都の"
                                     "最低賃金 1,280円（2026/10/01 から）を下回っています。"});

  const std::vector<CardMinimumWage> november =
      MinimumWageShortfallsOf(files, {}, 2026, Wages(), "東京都", 11);
  ASSERT_EQ(november.size(), 1U);
  EXPECT_EQ(november[0].shortfalls.front().hourly, 1200);
  // nullopt leaves the month open, so the 3 selects by code alone.
  EXPECT_EQ(MinimumWageShortfallsOf(files, {}, 2026, Wages(), "東京都", std::nullopt, 3).size(),
            1U);
  // A prefecture without a wage, no prefecture and an empty wage table each yield no shortfall,
  // not an error.
  EXPECT_TRUE(MinimumWageShortfallsOf(files, {}, 2026, Wages(), "大阪府").empty());
  EXPECT_TRUE(MinimumWageShortfallsOf(files, {}, 2026, Wages(), "").empty());
  EXPECT_TRUE(MinimumWageShortfallsOf(files, {}, 2026, MinimumWages{}, "東京都").empty());
}

TEST(MinimumWageCardsTest, ANameWithControlCharactersIsShownHarmless) {
  CardMinimumWage card{
      1, 10, "山田\x1b[2J", {{MinimumWageShortfall::Kind::kBandRate, 0, 1000, kTokyo}}};
  const std::string line = MinimumWageLines(card).front();
  EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
}

}  // namespace
}  // namespace rokuvane
