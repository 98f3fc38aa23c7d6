// rokuvane-tool recompute run as a program: the hand-computed figures, one month or the year,
// the index, the cards it refuses and leaves unwritten, its warnings, and the companies it
// refuses to write.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "payroll/monthly.h"
#include "payroll_files/month_rules.h"
#include "store/bytes.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/company_settings.h"
#include "store/rate_files.h"
#include "store/record_file.h"
#include "support/file_bytes.h"
#include "support/other_process_lock.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CardIndex;
using testing::ReadCards;
using testing::ReadFileBytes;
using testing::Snapshot;
using testing::TakeSnapshot;
using testing::ToolRun;
using testing::ToolTest;
using testing::WriteCardAt;
using testing::WriteFileBytes;

// The cards of one month, in the card file's order.
std::vector<CardRecord> CardsOfMonth(const std::vector<CardRecord>& cards, std::int16_t month) {
  std::vector<CardRecord> found;
  for (const CardRecord& card : cards) {
    if (card.Tuki == month) found.push_back(card);
  }
  return found;
}

// The figures worked out by hand from the sample's stamps and masters.
TEST_F(ToolTest, RecomputeGivesTheHandComputedFigures) {
  const fs::path company = MakeComputedSample();
  const std::vector<CardRecord> cards = CardsOfMonth(ReadCards(company / "2010" / "CaData.rkv"), 4);
  ASSERT_EQ(cards.size(), 5u);
  struct Expected {
    std::int32_t KihonG, ZanG, ChisouG, commuting, KoyoG, GenG;
    std::int16_t Nissu, KyuNissu;
  };
  // The 2010 tax table (甲 with the dependents Fu, or 乙), on the pay less the commuting
  // allowance, the insurance typed in the master and the employment insurance at 6 per 1000.
  const Expected expected[] = {
      // Fixed: 250,000 + 15,000 + 5,000 + the 10,000 pass = 280,000 insured, 1,680; taxed
      // 280,000 - 10,000 - 11,500 - 21,000 - 1,680 = 235,820, 2 dependents: 2,710.
      {250000, 0, 0, 10000, 1680, 2710, 0, 0},
      // Daily: 24 weekdays at 10,000 and the holiday at 12,500 = 252,500; early arrival (20
      // minutes after the meeting) and overtime (1:30), 110 minutes at 1,550 = 2,841.67, 2,842;
      // 30 minutes late and 45 out, 75 minutes at 1,300 = 1,625. Insured 252,500 + 2,842 - 1,625
      // + 10,000 + the holiday allowance 1,000 = 264,717, 1,588.30, 1,588; taxed 264,717 -
      // 10,000 - 8,000 - 14,000 - 1,588 = 231,129, 1 dependent: 4,190.
      {252500, 2842, 1625, 10000, 1588, 4190, 25, 1},
      // Hourly: 173:45 to 18:00 at 1,200 = 208,500, 5:30 to 22:00 at 1,400 = 7,700 and the
      // holiday's 5:00 at 1,500 = 7,500, 223,700; overtime after eight hours and the breaks,
      // 0:30 to 18:00 (the 30th) and 2:00 to 22:00 (1:45 the 24th, 0:15 the 14th), 25 % of
      // 600 + 2,800 = 850. Gasoline 3,000: 228,550 insured at 6 per 1000 is 1,371.30, rounded
      // down under the sample's legal rounding of the employee's share; taxed 228,550 - 3,000 -
      // 1,371 = 224,179, no dependent: 5,560.
      {223700, 850, 0, 3000, 1371, 5560, 23, 1},
      // Night shift: 156:00 at 1,250 = 195,000; 25 % of 1,250 an hour for the 132:00 of night
      // and the 1:00 of overtime of the 7th, 41,562.5, 41,563. Insured 195,000 + 41,563 + 600 a
      // day for 22 days = 249,763, 1,498.58, 1,499; taxed 249,763 - 13,200 - 1,499 = 235,064,
      // column 乙: 30,700.
      {195000, 41563, 0, 13200, 1499, 30700, 22, 0},
      // Part-timer, not insured: 60:30 to 17:00 at 1,200 = 72,600 and the 4:00 after it on the
      // 9th at 1,250 = 5,000, 77,600; taxed 77,600, below the table's first row: no tax.
      {77600, 0, 0, 3900, 0, 0, 13, 0},
  };
  for (std::size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(cards[i].Nama.text);
    EXPECT_EQ(cards[i].KihonG, expected[i].KihonG);
    EXPECT_EQ(cards[i].ZanG, expected[i].ZanG);
    EXPECT_EQ(cards[i].ChisouG, expected[i].ChisouG);
    EXPECT_EQ(cards[i].TeaG[3], expected[i].commuting);
    EXPECT_EQ(cards[i].KoyoG, expected[i].KoyoG);
    EXPECT_EQ(cards[i].GenG, expected[i].GenG);
    EXPECT_EQ(cards[i].Nissu, expected[i].Nissu);
    EXPECT_EQ(cards[i].KyuNissu, expected[i].KyuNissu);
  }
  EXPECT_EQ(cards[2].TujoFun[0], 10725);  // 173:45 on weekdays and 5:00 on the holiday
  EXPECT_EQ(cards[3].SinWariFun[0], 7920);
}

TEST_F(ToolTest, RecomputeReportsItsCountAndIsRepeatable) {
  const fs::path company = MakeSample();
  const std::vector<std::string> args = {"recompute", "--company", company.string(), "--year",
                                         "2010",      "--today",   "2010-05-10"};
  ToolRun first = Tool(args);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "再計算 20 枚、計算できないカード 0 枚\n");
  const std::string cards = ReadFileBytes(company / "2010" / "CaData.rkv");
  const std::string index = ReadFileBytes(company / "2010" / "IdData.rkv");
  ToolRun second = Tool(args);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(ReadFileBytes(company / "2010" / "CaData.rkv"), cards);
  EXPECT_EQ(ReadFileBytes(company / "2010" / "IdData.rkv"), index);
}

TEST_F(ToolTest, RecomputeOfOneMonthLeavesTheOtherMonths) {
  const fs::path company = MakeSample();
  const fs::path card_file = company / "2010" / "CaData.rkv";
  const std::vector<CardRecord> stamped = ReadCards(card_file);
  const std::size_t moved = CardIndex(stamped, 3, 4);
  CardRecord may = stamped[moved];
  may.Tuki = 5;
  WriteCardAt(card_file, moved, may);
  ToolRun run = Tool({"recompute", "--company", company.string(), "--year", "2010", "--month", "4",
                      "--today", "2010-05-10"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "再計算 4 枚、計算できないカード 0 枚\n");
  std::vector<CardRecord> cards = ReadCards(card_file);
  EXPECT_EQ(cards[moved].KihonG, 0);
  EXPECT_EQ(cards[CardIndex(cards, 2, 4)].KihonG, 252500);
  EXPECT_EQ(cards[CardIndex(cards, 2, 3)], stamped[CardIndex(stamped, 2, 3)]);
}

TEST_F(ToolTest, RecomputeRegistersTheCardsCodeAndMonthInTheIndex) {
  const fs::path company = MakeSample();
  // An index entry that does not describe its card is put right by the registration.
  const std::size_t daily = CardIndex(ReadCards(company / "2010" / "CaData.rkv"), 2, 4);
  std::string index = ReadFileBytes(company / "2010" / "IdData.rkv");
  index.replace(daily * 4, 4, std::string{9, 0, 9, 0});
  WriteFileBytes(company / "2010" / "IdData.rkv", index);
  ToolRun run = Tool({"recompute", "--company", company.string(), "--year", "2010"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(company / "2010" / "IdData.rkv").substr(daily * 4, 4),
            (std::string{2, 0, 4, 0}));
}

TEST_F(ToolTest, RecomputeLeavesACardWithABadDayLineUnwritten) {
  const fs::path company = MakeSample();
  const fs::path card_file = company / "2010" / "CaData.rkv";
  const std::vector<CardRecord> stamped = ReadCards(card_file);
  const std::size_t bad = CardIndex(stamped, 2, 4);
  CardRecord daily = stamped[bad];
  daily.Dakoku[0][3][kArrivalColumn] = "09:00";
  daily.Dakoku[0][3][kLeavingColumn] = "09:00";
  WriteCardAt(card_file, bad, daily);
  const std::string refused_bytes =
      ReadFileBytes(card_file).substr(bad * kCardRecordSize, kCardRecordSize);

  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "2 4 前半 3\n再計算 19 枚、計算できないカード 1 枚\n");
  const std::string after = ReadFileBytes(card_file);
  EXPECT_EQ(after.substr(bad * kCardRecordSize, kCardRecordSize), refused_bytes);
  const std::vector<CardRecord> cards = ReadCards(card_file);
  EXPECT_EQ(cards[CardIndex(cards, 3, 4)].KihonG, 223700);  // the others are registered
}

// The tool registers all cards in one replacement of the card file; the result is byte for
// byte what computing and registering the cards one by one gives, on the sample company with a
// bad day line and a card of an impossible month added.
TEST_F(ToolTest, RecomputeGivesWhatRegisteringCardByCardGives) {
  const fs::path company = MakeSample();
  const fs::path folder = company / "2010";
  CardRecord bad = ReadCards(folder / "CaData.rkv")[2];
  bad.Dakoku[1][2][kArrivalColumn] = "10:00";
  bad.Dakoku[1][2][kLeavingColumn] = "10:00";
  WriteCardAt(folder / "CaData.rkv", 2, bad);
  CardRecord impossible = ReadCards(folder / "CaData.rkv")[0];
  impossible.Tuki = 0;
  WriteCardAt(folder / "CaData.rkv", 4, impossible);

  const fs::path copy = dir_ / "one-by-one";
  fs::create_directories(copy);
  fs::copy_file(folder / "CaData.rkv", copy / "CaData.rkv");
  fs::copy_file(folder / "IdData.rkv", copy / "IdData.rkv");
  const CompanyRecord company_record = [&] {
    const std::string bytes = ReadFileBytes(company / "kaisya.mas");
    return DecodeCompany(
        ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), kCompanyRecordSize));
  }();
  const MonthRates rates = LoadMonthRules(ROKUVANE_BINARY_DIR, company);
  std::string refused;
  std::int64_t computed = 0;
  {
    CardFiles files = OpenCardFiles(copy);
    for (std::int64_t n = 1; n <= files.CardCount(); ++n) {
      CardRecord card = ReadCard(files, n);
      if (card.Tuki < 1 || card.Tuki > 12) {
        refused += std::to_string(card.Code) + " " + std::to_string(card.Tuki) + " 月が不正です\n";
        continue;
      }
      const MonthResult result = ComputeMonth(card, company_record, 2010, card.Tuki, rates);
      if (!result.ok()) {
        refused += std::to_string(card.Code) + " " + std::to_string(card.Tuki) +
                   (result.bad_line->table == 0 ? " 前半 " : " 後半 ") +
                   std::to_string(result.bad_line->row) + "\n";
        continue;
      }
      WriteCard(files, n, card, card.Code, card.Tuki, card.JyuRec);
      ++computed;
    }
  }
  ASSERT_EQ(refused, "3 1 後半 2\n1 0 月が不正です\n");

  ToolRun run = Tool({"recompute", "--company", company.string(), "--year", "2010"});
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(run.out,
            refused + "再計算 " + std::to_string(computed) + " 枚、計算できないカード 2 枚\n");
  EXPECT_TRUE(ReadFileBytes(folder / "CaData.rkv") == ReadFileBytes(copy / "CaData.rkv"));
  EXPECT_EQ(ReadFileBytes(folder / "IdData.rkv"), ReadFileBytes(copy / "IdData.rkv"));
  EXPECT_EQ(LeftoverReplacements(folder / "CaData.rkv"), std::vector<fs::path>{});
}

TEST_F(ToolTest, RecomputeDoesNotWriteThroughALinkedCardFile) {
  const fs::path company = MakeSample();
  const fs::path cards = company / "2010" / "CaData.rkv";
  const fs::path elsewhere = dir_ / "elsewhere.rkv";
  fs::rename(cards, elsewhere);
  fs::create_symlink(elsewhere, cards);
  const std::string before = ReadFileBytes(elsewhere);
  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("symbolic link"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFileBytes(elsewhere), before);
}

TEST_F(ToolTest, RecomputeRefusesACompanyThatAnotherRokuvaneWrites) {
  const fs::path company = MakeSample();
  const testing::OtherProcessLock program(company, "Rokuvane (process 1 on office)");
  ASSERT_TRUE(program.held());
  const Snapshot before = TakeSnapshot(dir_.path());
  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("in use by another Rokuvane (Rokuvane (process 1 on office))"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(TakeSnapshot(dir_.path()), before);
}

TEST_F(ToolTest, RecomputeWarnsOfSilentZeros) {
  const fs::path company = MakeSample();
  WriteFileBytes(company / "Koyo.dat", "");
  const fs::path cards = company / "2010" / "CaData.rkv";
  WriteFileBytes(cards, ReadFileBytes(cards) + std::string(100, 'x'));
  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("warning: " + cards.string() + " ends in a partial card of 100 bytes"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("holds no employment-insurance rate period"), std::string::npos)
      << run.err;
  for (const CardRecord& card : ReadCards(cards)) EXPECT_EQ(card.KoyoG, 0);
}

TEST_F(ToolTest, RecomputeWarnsOfCardsThatNoRatePeriodCovers) {
  const fs::path company = MakeSample();
  WriteFileBytes(company / "Koyo.dat", "\"\",\"2001/03/31\",4\r\n");
  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Five cards a month, but the part-timer deducts no employment insurance.
  EXPECT_NE(run.err.find("covers the closing date of 16 card(s)"), std::string::npos) << run.err;
}

TEST_F(ToolTest, RecomputeAndShowSayWhenTheRulesAreNotHeld) {
  const fs::path company = dir_ / "later";
  ASSERT_EQ(Tool({"sample", "--out", company.string(), "--today", "2028-04-20", "--raw"}).status,
            0);
  const std::string said =
      "rokuvane-tool: warning: 令和10年分の源泉徴収税額表が組み込まれていません。令和9年分で計算"
      "しました。新しい税額表が出ていることがあります。\n"
      "rokuvane-tool: warning: 締日 2028/03/20 は、組み込みの雇用保険料率（2027/03/31 まで）より"
      "後です。雇用保険料は会社マスターの料率で計算しました。新しい料率が出ていることがあります。"
      "\n";
  // The sample's employee computed from his 標準報酬月額 deducts February's premium; the
  // recompute says it too (show does not yet).
  const std::string insurance_said =
      "rokuvane-tool: warning: 保険料の2028年2月分は、組み込みの社会保険料率（2027年2月分まで）"
      "より後です。健康保険料と厚生年金保険料は最新の料率で計算しました。新しい料率が出ていること"
      "があります。\n";
  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2028", "--month", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, said + insurance_said);  // once, however many cards
  run = Tool({"show", "--company", company.string(), "--year", "2028", "--month", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, said);
  // Without the folder of the built-in rules, the folder is named.
  const fs::path program = dir_ / "program";
  fs::create_directories(program);
  for (const char* table : {"gensen.dat", "Koyo0104.dat"}) {
    fs::copy_file(fs::path(ROKUVANE_BINARY_DIR) / table, program / table);
  }
  run = Tool({"recompute", "--company", company.string(), "--year", "2028", "--month", "3",
              "--program-dir", program.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("組み込みの源泉徴収税額表のフォルダーが見つからないか、読めません（" +
                         (program / "withholding").string() + "）"),
            std::string::npos)
      << run.err;
}

TEST_F(ToolTest, RecomputeRefusesACompanyThatIsNotSetUp) {
  const fs::path company = MakeSample();
  WriteFileBytes(company / "kaisya.mas", "");
  const Snapshot before = TakeSnapshot(dir_.path());
  ToolRun run = Tool({"recompute", "--company", company.string(), "--year", "2010"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no company is set up"), std::string::npos) << run.err;
  EXPECT_EQ(TakeSnapshot(dir_.path()), before);
}

}  // namespace
}  // namespace rokuvane
