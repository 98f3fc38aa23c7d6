// rokuvane-tool run as a program on a temporary company folder: the sample, its recomputation,
// the statements shown, the tax calculator, and the refusals that must leave every file alone.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "forms/company_form.h"
#include "forms/day_summary_table.h"
#include "forms/text_table.h"
#include "payroll/day_summary.h"
#include "payroll/monthly.h"
#include "payroll/pay_amounts.h"
#include "payroll_files/day_summary_files.h"
#include "payroll_files/month_rules.h"
#include "print/report_cards.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_file.h"
#include "store/company_record.h"
#include "store/output_file.h"
#include "store/rate_files.h"
#include "store/record_file.h"
#include "support/file_bytes.h"
#include "support/other_process_lock.h"
#include "support/printed_tables.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

const fs::path kTool = fs::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool";

using ToolRun = testing::ProgramRun;
using testing::ReadFileBytes;
using testing::ShellQuote;
using testing::WriteFileBytes;

// Runs the tool with `args`; standard error goes to a file inside `scratch`.
ToolRun RunTool(const std::vector<std::string>& args, const fs::path& scratch) {
  return testing::RunProgram(kTool, args, scratch);
}

// Every file under a folder with its content and time of last change.
using Snapshot = std::map<std::string, std::pair<std::string, fs::file_time_type>>;
Snapshot TakeSnapshot(const fs::path& folder) {
  Snapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string key = fs::relative(entry.path(), folder).string();
    if (entry.is_regular_file()) {
      snapshot[key] = {ReadFileBytes(entry.path()), fs::last_write_time(entry.path())};
    } else {
      snapshot[key] = {"<folder>", {}};
    }
  }
  return snapshot;
}

std::vector<CardRecord> ReadCards(const fs::path& card_file) {
  const std::string bytes = ReadFileBytes(card_file);
  std::vector<CardRecord> cards;
  for (std::size_t offset = 0; offset + kCardRecordSize <= bytes.size();
       offset += kCardRecordSize) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data() + offset);
    cards.push_back(DecodeCardRecord(ByteView(begin, kCardRecordSize)));
  }
  return cards;
}

// Where the card of an employee and month is among `cards` (the card file's order).
std::size_t CardIndex(const std::vector<CardRecord>& cards, std::int16_t code, std::int16_t month) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (cards[i].Code == code && cards[i].Tuki == month) return i;
  }
  ADD_FAILURE() << "no card of code " << code << " in month " << month;
  return 0;
}

// The cards of one month, in the card file's order.
std::vector<CardRecord> CardsOfMonth(const std::vector<CardRecord>& cards, std::int16_t month) {
  std::vector<CardRecord> found;
  for (const CardRecord& card : cards) {
    if (card.Tuki == month) found.push_back(card);
  }
  return found;
}

void WriteCardAt(const fs::path& card_file, std::size_t index, const CardRecord& card) {
  std::string bytes = ReadFileBytes(card_file);
  const Bytes record = EncodeCardRecord(card);
  bytes.replace(index * kCardRecordSize, kCardRecordSize,
                std::string(record.begin(), record.end()));
  WriteFileBytes(card_file, bytes);
}

class ToolTest : public ::testing::Test {
 protected:
  ToolRun Tool(const std::vector<std::string>& args) { return RunTool(args, scratch_); }

  // The sample company, written stamped only and then recomputed.
  fs::path MakeComputedSample() {
    const fs::path company = MakeSample();
    ToolRun run = Tool(
        {"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
    EXPECT_EQ(run.status, 0) << run.err;
    return company;
  }

  // The stamped sample as on 20 April 2010, before its April pay day: the cards of
  // January to April 2010, not computed.
  fs::path MakeSample() {
    const fs::path company = dir_ / "company";
    ToolRun run = Tool({"sample", "--out", company.string(), "--today", "2010-04-20", "--raw"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return company;
  }

  testing::TempDir dir_;
  testing::TempDir scratch_dir_;
  fs::path scratch_ = scratch_dir_.path();
};

TEST_F(ToolTest, HelpForTheToolAndEveryCommand) {
  ToolRun tool = Tool({"--help"});
  EXPECT_EQ(tool.status, 0);
  EXPECT_TRUE(tool.out.starts_with("usage: rokuvane-tool <command>")) << tool.out;
  for (const std::string command :
       {"sample", "recompute", "show", "details", "tax", "days", "print"}) {
    EXPECT_NE(tool.out.find("  " + command + " "), std::string::npos) << command;
    ToolRun run = Tool({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_TRUE(run.out.starts_with("usage: rokuvane-tool " + command + " ")) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(ToolTest, SampleRawWritesACompanyWithUncomputedCards) {
  const fs::path company = MakeSample();
  EXPECT_EQ(fs::file_size(company / "kaisya.mas"), 672u);
  EXPECT_EQ(fs::file_size(company / "Jyugyo.mas"), 6u * 768u);
  // The rate periods a new company of the general type starts with: the published shares of the
  // program directory, the ten latest changes (2022/04/01 changed nothing for the employee).
  EXPECT_EQ(ReadFileBytes(company / "Koyo.dat"),
            "\"\",\"2009/03/31\",6\r\n"
            "\"2009/04/01\",\"2010/03/31\",4\r\n"
            "\"2010/04/01\",\"2012/03/31\",6\r\n"
            "\"2012/04/01\",\"2016/03/31\",5\r\n"
            "\"2016/04/01\",\"2017/03/31\",4\r\n"
            "\"2017/04/01\",\"2022/09/30\",3\r\n"
            "\"2022/10/01\",\"2023/03/31\",5\r\n"
            "\"2023/04/01\",\"2025/03/31\",6\r\n"
            "\"2025/04/01\",\"2026/03/31\",5.5\r\n"
            "\"2026/04/01\",\"\",5\r\n");
  // A company created by this release: the legal rounding of the employee's share.
  EXPECT_EQ(ReadFileBytes(company / "kaisya.ini"),
            "[Company]\r\nBusinessType=general\r\nShareRounding=legal\r\n");
  // A card per active employee and month, month by month in code order, index entries beside
  // them; --raw leaves every card as stamped.
  const std::vector<CardRecord> cards = ReadCards(company / "2010" / "CaData.rkv");
  ASSERT_EQ(cards.size(), 20u);
  std::string index;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const auto code = static_cast<std::int16_t>(i % 5 + 1);
    const auto month = static_cast<std::int16_t>(i / 5 + 1);
    EXPECT_EQ(cards[i].Code, code);
    EXPECT_EQ(cards[i].Tuki, month);
    EXPECT_EQ(cards[i].JyuRec, code);
    EXPECT_EQ(cards[i].Ver, "131");
    EXPECT_EQ(cards[i].KihonG, 0) << "--raw leaves the computation to recompute";
    EXPECT_EQ(cards[i].GenG, 0);
    EXPECT_EQ(cards[i].ku, code == 1 ? 0 : code == 2 ? 1 : 2);
    index += std::string{static_cast<char>(code), 0, static_cast<char>(month), 0};
  }
  EXPECT_EQ(ReadFileBytes(company / "2010" / "IdData.rkv"), index);
  // The night shift leaves on the next morning; the holiday marks come from the rules.
  const CardRecord& night = cards[CardIndex(cards, 4, 4)];
  EXPECT_EQ(night.Dakoku[0][2][1], "22:00");
  EXPECT_EQ(night.Dakoku[0][2][4], "06:00");
  const CardRecord& hourly = cards[CardIndex(cards, 3, 4)];
  EXPECT_EQ(hourly.KyuHi[0][1], 1);   // Sunday 21 March
  EXPECT_EQ(hourly.KyuHi[1][5], 1);   // Saturday 10 April, second week
  EXPECT_EQ(hourly.KyuHi[1][12], 0);  // Saturday 17 April, third week
  // January's period begins in December of the year before: Monday 21 December 2009.
  const CardRecord& january = cards[CardIndex(cards, 1, 1)];
  EXPECT_EQ(january.Dakoku[0][1][1], "09:00");
  EXPECT_EQ(january.KyuHi[0][7], 1);  // Sunday 27 December
}

// Each published change on its first day; before the first period the oldest rate holds.
TEST_F(ToolTest, SampleRatesFollowThePublishedChanges) {
  const std::vector<RatePeriod> periods = ReadRatePeriods(MakeSample() / "Koyo.dat");
  const struct {
    CalendarDate date;
    int tenths;
  } cases[] = {
      {{2001, 3, 31}, 60}, {{2009, 3, 31}, 60}, {{2009, 4, 1}, 40},  {{2010, 4, 20}, 60},
      {{2017, 3, 31}, 40}, {{2017, 4, 1}, 30},  {{2022, 9, 30}, 30}, {{2022, 10, 1}, 50},
      {{2023, 3, 31}, 50}, {{2023, 4, 1}, 60},  {{2025, 3, 31}, 60}, {{2025, 4, 1}, 55},
      {{2026, 3, 31}, 55}, {{2026, 4, 1}, 50},  {{2099, 1, 20}, 50},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindRateForDate(periods, c.date), RatePerMille::FromTenths(c.tenths))
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

// The fixed-pay employee's April card of each year, closed on 20 April (which chooses the
// employment-insurance rate) and paid on 25 April (which chooses the tax): 260,000 yen insured, and
// 217,500 yen less employment insurance taxed with two dependents (the printed tables' 215,000
// to 217,000 yen row).
TEST_F(ToolTest, SampleOfAYearGetsThatYearsRates) {
  const struct {
    int year;
    std::int32_t insurance;
    std::int32_t tax;
  } cases[] = {
      {2010, 1560, 2060},  // 6 per 1000; gensen.dat of 2007
      {2017, 780, 2100},   // 3 per 1000; 平成29年分
      {2023, 1560, 2100},  // 6 per 1000; 令和2年分
      {2025, 1430, 2100},  // 5.5 per 1000; 令和2年分
      {2026, 1300, 1670},  // 5 per 1000 from the card closed on 20 April; 令和8年分
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const std::string year = std::to_string(c.year);
    const fs::path company = dir_ / year;
    ASSERT_EQ(
        Tool({"sample", "--out", company.string(), "--today", year + "-04-20", "--raw"}).status, 0);
    ToolRun run = Tool({"recompute", "--company", company.string(), "--year", year});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");  // every card has its rate period
    const std::vector<CardRecord> cards = ReadCards(company / year / "CaData.rkv");
    ASSERT_EQ(cards.size(), 20u);
    const CardRecord& april = cards[CardIndex(cards, 1, 4)];
    EXPECT_EQ(april.KoyoG, c.insurance);
    EXPECT_EQ(april.GenG, c.tax);
  }
}

// Seen from January 2027: the fixed-pay employee's cards of 2026 closed up to 20 March take 5.5
// per 1000 of the 260,000 yen insured, those closed from 20 April on 5 per 1000.
TEST_F(ToolTest, SampleCardsClosedFromApril2026TakeTheRateOfThatFiscalYear) {
  const fs::path company = dir_ / "2026";
  ToolRun run =
      Tool({"sample", "--out", company.string(), "--today", "2027-01-25", "--year", "2026"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<CardRecord> cards = ReadCards(company / "2026" / "CaData.rkv");
  for (std::int16_t month = 1; month <= 12; ++month) {
    EXPECT_EQ(cards[CardIndex(cards, 1, month)].KoyoG, month <= 3 ? 1430 : 1300) << month;
  }
}

TEST_F(ToolTest, SampleRefusesAFolderThatIsNotEmpty) {
  const fs::path company = MakeSample();
  const Snapshot before = TakeSnapshot(dir_.path());
  ToolRun run = Tool({"sample", "--out", company.string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("not an empty folder"), std::string::npos) << run.err;
  EXPECT_EQ(TakeSnapshot(dir_.path()), before);
}

TEST_F(ToolTest, SampleFillsAnEmptyFolder) {
  fs::create_directory(dir_ / "empty");
  ToolRun run = Tool({"sample", "--out", (dir_ / "empty").string(), "--year", "2012"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir_ / "empty" / "2012" / "CaData.rkv"));
  // Nothing is left beside it from building it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// Without --raw the sample is computed: on each date a card of every employee for each month
// from January through the month the program opens on (paid on the 25th of the card month, it
// opens on the next month from the 26th), in that month's year folder and nowhere else.
TEST_F(ToolTest, SampleHoldsComputedCardsThroughTheOpeningMonth) {
  const struct {
    std::vector<std::string> args;
    int year;
    int last_month;
  } cases[] = {
      {{"--today", "2010-04-20"}, 2010, 4},
      {{"--today", "2010-04-25"}, 2010, 4},  // the pay day itself
      {{"--today", "2010-04-26"}, 2010, 5},
      {{"--today", "2010-01-01"}, 2010, 1},
      {{"--today", "2026-12-25"}, 2026, 12},
      {{"--today", "2026-12-26"}, 2027, 1},  // January of the next year folder
      {{"--today", "2027-03-31"}, 2027, 4},
      {{"--year", "2012", "--today", "2013-02-10"}, 2012, 12},  // an earlier year is paid
      {{"--year", "2013", "--today", "2013-02-10"}, 2013, 2},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const fs::path company = dir_ / ("computed" + std::to_string(n++));
    std::vector<std::string> args = {"sample", "--out", company.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ToolRun run = Tool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(company)) {
      if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(folders, std::vector<std::string>{std::to_string(c.year)});

    const std::vector<CardRecord> cards =
        ReadCards(company / std::to_string(c.year) / "CaData.rkv");
    ASSERT_EQ(cards.size(), 5u * static_cast<std::size_t>(c.last_month));
    for (int month = 1; month <= c.last_month; ++month) {
      for (std::int16_t code = 1; code <= 5; ++code) {
        const CardRecord& card = cards[CardIndex(cards, code, static_cast<std::int16_t>(month))];
        EXPECT_GT(CardPayAmountsOf(card).NetPay, 0) << "code " << code << " month " << month;
        EXPECT_GT(card.KihonG, 0) << "code " << code << " month " << month;
      }
    }
  }
}

// The sample's cards are computed as recompute computes them, to the byte.
TEST_F(ToolTest, ComputedSampleIsTheStampedSampleRecomputed) {
  const fs::path stamped = MakeComputedSample();
  const fs::path computed = dir_ / "computed";
  ToolRun run = Tool({"sample", "--out", computed.string(), "--today", "2010-04-20"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "サンプルの会社フォルダーを作成しました: " + computed.string() +
                         " (2010年1〜4月分の計算済みのカード)\n");
  for (const char* file :
       {"kaisya.mas", "Koyo.dat", "Jyugyo.mas", "2010/CaData.rkv", "2010/IdData.rkv"}) {
    EXPECT_EQ(ReadFileBytes(computed / file), ReadFileBytes(stamped / file)) << file;
  }
}

// The company computes the commuting allowance under the name the company window gives it, so
// the window opens without asking to replace the name; the cards carry the same name.
TEST_F(ToolTest, SampleCompanyOpensWithoutTheCommutingQuestion) {
  const fs::path company = MakeSample();
  RecordFile file = OpenCompanyFile(company / "kaisya.mas");
  const CompanyRecord record = ReadCompany(file);
  ASSERT_EQ(record.Koutu, 1);
  const CommutingSwitch plan = PlanCommutingSwitch(record.Tea[3].text, record.Tea[4].text);
  EXPECT_FALSE(plan.ask) << plan.question;
  for (const CardRecord& card : ReadCards(company / "2010" / "CaData.rkv")) {
    EXPECT_EQ(card.Tea[3], kCommutingAllowanceName);
    EXPECT_EQ(card.Koutu, 1);
  }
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
  const Expected expected[] = {
      {230000, 0, 0, 10000, 1560, 2060, 0, 0},         // fixed
      {227000, 2567, 1500, 10000, 1434, 3290, 25, 1},  // daily
      // Hourly, gasoline: 191,325 yen insured at 6 per 1000 is 1,147.95, more than 50 sen over
      // the yen, so the sample's legal rounding of the employee's share takes it up.
      {186600, 725, 0, 3000, 1148, 4250, 23, 1},
      {171600, 36575, 0, 13200, 1328, 22200, 22, 0},  // night shift, column 乙
      {61475, 0, 0, 3900, 0, 0, 13, 0},               // part-timer, not insured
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
  EXPECT_EQ(cards[CardIndex(cards, 2, 4)].KihonG, 227000);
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
  EXPECT_EQ(cards[CardIndex(cards, 3, 4)].KihonG, 186600);  // the others are registered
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

TEST_F(ToolTest, ShowPrintsTheStoredStatement) {
  const fs::path company = MakeComputedSample();
  ToolRun run = Tool(
      {"show", "--company", company.string(), "--year", "2010", "--month", "4", "--code", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "コード 1  山田 太郎  4月分  固定給  (レコード 16)\n"
            "                  平･休日合計  ←内 休日分\n"
            "基　本　給　与　    230,000円\n"
            "手当課税分\n"
            "　役職手当           15,000円\n"
            "　皆勤手当            5,000円\n"
            "手当非課税分\n"
            "　交 通 費           10,000円\n"
            "課　税　調整額　          0円\n"
            "非課税　調整額　          0円\n"
            "支給金額　合計　    260,000円\n"
            "健 康 保 険 額　     11,500円\n"
            "厚 生 年 金 額　     21,000円\n"
            "雇 用 保 険 額　      1,560円\n"
            "源泉徴収　税額　      2,060円\n"
            "親睦会費              1,000円\n"
            "食事代                    0円\n"
            "差 引 支 給 額　    222,880円\n");
}

TEST_F(ToolTest, ShowListsEveryCardInMonthAndCodeOrder) {
  const fs::path company = MakeComputedSample();
  ToolRun run = Tool({"show", "--company", company.string(), "--year", "2010", "--month", "4"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::size_t previous = 0;
  for (const std::string net : {"222,880円", "207,943円", "184,927円", "197,847円", "65,375円"}) {
    std::size_t at = run.out.find("差 引 支 給 額　", previous);
    ASSERT_NE(at, std::string::npos) << net;
    std::size_t line_end = run.out.find('\n', at);
    EXPECT_NE(run.out.substr(at, line_end - at).find(net), std::string::npos) << net;
    previous = line_end;
  }
  // The hourly card shows its bands with the holiday part beside the month.
  EXPECT_NE(run.out.find("18:00まで         (   1,000円)  (   1,250円)\n"), std::string::npos);
  ToolRun none = Tool({"show", "--company", company.string(), "--year", "2010", "--month", "5"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "該当するカードはありません。\n");
}

TEST_F(ToolTest, ShowJsonHoldsEveryFieldWithEscapedTexts) {
  const fs::path company = MakeComputedSample();
  const fs::path card_file = company / "2010" / "CaData.rkv";
  const std::size_t part_timer = CardIndex(ReadCards(card_file), 5, 4);
  CardRecord card = ReadCards(card_file)[part_timer];
  card.Nama = "田中 \"美咲\" \\ \x01";
  WriteCardAt(card_file, part_timer, card);
  ToolRun run = Tool({"show", "--company", company.string(), "--year", "2010", "--month", "4",
                      "--code", "5", "--json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("[\n{\"record\":20,\"card\":{\"Code\":5,\"Tuki\":4,")) << run.out;
  EXPECT_TRUE(run.out.ends_with("}}\n]\n"));
  const std::string pieces[] = {
      "\"Nama\":\"田中 \\\"美咲\\\" \\\\ \\u0001\"",
      "\"Kyu\":[950,1000,0,0,0]",
      "\"Ti\":[\"17:00\",\"22:00\",\"\",\"\",\"\"]",
      "\"TujoFun\":[3630,240,0,0,0]",
      "\"TuKM\":0",
      "\"Gaso\":15",
      "\"KyuSi\":[0,0,0,0,0,0,0,0]",
      "\"Spare2\":\"" + std::string(280, '0') + "\"",
  };
  for (const std::string& piece : pieces) {
    EXPECT_NE(run.out.find(piece), std::string::npos) << piece;
  }
  ToolRun none =
      Tool({"show", "--company", company.string(), "--year", "2010", "--code", "99", "--json"});
  EXPECT_EQ(none.out, "[\n]\n");
}

TEST_F(ToolTest, TaxAsTheCalculatorGivesIt) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string rules;  // named on standard error
  };
  const std::string g2007 = "gensen.dat 200701\n";
  const Case cases[] = {
      // Paid in 2010: the gensen.dat version of 2007.
      {{"--amount", "200000", "--dependents", "0", "--column", "kou", "--date", "2010-05-10"},
       "4670\n",
       g2007},
      {{"--amount", "200999", "--dependents", "0", "--column", "kou", "--date", "2010-05-10"},
       "4670\n",
       g2007},
      {{"--amount", "200000", "--dependents", "2", "--column", "otsu", "--date", "2010-05-10"},
       "15440\n",
       g2007},
      {{"--amount", "50000", "--dependents", "0", "--column", "otsu", "--date", "2010-05-10"},
       "2500\n",
       g2007},
      {{"--amount", "1200000", "--dependents", "0", "--column", "otsu", "--date", "2010-05-10"},
       "417300\n",
       g2007},
      // A small tax stays with the formula and is dropped by the table look-up.
      {{"--amount", "86600", "--dependents", "0", "--column", "kou", "--method", "formula",
        "--date", "2010-05-10"},
       "40\n",
       g2007},
      {{"--amount", "86600", "--dependents", "0", "--column", "kou", "--method", "table", "--date",
        "2010-05-10"},
       "0\n",
       g2007},
      // Before the first version's month the first version is used; --today is --date's old name.
      {{"--amount", "200000", "--dependents", "0", "--column", "kou", "--today", "1999-01-01"},
       "4670\n",
       g2007},
      // Paid from 2013 on: the built-in rules of the pay date, unless gensen.dat is forced.
      {{"--amount", "300000", "--dependents", "0", "--column", "kou", "--date", "2026-01-25"},
       "7930\n",
       "令和8年分\n"},
      {{"--amount", "775200", "--dependents", "3", "--column", "kou", "--method", "formula",
        "--date", "2025-12-25"},
       "61170\n",
       "令和2年分-令和7年分\n"},
      {{"--amount", "200000", "--dependents", "0", "--column", "kou", "--date", "2026-01-25",
        "--tax-rules", "gensen"},
       "4670\n",
       g2007},
      {{"--amount", "300000", "--dependents", "0", "--column", "kou", "--date", "2026-01-25",
        "--tax-rules", "auto"},
       "7930\n",
       "令和8年分\n"},
      // Past the date through which the latest rules are known: computed, and said.
      {{"--amount", "300000", "--dependents", "0", "--column", "kou", "--date", "2028-01-25"},
       "7760\n",
       "令和9年分\nrokuvane-tool: warning: 令和10年分の源泉徴収税額表が組み込まれていません。"
       "令和9年分で計算しました。新しい税額表が出ていることがあります。\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"tax"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--program-dir", ROKUVANE_BINARY_DIR});
    ToolRun run = Tool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[1] << " " << c.args[5];
    EXPECT_EQ(run.err, c.rules) << c.args[1] << " " << c.args[5];
  }
}

TEST_F(ToolTest, TaxPrintsOneLinePerAmountInTheOrderGiven) {
  const std::vector<std::string> common = {"tax",        "--dependents",  "0",
                                           "--column",   "kou",           "--date",
                                           "2026-01-25", "--program-dir", ROKUVANE_BINARY_DIR};
  std::vector<std::string> args = common;
  args.insert(args.end(),
              {"--amount", "740000", "--amount=300000", "--amount", "-5", "--amount", "740000"});
  ToolRun run = Tool(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "71680\n7930\n0\n71680\n");
  EXPECT_EQ(run.err, "令和8年分\n");  // the rules are named once
}

std::string IsoDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));  // an unterminated last line
  return lines;
}

// Every cell the library test checks, through the command line: one run per column and number
// of dependents with all the amounts of a table.
TEST_F(ToolTest, TaxReproducesEveryCellOfThePrintedTables) {
  for (const testing::PrintedTable& table : testing::PrintedTablesFrom2013()) {
    SCOPED_TRACE(table.file);
    const std::vector<testing::PrintedCell> cells = testing::PrintedTableCells(table.file);
    ASSERT_GT(cells.size(), 400U);
    std::vector<std::string> amounts;
    for (const testing::PrintedCell& cell : cells) {
      amounts.insert(amounts.end(), {"--amount", std::to_string(cell.amount)});
    }
    // 甲 with 0 to 7 dependents, then 乙 (for none, as the table gives it).
    for (int run_no = 0; run_no <= 8; ++run_no) {
      const bool otsu = run_no == 8;
      const int dependents = otsu ? 0 : run_no;
      const std::string column = otsu ? "乙" : "甲 " + std::to_string(dependents);
      std::vector<std::string> args = {"tax",
                                       "--method",
                                       "table",
                                       "--date",
                                       IsoDate(table.pay_date),
                                       "--dependents",
                                       std::to_string(dependents),
                                       "--column",
                                       otsu ? "otsu" : "kou",
                                       "--program-dir",
                                       ROKUVANE_BINARY_DIR};
      args.insert(args.end(), amounts.begin(), amounts.end());
      ToolRun run = Tool(args);
      ASSERT_EQ(run.status, 0) << column << ": " << run.err;
      EXPECT_EQ(run.err, std::string(table.label) + "\n") << column;
      const std::vector<std::string> printed = Lines(run.out);
      ASSERT_EQ(printed.size(), cells.size()) << column;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::int64_t want =
            otsu ? cells[i].otsu : cells[i].kou[static_cast<std::size_t>(dependents)];
        EXPECT_EQ(printed[i], std::to_string(want)) << column << " " << cells[i].amount;
      }
    }
  }
}

TEST_F(ToolTest, TaxFormulaGivesTheWorkedExamples) {
  for (const testing::FormulaExample& example : testing::FormulaWorkedExamples()) {
    ToolRun run =
        Tool({"tax", "--method", "formula", "--date", IsoDate(example.pay_date), "--amount",
              std::to_string(example.amount), "--dependents", std::to_string(example.dependents),
              "--column", "kou", "--program-dir", ROKUVANE_BINARY_DIR});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::to_string(example.tax) + "\n")
        << IsoDate(example.pay_date) << " " << example.amount << " " << example.dependents;
  }
}

// The program directory's rokuvane.ini chooses the rules unless --tax-rules is given.
TEST_F(ToolTest, TaxRulesSettingOfTheProgramDirectory) {
  const fs::path program = dir_ / "program";
  fs::create_directories(program / "withholding");
  fs::copy_file(fs::path(ROKUVANE_BINARY_DIR) / "gensen.dat", program / "gensen.dat");
  for (const auto& entry : fs::directory_iterator(fs::path(ROKUVANE_BINARY_DIR) / "withholding")) {
    fs::copy_file(entry.path(), program / "withholding" / entry.path().filename());
  }
  std::ofstream(program / "rokuvane.ini", std::ios::binary) << "[Main]\r\nTaxRules=gensen\r\n";
  const std::vector<std::string> args = {
      "tax",    "--amount",   "200000",        "--dependents",  "0", "--column", "kou",
      "--date", "2026-01-25", "--program-dir", program.string()};
  ToolRun forced = Tool(args);
  EXPECT_EQ(forced.out, "4670\n");
  EXPECT_EQ(forced.err, "gensen.dat 200701\n");
  std::vector<std::string> with_option = args;
  with_option.insert(with_option.end(), {"--tax-rules", "auto"});
  ToolRun automatic = Tool(with_option);
  EXPECT_EQ(automatic.err, "令和8年分\n");
  EXPECT_NE(automatic.out, "4670\n");
}

// The CSV lines of a text, without the byte-order mark and
// the CR LF line ends; a last line without its end is left out.
std::vector<std::string> CsvLines(const std::string& csv) {
  std::vector<std::string> lines;
  std::size_t at = csv.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (at < csv.size()) {
    const std::size_t end = csv.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST_F(ToolTest, DetailsOfAMonthInCodeOrderWithTotals) {
  const fs::path company = MakeComputedSample();
  ToolRun run = Tool({"details", "--company", company.string(), "--year", "2010", "--month", "4"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = CsvLines(run.out);
  ASSERT_EQ(lines.size(), 7u) << run.out;
  // The sample company names allowances 0, 1 and 3 and deductions 0 and 1.
  EXPECT_EQ(lines[0],
            "氏名,基本給,時間外給,遅早差引,休出手当,課税調整,役職手当,皆勤手当,,月例給与,"
            "非課調整,交 通 費,,総支給額,健康保険,厚生年金,雇用保険,,社保等計,源泉所得,"
            "親睦会費,食事代,,,差引合計");
  EXPECT_EQ(lines[1],
            "山田 太郎,\"230,000\",0,0,0,0,\"15,000\",\"5,000\",0,\"250,000\",0,\"10,000\",0,"
            "\"260,000\",\"11,500\",\"21,000\",\"1,560\",0,\"34,060\",\"2,060\",\"1,000\",0,0,0,"
            "\"222,880\"");
  // The net pay of each card as "show" gives it, and their sum.
  const char* nets[] = {"222,880", "207,943", "184,927", "197,847", "65,375", "878,972"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(lines[i + 1].ends_with(std::string(",\"") + nets[i] + "\"")) << lines[i + 1];
  }
  EXPECT_EQ(lines[6],
            "合　計,,,,,,,,,\"937,042\",,,,\"977,142\",\"19,500\",\"35,000\",\"5,470\",0,,"
            "\"31,800\",\"2,000\",\"4,400\",0,0,\"878,972\"");
  // Standard output has no byte-order mark; the rows end with CR LF.
  EXPECT_FALSE(run.out.starts_with("\xEF\xBB\xBF"));
  EXPECT_TRUE(run.out.ends_with("\"878,972\"\r\n"));
}

TEST_F(ToolTest, DetailsOfAnEmployeeAndOfNobody) {
  const fs::path company = MakeComputedSample();
  const std::string co = company.string();
  ToolRun employee = Tool({"details", "--company", co, "--year", "2010", "--code", "2"});
  EXPECT_EQ(employee.status, 0) << employee.err;
  const std::vector<std::string> lines = CsvLines(employee.out);
  ASSERT_EQ(lines.size(), 6u) << employee.out;
  EXPECT_TRUE(lines[0].starts_with("佐藤 花子,基本給,")) << lines[0];
  for (int month = 1; month <= 4; ++month) {
    EXPECT_TRUE(lines[month].starts_with(std::to_string(month) + " 月分,")) << lines[month];
  }
  EXPECT_TRUE(lines[4].starts_with("4 月分,\"227,000\",")) << lines[4];
  EXPECT_TRUE(lines[5].starts_with("合　計,,")) << lines[5];
  // A month without cards, and an employee without cards (the inactive one has none).
  ToolRun month = Tool({"details", "--company", co, "--year", "2010", "--month", "5"});
  EXPECT_EQ(month.status, 0);
  EXPECT_EQ(CsvLines(month.out)[1], "登録なし,,,,,,,,,,,,,,,,,,,,,,,,");
  ToolRun nobody = Tool({"details", "--company", co, "--year", "2010", "--code", "6"});
  EXPECT_EQ(nobody.status, 0);
  EXPECT_TRUE(nobody.out.starts_with(",基本給,")) << nobody.out;
  EXPECT_EQ(CsvLines(nobody.out)[1], "登録なし,,,,,,,,,,,,,,,,,,,,,,,,");
}

TEST_F(ToolTest, DetailsCsvFileIsTheTableWithAByteOrderMark) {
  const fs::path company = MakeComputedSample();
  const std::string co = company.string();
  const fs::path csv = dir_ / "明細.csv";
  WriteFileBytes(csv, "an older table");
  ToolRun shown = Tool({"details", "--company", co, "--year", "2010", "--month", "4"});
  ToolRun saved =
      Tool({"details", "--company", co, "--year", "2010", "--month", "4", "--csv", csv.string()});
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "月別明細を保存しました: " + csv.string() + " (7 行)\n");
  EXPECT_EQ(ReadFileBytes(csv), "\xEF\xBB\xBF" + shown.out);
}

// A refusal: a non-zero status, one line on standard error, nothing on standard output, and no
// file created, changed or removed.
TEST_F(ToolTest, RefusalsTouchNoFile) {
  const fs::path company = MakeComputedSample();
  fs::create_directory(dir_ / "no-tables");
  const std::string co = company.string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{}, 2, "no command"},
      {{"payroll"}, 2, "unknown command"},
      {{"recompute", "--company", co}, 2, "--year is required"},
      {{"recompute", "--company", co, "--year", "2010", "--colour", "red"}, 2, "unknown option"},
      {{"recompute", "--company", co, "--year", "2010", "extra"}, 2, "unexpected argument"},
      {{"recompute", "--company", co, "--year", "2010", "--year", "2010"}, 2, "given twice"},
      {{"recompute", "--company", co, "--year", "2010abc"}, 2, "four-digit year"},
      {{"recompute", "--company", co, "--year", "1995"}, 2, "from 1996 to 9999"},
      {{"recompute", "--company", co, "--year", "../2010"}, 2, "four-digit year"},
      {{"recompute", "--company", co, "--year", "2010", "--month", "12abc"}, 2, "--month"},
      {{"recompute", "--company", co, "--year", "2010", "--month", "0"}, 2, "--month"},
      {{"recompute", "--company", co, "--year", "2010", "--month", " 4"}, 2, "--month"},
      {{"recompute", "--company", co, "--year", "2010", "--today", "2010-5-10"}, 2, "--today"},
      {{"recompute", "--company", co, "--year", "2010", "--today"}, 2, "needs a value"},
      {{"recompute", "--company", (dir_ / "missing").string(), "--year", "2010"},
       1,
       "company folder not found"},
      // A missing year folder is not created.
      {{"recompute", "--company", co, "--year", "2011"}, 1, "year folder not found"},
      {{"recompute", "--company", co, "--year", "2010", "--program-dir",
        (dir_ / "no-tables").string()},
       1,
       "withholding-tax table not found"},
      {{"show", "--company", co, "--year", "2011"}, 1, "year folder not found"},
      {{"show", "--company", co, "--year", "2010", "--code", "0"}, 2, "--code"},
      {{"show", "--company", co, "--year", "2010", "--json=yes"}, 2, "takes no value"},
      {{"tax", "--amount", "12abc", "--dependents", "0", "--column", "kou"}, 2, "--amount"},
      {{"tax", "--amount", "2147483648", "--dependents", "0", "--column", "kou"}, 2, "--amount"},
      {{"tax", "--amount", "1000", "--dependents", "101", "--column", "kou"}, 2, "--dependents"},
      // A bad amount among several prints none of them.
      {{"tax", "--amount", "1000", "--amount", "12abc", "--dependents", "0", "--column", "kou"},
       2,
       "--amount"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--amount"},
       2,
       "needs a value"},
      {{"tax", "--dependents", "0", "--column", "kou"}, 2, "--amount is required"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--dependents", "1", "--column", "kou"},
       2,
       "given twice"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "hei"}, 2, "--column"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--method", "guess"},
       2,
       "--method"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--tax-rules", "mine"},
       2,
       "--tax-rules"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--date", "2026-1-1"},
       2,
       "--date"},
      {{"recompute", "--company", co, "--year", "2010", "--tax-rules", "gensen.dat"},
       2,
       "--tax-rules"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--program-dir",
        (dir_ / "no-tables").string()},
       1,
       "withholding-tax table not found"},
      {{"print", "--company", co, "--year", "2010", "--report", "sheets", "--dump"},
       2,
       "--month is required"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "slips", "--dump"},
       2,
       "--report"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "list"},
       2,
       "give one of"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "list", "--dump",
        "--pdf", (dir_ / "list.pdf").string()},
       2,
       "give one of"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "ledger", "--code",
        "1", "--dump"},
       2,
       "--code goes with"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "sheets", "--code",
        "x", "--dump"},
       2,
       "--code"},
      {{"print", "--company", co, "--year", "2011", "--month", "4", "--report", "list", "--dump"},
       1,
       "year folder not found"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "list", "--pdf",
        (dir_ / "missing" / "list.pdf").string()},
       1,
       kMissingFolderRefusal},
      {{"details", "--company", co, "--year", "2010"}, 2, "--month or --code is required"},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--code", "1"},
       2,
       "not both"},
      {{"details", "--company", co, "--year", "2010", "--month", "13"}, 2, "--month"},
      {{"details", "--company", co, "--year", "2010", "--code", "0"}, 2, "--code"},
      {{"details", "--company", co, "--year", "2010", "--code", "32768"}, 2, "--code"},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv", ""},
       2,
       "needs a path"},
      {{"details", "--company", co, "--year", "2011", "--month", "4"}, 1, "year folder not found"},
      // Checked before anything is written: no file in a missing folder, over a folder or over a
      // record file.
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv",
        (dir_ / "missing" / "a.csv").string()},
       1,
       kMissingFolderRefusal},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv", co},
       1,
       kFolderRefusal},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv",
        (company / "2010" / "CaData.rkv").string()},
       1,
       kKeptFileRefusal},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv",
        (company / "." / "kaisya.mas").string()},
       1,
       kKeptFileRefusal},
      {{"details", "--company", co, "--year", "2010", "--month", "4x", "--csv",
        (dir_ / "a.csv").string()},
       2,
       "--month"},
      {{"sample", "--out", co}, 1, "not an empty folder"},
      {{"sample", "--out", (dir_ / "missing" / "deeper").string()}, 1, "folder not found"},
      {{"sample", "--out", (dir_ / "new").string(), "--year", "20x0"}, 2, "four-digit year"},
      {{"sample", "--out", (dir_ / "new").string(), "--today", "2010-4-20"}, 2, "--today"},
      {{"sample", "--out", (dir_ / "new").string(), "--raw=yes"}, 2, "takes no value"},
      // No card of a later year is due yet.
      {{"sample", "--out", (dir_ / "new").string(), "--year", "2011", "--today", "2010-12-25"},
       2,
       "after the year the program opens on (2010)"},
      {{"sample", "--out", (dir_ / "new").string(), "--year", "2012", "--today", "2010-12-26"},
       2,
       "after the year the program opens on (2011)"},
      // The cards are computed with the program's tables, which are checked first.
      {{"sample", "--out", (dir_ / "new").string(), "--program-dir", (dir_ / "no-tables").string()},
       1,
       "withholding-tax table not found"},
  };
  const Snapshot before = TakeSnapshot(dir_.path());
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("rokuvane-tool: ")) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
  EXPECT_EQ(TakeSnapshot(dir_.path()), before);
}

int Pages(const std::string& dump) {
  int pages = 0;
  for (std::size_t at = dump.find("page "); at != std::string::npos;
       at = dump.find("\npage ", at + 1)) {
    ++pages;
  }
  return pages;
}

// The reports as the print dialog runs them: a sheet a card in code order, the selection by
// code, the list and the ledger of the month, a personal ledger an employee with cards.
TEST_F(ToolTest, PrintRunsTheReportsOfThePrintDialog) {
  const fs::path company = MakeComputedSample();
  auto print = [&](std::vector<std::string> more) {
    std::vector<std::string> args = {"print",  "--company", company.string(),
                                     "--year", "2010",      "--dump"};
    args.insert(args.end(), more.begin(), more.end());
    return Tool(args);
  };
  const std::size_t april_cards = MonthCards(CardFiles(company / "2010"), 4).size();
  ASSERT_GT(april_cards, 1u);

  ToolRun sheets = print({"--month", "4", "--report", "sheets"});
  ASSERT_EQ(sheets.status, 0) << sheets.err;
  EXPECT_EQ(Pages(sheets.out), static_cast<int>(april_cards));
  EXPECT_NE(sheets.out.find("[<<給与計算表>>]"), std::string::npos);

  ToolRun selected = print({"--month", "4", "--report", "sheets", "--code", "2", "--code", "1"});
  ASSERT_EQ(selected.status, 0) << selected.err;
  EXPECT_EQ(Pages(selected.out), 2);
  // Code order, whatever the order given.
  const std::string first =
      ReadCard(CardFiles(company / "2010"), MonthCards(CardFiles(company / "2010"), 4)[0].record_no)
          .Nama.text;
  EXPECT_LT(selected.out.find(first), selected.out.find("page 2"));

  ToolRun list = print({"--month", "4", "--report", "list"});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("＊　給与支払い一覧表　＊"), std::string::npos);
  ToolRun ledger = print({"--month", "4", "--report", "ledger"});
  ASSERT_EQ(ledger.status, 0) << ledger.err;
  EXPECT_TRUE(ledger.out.starts_with("page 1 landscape\n")) << ledger.out.substr(0, 40);

  ToolRun personal = print({"--report", "personal", "--code", "1"});
  ASSERT_EQ(personal.status, 0) << personal.err;
  EXPECT_EQ(Pages(personal.out), 1);

  ToolRun none = print({"--month", "5", "--report", "list"});
  EXPECT_EQ(none.status, 4);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "rokuvane-tool: 印刷するデーターはありません。\n");
}

// Output of a program on this machine (pdfinfo, pdftotext), or nullopt when it failed.
std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// Each report into a PDF file through the Qt printer's PDF entry, without a display: its pages
// and its texts as poppler reads them back.
TEST_F(ToolTest, PrintWritesEachReportIntoAPdfFile) {
  const fs::path company = MakeComputedSample();
  const int april_cards = static_cast<int>(MonthCards(CardFiles(company / "2010"), 4).size());
  struct Case {
    std::vector<std::string> args;
    int pages;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {{"--month", "4", "--report", "sheets"}, april_cards, {"<<給与計算表>>", "差引(手取)支給額"}},
      {{"--month", "4", "--report", "list"}, 1, {"給与支払い一覧表", "振込み合計金額"}},
      {{"--month", "4", "--report", "ledger"}, 1, {"月例給与", "差引合計", "Page. 1"}},
      {{"--report", "personal", "--code", "1", "--code", "2"}, 2, {"殿", "年度分"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 1]);
    const fs::path pdf = dir_ / "report.pdf";
    std::vector<std::string> args = {"print", "--company", company.string(), "--year",
                                     "2010",  "--pdf",     pdf.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ToolRun run = Tool(args);
    if (run.status == 1 && run.err.find("without the Qt printer") != std::string::npos) {
      GTEST_SKIP() << "a build without the windows prints only --dump";
    }
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::optional<std::string> info = CommandOutput("pdfinfo " + ShellQuote(pdf.string()));
    ASSERT_TRUE(info.has_value()) << "pdfinfo cannot read " << pdf;
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(*info, pages, std::regex(R"(Pages:\s+(\d+))"))) << *info;
    EXPECT_EQ(std::stoi(pages[1]), c.pages);
    const std::optional<std::string> text =
        CommandOutput("pdftotext -layout " + ShellQuote(pdf.string()) + " -");
    ASSERT_TRUE(text.has_value());
    for (const std::string& expected : c.texts) {
      EXPECT_NE(text->find(expected), std::string::npos) << expected << " not in\n" << *text;
    }
    fs::remove(pdf);
  }
}

// Random bytes in place of the cards, and a partial record at the end: every command reads them
// without crashing, and recompute either registers a card or refuses it.
TEST_F(ToolTest, DamagedCardsAreReadSafely) {
  const fs::path company = MakeSample();
  const fs::path card_file = company / "2010" / "CaData.rkv";
  std::mt19937 random(20100425);
  std::string bytes(5 * kCardRecordSize + 100, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  bytes[2] = 4;  // the first card keeps a valid month, so that it is computed
  bytes[3] = 0;
  bytes.replace(1443, 3, "131");  // and the stamp of current cards, so that it is read at all
  WriteFileBytes(card_file, bytes);
  const std::string co = company.string();
  for (const std::vector<std::string>& args : {
           std::vector<std::string>{"show", "--company", co, "--year", "2010"},
           std::vector<std::string>{"show", "--company", co, "--year", "2010", "--json"},
           std::vector<std::string>{"recompute", "--company", co, "--year", "2010"},
       }) {
    ToolRun run = Tool(args);
    EXPECT_TRUE(run.status == 0 || run.status == 3) << args[0] << " " << run.status << run.err;
  }
  EXPECT_EQ(ReadFileBytes(card_file).size(), bytes.size());
  ToolRun json = Tool({"show", "--company", co, "--year", "2010", "--json"});
  EXPECT_EQ(json.out.find('\x1b'), std::string::npos);
  ToolRun text = Tool({"show", "--company", co, "--year", "2010"});
  for (char c : text.out) {
    EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F));
  }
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

// The writing commands, each on the sample company.
std::vector<std::vector<std::string>> WritingCommands(const fs::path& company) {
  const std::string co = company.string();
  return {{"recompute", "--company", co, "--year", "2010", "--today", "2010-05-10"},
          {"check", "--company", co, "--year", "2010", "--repair"},
          {"upgrade", "--company", co}};
}

std::string LockRefusal(const fs::path& company, const std::string& reason) {
  return "rokuvane-tool: この会社のデータをロックできないため、データを書き込めません。 "
         "フォルダー：" +
         company.string() + " ロックファイル：" + (company / "rokuvane-company.lock").string() +
         " エラー：" + reason + "\n";
}

TEST_F(ToolTest, AWritingCommandWritesNothingWhenTheLockFileIsALink) {
  const fs::path company = MakeSample();
  const fs::path elsewhere = dir_ / "elsewhere.txt";
  WriteFileBytes(elsewhere, "someone's file\n");
  fs::create_symlink(elsewhere, company / "rokuvane-company.lock");
  const Snapshot before = TakeSnapshot(dir_.path());
  for (const std::vector<std::string>& args : WritingCommands(company)) {
    SCOPED_TRACE(args[0]);
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, LockRefusal(company,
                                   "ロックファイルがリンクになっています。（Too many "
                                   "levels of symbolic links）"));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(TakeSnapshot(dir_.path()), before);
  }
  // Reading needs no lock.
  EXPECT_EQ(Tool({"check", "--company", company.string(), "--year", "2010"}).status, 0);
}

TEST_F(ToolTest, AWritingCommandWritesNothingWhenTheLockFileIsReadOnly) {
  // Root writes any file whatever its mode: as root the commands run as the user "nobody", who
  // could write the card files were it not for the lock (they are made writable for everyone).
  const fs::path company = MakeSample();
  const fs::path lock = company / "rokuvane-company.lock";
  WriteFileBytes(lock, "");
  fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
    if (entry.path() != lock) fs::permissions(entry.path(), fs::perms::all);
  }
  fs::permissions(dir_.path(), fs::perms::all);
  fs::permissions(scratch_, fs::perms::all);
  const Snapshot before = TakeSnapshot(dir_.path());
  for (const std::vector<std::string>& args : WritingCommands(company)) {
    SCOPED_TRACE(args[0]);
    EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
      const ToolRun run = Tool(args);
      return run.status == 1 && run.err == LockRefusal(company,
                                                       "ロックファイルに書き込む権限がありません。"
                                                       "（Permission denied）");
    }));
    EXPECT_EQ(TakeSnapshot(dir_.path()), before);
  }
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
      "しました。新しい税額表が出ていることがあります。\n";
  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2028", "--month", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, said);  // once, however many cards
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

// ---- days ----

TEST_F(ToolTest, DaysWritesTheSummaryTheWindowShows) {
  const fs::path company = MakeSample();
  const Snapshot before = TakeSnapshot(company);
  ToolRun run = Tool({"days", "--company", company.string(), "--year", "2010", "--month", "4"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(TakeSnapshot(company), before);  // reads only

  // The same table as the summary worked out over the card files as the window opens them.
  CardFiles files(company / "2010");
  const CompanyRecord record =
      ReadCompany(RecordFile(company / kCompanyFileName, kCompanyRecordSize));
  const DaySummary summary = SummariseDays(files, record, 2010, 4);
  ASSERT_FALSE(summary.bad_line);
  EXPECT_EQ(run.out, DaySummaryCsv(summary, ShortDateText));

  const std::vector<std::string> lines = CsvLines(run.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(run.out.starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(lines[1],
            "日付,給与計,残業計,深夜計,人数計,給与,残業手当,深夜手当,人数,給与,残業手当,"
            "深夜手当,人数");
  // A day row per day of the period: the sample closes on the 20th, 21 March to 20 April. Its
  // cards are not computed (--raw), so the note on the difference follows the totals.
  ASSERT_NE(CardPayDifference(summary), 0);
  EXPECT_EQ(lines.size(), 2u + 31u + 1u + 1u);
  EXPECT_TRUE(lines[2].starts_with("2010/03/21,")) << lines[2];
  EXPECT_TRUE(lines[32].starts_with("2010/04/20,")) << lines[32];
  EXPECT_TRUE(lines[33].starts_with("合　計,")) << lines[33];
  EXPECT_EQ(lines.back(), CsvField(CardPayDifferenceNote(summary)));
}

TEST_F(ToolTest, DaysAgreesWithTheMonthlyComputationOfTheHourlyCards) {
  const fs::path company = MakeComputedSample();
  CardFiles files(company / "2010");
  const CompanyRecord record =
      ReadCompany(RecordFile(company / kCompanyFileName, kCompanyRecordSize));
  const DaySummary summary = SummariseDays(files, record, 2010, 4);
  // The cards' plain amounts hold the whole month, their holiday ones the holidays alone.
  std::int64_t all_days = 0;
  std::int64_t holiday = 0;
  std::int64_t stored = 0;
  int hourly = 0;
  for (const CardRecord& card : ReadCards(company / "2010" / kCardDataFileName)) {
    if (card.ku != 2 || card.Tuki != 4) continue;
    ++hourly;
    stored += std::int64_t{card.KihonG} + card.ZanG - card.ChisouG;
    for (int b = 0; b < 5; ++b) {
      all_days += card.TujoG[b] + card.ZanWariG[b] + card.SinWariG[b];
      holiday += card.KyuTujoG[b] + card.KyuZanWariG[b] + card.KyuSinWariG[b];
    }
  }
  ASSERT_GT(hourly, 0);
  EXPECT_EQ(summary.card_pay, stored);
  EXPECT_EQ(stored, all_days);
  const DaySummaryValues totals = TotalValues(summary);
  ASSERT_GT(totals[4], 0);
  // The cards round each band's amount of the month to whole yen, the summary each row's parts
  // (up to three a kind on each of at most 31 days).
  const std::int64_t bound = hourly * 15 + 31 * 3;
  EXPECT_NEAR(static_cast<double>(totals[0]), static_cast<double>(all_days), bound);
  EXPECT_NEAR(static_cast<double>(totals[8]), static_cast<double>(holiday), bound);
  EXPECT_EQ(CardPayDifference(summary), totals[0] - stored);
}

TEST_F(ToolTest, DaysCsvFileHoldsTheSameBytes) {
  const fs::path company = MakeSample();
  ToolRun shown = Tool({"days", "--company", company.string(), "--year", "2010", "--month", "4"});
  const fs::path csv = dir_ / "days.csv";
  ToolRun saved = Tool({"days", "--company", company.string(), "--year", "2010", "--month", "4",
                        "--csv", csv.string()});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "");
  EXPECT_EQ(ReadFileBytes(csv), shown.out);
}

TEST_F(ToolTest, DaysRefusesWrongArgumentsBeforeWritingAnything) {
  const fs::path company = MakeSample();
  const fs::path csv = dir_ / "out.csv";
  const std::vector<std::vector<std::string>> refused = {
      {"days", "--company", company.string(), "--year", "2010", "--month", "13", "--csv",
       csv.string()},
      {"days", "--company", company.string(), "--year", "2010", "--csv", csv.string()},
      {"days", "--company", company.string(), "--month", "4", "--csv", csv.string()},
      {"days", "--company", company.string(), "--year", "2010", "--month", "4", "--csv", ""},
      {"days", "--company", company.string(), "--year", "2010", "--month", "4", "--cvs",
       csv.string()},
  };
  const Snapshot before = TakeSnapshot(dir_.path());
  for (const std::vector<std::string>& args : refused) {
    ToolRun run = Tool(args);
    EXPECT_EQ(run.status, 2) << args[5];
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("rokuvane-tool: ")) << run.err;
    EXPECT_EQ(run.out, "");
  }
  ToolRun missing = Tool({"days", "--company", (dir_ / "none").string(), "--year", "2010",
                          "--month", "4", "--csv", csv.string()});
  EXPECT_EQ(missing.status, 1);
  // The CSV file is never a folder nor one of the company's record files.
  for (const fs::path& target :
       {dir_.path(), company / "2010" / kCardDataFileName, company / "kaisya.mas"}) {
    ToolRun run = Tool({"days", "--company", company.string(), "--year", "2010", "--month", "4",
                        "--csv", target.string()});
    EXPECT_EQ(run.status, 1) << target;
    EXPECT_TRUE(run.err.find(kFolderRefusal) != std::string::npos ||
                run.err.find(kKeptFileRefusal) != std::string::npos)
        << run.err;
  }
  EXPECT_EQ(TakeSnapshot(dir_.path()), before);
}

TEST_F(ToolTest, DaysStopsAtABadDayLineWithoutWritingTheFile) {
  const fs::path company = MakeSample();
  const fs::path card_file = company / "2010" / kCardDataFileName;
  std::vector<CardRecord> cards = ReadCards(card_file);
  std::size_t hourly = 0;
  while (hourly < cards.size() && !(cards[hourly].ku == 2 && cards[hourly].Tuki == 4)) ++hourly;
  ASSERT_LT(hourly, cards.size());
  CardRecord& card = cards[hourly];
  card.Dakoku[0][3][1] = "09:00";
  card.Dakoku[0][3][2] = "";
  card.Dakoku[0][3][3] = "";
  card.Dakoku[0][3][4] = "09:00";
  WriteCardAt(card_file, hourly, card);
  const fs::path csv = dir_ / "bad.csv";
  ToolRun run = Tool({"days", "--company", company.string(), "--year", "2010", "--month", "4",
                      "--csv", csv.string()});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "rokuvane-tool: card of employee " + std::to_string(card.Code) +
                         ": 3月23日（前半の 3行目）のデータが不正です。\n");
  EXPECT_FALSE(fs::exists(csv));
}

}  // namespace
}  // namespace rokuvane
