// rokuvane-tool days run as a program: the daily pay summary of the hourly cards as the window
// shows it, in a CSV file, and the arguments and cards it refuses before writing anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/day_summary_table.h"
#include "forms/text_table.h"
#include "payroll/day_summary.h"
#include "payroll_files/day_summary_files.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_file.h"
#include "store/company_record.h"
#include "store/output_file.h"
#include "store/record_file.h"
#include "support/file_bytes.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CsvLines;
using testing::ReadCards;
using testing::ReadFileBytes;
using testing::Snapshot;
using testing::TakeSnapshot;
using testing::ToolRun;
using testing::ToolTest;
using testing::WriteCardAt;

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
  EXPECT_EQ(run.out, DaySummaryCsv(summary));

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
