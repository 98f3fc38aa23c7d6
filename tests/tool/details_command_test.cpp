// rokuvane-tool details run as a program: the monthly details table of a month or an employee, on
// standard output and in a CSV file.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CsvLines;
using testing::ReadFileBytes;
using testing::ToolRun;
using testing::ToolTest;
using testing::WriteFileBytes;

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
            "非課調整,交 通 費,,総支給額,健康保険,支援金,厚生年金,雇用保険,,社保等計,源泉所得,"
            "親睦会費,食事代,,,差引合計");
  EXPECT_EQ(lines[1],
            "山田 太郎,\"250,000\",0,0,0,0,\"15,000\",\"5,000\",0,\"270,000\",0,\"10,000\",0,"
            "\"280,000\",\"11,500\",0,\"21,000\",\"1,680\",0,\"34,180\",\"2,710\",\"1,000\",0,0,0,"
            "\"242,110\"");
  // The net pay of each card as "show" gives it, and their sum.
  const char* nets[] = {"242,110", "232,539", "220,619", "217,564", "81,500", "994,332"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(lines[i + 1].ends_with(std::string(",\"") + nets[i] + "\"")) << lines[i + 1];
  }
  EXPECT_EQ(lines[6],
            "合　計,,,,,,,,,\"1,064,430\",,,,\"1,104,530\",\"19,500\",0,\"35,000\",\"6,138\",0,,"
            "\"43,160\",\"2,000\",\"4,400\",0,0,\"994,332\"");
  // Standard output has no byte-order mark; the rows end with CR LF.
  EXPECT_FALSE(run.out.starts_with("\xEF\xBB\xBF"));
  EXPECT_TRUE(run.out.ends_with("\"994,332\"\r\n"));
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
  EXPECT_TRUE(lines[4].starts_with("4 月分,\"252,500\",")) << lines[4];
  EXPECT_TRUE(lines[5].starts_with("合　計,,")) << lines[5];
  // A month without cards, and an employee without cards (the inactive one has none).
  ToolRun month = Tool({"details", "--company", co, "--year", "2010", "--month", "5"});
  EXPECT_EQ(month.status, 0);
  EXPECT_EQ(CsvLines(month.out)[1], "登録なし,,,,,,,,,,,,,,,,,,,,,,,,,");
  ToolRun nobody = Tool({"details", "--company", co, "--year", "2010", "--code", "6"});
  EXPECT_EQ(nobody.status, 0);
  EXPECT_TRUE(nobody.out.starts_with(",基本給,")) << nobody.out;
  EXPECT_EQ(CsvLines(nobody.out)[1], "登録なし,,,,,,,,,,,,,,,,,,,,,,,,,");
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

}  // namespace
}  // namespace rokuvane
