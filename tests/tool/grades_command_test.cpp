// rokuvane-tool grades run as a program: the September grades proposed beside those in force,
// the months left out, the revision candidate, and what it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/company_settings.h"
#include "support/grade_review_fixture.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ToolRun;
using testing::ToolTest;

class GradesCommandTest : public ToolTest {
 protected:
  void SetUp() override {
    company_ = dir_ / "company";
    fs::create_directories(company_);
    testing::WriteGradeReviewCompany(company_);
  }

  fs::path company_;
};

TEST_F(GradesCommandTest, ProposesTheSeptemberGradesAndNamesTheCandidates) {
  const std::string before = testing::ReadFileBytes(company_ / kEmployeeDetailsFileName);
  const ToolRun run = Tool({"grades", "--company", company_.string(), "--year", "2026"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "2026年9月分からの標準報酬月額（2026年4月・5月・6月に支払った報酬から）\n"
            "コード 1  山田 太郎  一般\n"
            "  4月 310,000円 31日  5月 310,000円 30日  6月 310,000円 31日  平均 310,000円\n"
            "  健康保険 22等級 300,000円 → 23等級 320,000円 (+1)  厚生年金 300,000円 → "
            "320,000円\n"
            "コード 3  佐藤 花子  パート\n"
            "  4月 110,000円 17日  5月 100,000円 16日 除外  6月 130,000円 18日  平均 "
            "120,000円\n"
            "  健康保険 5等級 98,000円 → 8等級 118,000円 (+3)  厚生年金 98,000円 → 118,000円\n"
            "コード 4  高橋 次郎  一般\n"
            "  4月 210,000円 31日  5月 210,000円 30日  6月 210,000円 31日  平均 210,000円\n"
            "  健康保険 17等級 200,000円 → 18等級 220,000円 (+1)  厚生年金 200,000円 → "
            "220,000円\n"
            "  随時改定の候補: 2026年7月支払から固定的賃金が上がりました。3か月の平均 270,000円は "
            "21等級 280,000円で、現在より 4等級上です。2026年10月分から随時改定の候補です。\n");
  // Nothing is written.
  EXPECT_EQ(testing::ReadFileBytes(company_ / kEmployeeDetailsFileName), before);
}

TEST_F(GradesCommandTest, AYearWithoutCardsKeepsEveryGrade) {
  const ToolRun run = Tool({"grades", "--company", company_.string(), "--year", "2025"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("コード 1  山田 太郎  一般\n"
                         "  4月 なし  5月 なし  6月 なし  平均 なし\n"
                         "  支払基礎日数 17日以上の月がありません。今の標準報酬月額のままです。\n"),
            std::string::npos)
      << run.out;
  // The part-timer's last try was 15 days.
  EXPECT_NE(run.out.find("  支払基礎日数 15日以上の月がありません。"), std::string::npos)
      << run.out;
}

TEST_F(GradesCommandTest, RefusesWhatItCannotReview) {
  const fs::path program = dir_ / "program";
  fs::create_directories(program);
  ToolRun run = Tool({"grades", "--company", company_.string(), "--year", "2026", "--program-dir",
                      program.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("2026年9月分からの標準報酬月額の等級表がありません。"), std::string::npos)
      << run.err;

  testing::WriteFileBytes(company_ / kEmployeeDetailsFileName,
                          "[1]\nInsurance=computed\nHealthStandard.2026-09=many\n");
  run = Tool({"grades", "--company", company_.string(), "--year", "2026"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("HealthStandard.2026-09"), std::string::npos) << run.err;

  run = Tool({"grades", "--company", company_.string()});
  EXPECT_EQ(run.status, 2) << run.err;
  run = Tool({"grades", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("usage: rokuvane-tool grades"), std::string::npos);
}

}  // namespace
}  // namespace rokuvane
