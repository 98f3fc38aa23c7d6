// The minimum-wage warnings of rokuvane-tool recompute and show: the cards below the minimum of
// the company's prefecture named on stderr, one month or one employee, and nothing without a
// prefecture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/card_record.h"
#include "store/company_settings.h"
#include "store/minimum_wage.h"
#include "support/file_bytes.h"
#include "support/program_files.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadCards;
using testing::ReadFileBytes;
using testing::ToolRun;
using testing::ToolTest;
using testing::WriteCardAt;
using testing::WriteFileBytes;

// The lines of `text` that hold `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    if (line.find(part) != std::string::npos) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

class MinimumWageWarningTest : public ToolTest {
 protected:
  // The sample of 2010 in 東京都, with a program directory whose minimum (made up for the test:
  // the sample's year has none in the shipped data) is 1,000 yen from 1 April 2010, and the
  // part-timer's cards paying 950 yen an hour in her first band, computed so.
  void SetUp() override {
    company_ = MakeSample();
    const fs::path card_file = company_ / "2010" / "CaData.rkv";
    const std::vector<CardRecord> cards = ReadCards(card_file);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (cards[i].Code != 5) continue;
      CardRecord card = cards[i];
      card.Kyu[0] = 950;
      WriteCardAt(card_file, i, card);
    }
    const ToolRun computed = Tool({"recompute", "--company", company_.string(), "--year", "2010"});
    ASSERT_EQ(computed.status, 0) << computed.err;
    program_ = dir_ / "program";
    testing::CopyShippedProgramFiles(program_);
    fs::create_directories(program_ / kMinimumWageFolderName);
    WriteFileBytes(program_ / kMinimumWageFolderName / "2010.txt",
                   "label 平成22年度\nknown_through 2011-03-31\nwage 東京都 1000 2010-04-01\n");
    SetPrefecture("13");
  }

  void SetPrefecture(const std::string& code) {
    CompanySettings settings = CompanySettings::Read(company_ / kCompanySettingsFileName);
    settings.Set(kPrefectureSetting, code);
    settings.Write(company_ / kCompanySettingsFileName);
  }

  ToolRun Show(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"show", "--company",     company_.string(), "--year",
                                     "2010", "--program-dir", program_.string()};
    args.insert(args.end(), more.begin(), more.end());
    return Tool(args);
  }

  fs::path company_;
  fs::path program_;
};

TEST_F(MinimumWageWarningTest, ShowNamesTheCardsBelowTheMinimum) {
  const ToolRun run = Show();
  EXPECT_EQ(run.status, 0) << run.err;
  // Only the part-timer is paid below it, 950 an hour, and only from April: her March card
  // closes before the minimum starts.
  const std::string warning =
      "rokuvane-tool: warning: コード 5 田中 美咲 4月分: 時間帯1の時給 950円は、東京都の最低賃金 "
      "1,000円（2010/04/01 から）を下回っています。";
  EXPECT_EQ(LinesWith(run.err, "を下回っています。"), std::vector<std::string>{warning});

  const ToolRun one = Show({"--month", "4", "--code", "5"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(LinesWith(one.err, "を下回っています。"), std::vector<std::string>{warning});
  EXPECT_TRUE(LinesWith(Show({"--month", "3"}).err, "を下回っています。").empty());
  EXPECT_TRUE(LinesWith(Show({"--code", "4"}).err, "を下回っています。").empty());
}

TEST_F(MinimumWageWarningTest, RecomputeNamesThemTooAndRegistersTheCards) {
  const std::string before = ReadFileBytes(company_ / "2010" / "CaData.rkv");
  const ToolRun run = Tool({"recompute", "--company", company_.string(), "--year", "2010",
                            "--month", "4", "--program-dir", program_.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LinesWith(run.err, "を下回っています。").size(), 1U) << run.err;
  EXPECT_FALSE(LinesWith(run.err, "コード 5 田中 美咲 4月分: ").empty()) << run.err;
  EXPECT_EQ(ReadFileBytes(company_ / "2010" / "CaData.rkv"), before);  // computed as it was
}

TEST_F(MinimumWageWarningTest, NothingWithoutAPrefectureAndDamagedDataIsSaidOnce) {
  CompanySettings settings = CompanySettings::Read(company_ / kCompanySettingsFileName);
  settings.Remove(kPrefectureSetting);
  settings.Write(company_ / kCompanySettingsFileName);
  EXPECT_TRUE(LinesWith(Show().err, "最低賃金").empty());

  SetPrefecture("13");
  WriteFileBytes(program_ / kMinimumWageFolderName / "2010.txt", "label 平成22年度\n");
  const ToolRun run = Show();
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> said = LinesWith(run.err, "minimum wage");
  ASSERT_EQ(said.size(), 1U) << run.err;
  EXPECT_NE(said[0].find("2010.txt"), std::string::npos) << said[0];
  EXPECT_NE(run.out.find("コード 1"), std::string::npos);  // the statements are still shown
}

}  // namespace
}  // namespace rokuvane
