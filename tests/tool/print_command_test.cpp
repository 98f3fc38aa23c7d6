// rokuvane-tool print run as a program: the reports of the print dialog as recording-printer
// dumps, and each report in a PDF file read back with poppler.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "print/report_cards.h"
#include "store/card_files.h"
#include "support/program_run.h"
#include "support/reference_dump.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CommandOutput;
using testing::DumpPages;
using testing::ShellQuote;
using testing::ToolRun;
using testing::ToolTest;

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
  EXPECT_EQ(DumpPages(sheets.out), static_cast<int>(april_cards));
  EXPECT_NE(sheets.out.find("[<<給与計算表>>]"), std::string::npos);

  ToolRun selected = print({"--month", "4", "--report", "sheets", "--code", "2", "--code", "1"});
  ASSERT_EQ(selected.status, 0) << selected.err;
  EXPECT_EQ(DumpPages(selected.out), 2);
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
  EXPECT_EQ(DumpPages(personal.out), 1);

  // The wage ledgers with the items the law asks for.
  ToolRun legal = print({"--month", "4", "--report", "legal-ledger"});
  ASSERT_EQ(legal.status, 0) << legal.err;
  EXPECT_NE(legal.out.find("[＜　給与台帳（法定項目）　＞  ]"), std::string::npos);
  EXPECT_NE(legal.out.find("[賃金計算期間]"), std::string::npos);
  EXPECT_EQ(legal.out.find("[＜　給　与　台　帳　＞  ]"), std::string::npos);
  ToolRun legal_personal = print({"--report", "legal-personal", "--code", "1", "--code", "2"});
  ASSERT_EQ(legal_personal.status, 0) << legal_personal.err;
  EXPECT_EQ(DumpPages(legal_personal.out), 2);
  EXPECT_NE(legal_personal.out.find("[性別]"), std::string::npos);
  ToolRun coded = print({"--month", "4", "--report", "legal-ledger", "--code", "1"});
  EXPECT_EQ(coded.status, 2) << coded.err;

  ToolRun none = print({"--month", "5", "--report", "list"});
  EXPECT_EQ(none.status, 4);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "rokuvane-tool: 印刷するデーターはありません。\n");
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
      {{"--month", "4", "--report", "legal-ledger"},
       1,
       {"法定項目", "賃金計算期間", "深夜労働時間"}},
      {{"--report", "legal-personal", "--code", "2"}, 1, {"法定項目", "殿", "女"}},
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

// rokuvane-tool hands a print into a PDF file or on a printer to rokuvane-print beside it.
// Without it the tool says so and writes nothing, once the arguments are found right; it still
// dumps the pages itself.
TEST_F(ToolTest, PrintWithoutThePrintProgramBesideTheTool) {
  const fs::path company = MakeComputedSample();
  const fs::path alone = dir_ / "alone";
  fs::create_directories(alone);
  fs::copy_file(testing::kTool, alone / "rokuvane-tool");
  const fs::path pdf = dir_ / "list.pdf";
  auto print = [&](const std::vector<std::string>& target) {
    std::vector<std::string> args = {"print",   "--company", company.string(), "--year", "2010",
                                     "--month", "4",         "--report",       "list"};
    args.insert(args.end(), target.begin(), target.end());
    return testing::RunProgram(alone / "rokuvane-tool", args, scratch_);
  };
#ifdef ROKUVANE_QT_PRINTER
  const std::string missing = "rokuvane-tool: cannot start " + (alone / "rokuvane-print").string() +
                              ": No such file or directory\n";
#else
  const std::string missing =
      "rokuvane-tool: this rokuvane-tool was built without the Qt printer; only --dump prints\n";
#endif
  for (const std::vector<std::string>& target :
       {std::vector<std::string>{"--pdf", pdf.string()}, {"--printer", "Office"}}) {
    SCOPED_TRACE(target[0]);
    const ToolRun run = print(target);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, missing);
  }
  EXPECT_FALSE(fs::exists(pdf));
  const ToolRun twice = print({"--pdf", pdf.string(), "--dump"});
  EXPECT_EQ(twice.status, 2);
  EXPECT_EQ(twice.err,
            "rokuvane-tool: give one of --pdf FILE, --printer NAME and --dump; see \"rokuvane-tool "
            "print --help\"\n");
  const ToolRun dump = print({"--dump"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out, Tool({"print", "--company", company.string(), "--year", "2010", "--month",
                            "4", "--report", "list", "--dump"})
                          .out);
}

}  // namespace
}  // namespace rokuvane
