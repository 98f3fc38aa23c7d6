// rokuvane-tool tax run as a program: the calculator's figures, every cell of the printed tables
// and the formula's worked examples, and the rules the program directory chooses.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/datetime.h"
#include "support/printed_tables.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ToolRun;
using testing::ToolTest;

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

}  // namespace
}  // namespace rokuvane
