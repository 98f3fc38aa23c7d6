// rokuvane-tool show run as a program: the stored statement of a card, every card of a month in
// order, and every field as JSON.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "store/card_record.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CardIndex;
using testing::DisorderSampleYear;
using testing::ReadCards;
using testing::StatementHeadings;
using testing::ToolRun;
using testing::ToolTest;
using testing::WriteCardAt;

TEST_F(ToolTest, ShowPrintsTheStoredStatement) {
  const fs::path company = MakeComputedSample();
  ToolRun run = Tool(
      {"show", "--company", company.string(), "--year", "2010", "--month", "4", "--code", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "コード 1  山田 太郎  4月分  固定給  (レコード 16)\n"
            "                  平･休日合計  ←内 休日分\n"
            "基　本　給　与　    250,000円\n"
            "手当課税分\n"
            "　役職手当           15,000円\n"
            "　皆勤手当            5,000円\n"
            "手当非課税分\n"
            "　交 通 費           10,000円\n"
            "課　税　調整額　          0円\n"
            "非課税　調整額　          0円\n"
            "支給金額　合計　    280,000円\n"
            "健 康 保 険 額　     11,500円\n"
            "厚 生 年 金 額　     21,000円\n"
            "雇 用 保 険 額　      1,680円\n"
            "源泉徴収　税額　      2,710円\n"
            "親睦会費              1,000円\n"
            "食事代                    0円\n"
            "差 引 支 給 額　    242,110円\n");
}

TEST_F(ToolTest, ShowListsEveryCardInMonthAndCodeOrder) {
  const fs::path company = MakeComputedSample();
  ToolRun run = Tool({"show", "--company", company.string(), "--year", "2010", "--month", "4"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::size_t previous = 0;
  for (const std::string net : {"242,110円", "232,539円", "220,619円", "217,564円", "81,500円"}) {
    std::size_t at = run.out.find("差 引 支 給 額　", previous);
    ASSERT_NE(at, std::string::npos) << net;
    std::size_t line_end = run.out.find('\n', at);
    EXPECT_NE(run.out.substr(at, line_end - at).find(net), std::string::npos) << net;
    previous = line_end;
  }
  // The hourly card shows its bands with the holiday part beside the month.
  EXPECT_NE(run.out.find("18:00まで         (   1,200円)  (   1,500円)\n"), std::string::npos);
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
      "\"Kyu\":[1200,1250,0,0,0]",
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

// Memory that stays bounded whatever the year's size is not for a test to see; what the
// statements are chosen by and their order are: each card by its own month and code, whatever
// its index entry says or when it has none, cards of one month and code in file order.
TEST_F(ToolTest, ShowChoosesEachCardByItsOwnKeyInMonthAndCodeOrder) {
  const fs::path company = MakeComputedSample();
  DisorderSampleYear(company / "2010");
  ToolRun three = Tool({"show", "--company", company.string(), "--year", "2010", "--code", "3"});
  EXPECT_EQ(three.status, 0) << three.err;
  EXPECT_EQ(StatementHeadings(three.out),
            (std::vector<std::string>{"コード 3  鈴木 一郎  1月分  時給  (レコード 18)",
                                      "コード 3  鈴木 一郎  2月分  時給  (レコード 13)",
                                      "コード 3  鈴木 一郎  3月分  時給  (レコード 8)",
                                      "コード 3  鈴木 一郎  4月分  時給  (レコード 3)",
                                      "コード 3  鈴木 一郎  4月分  時給  (レコード 21)"}));
  // The card whose own month is lost is shown as stored, before the months.
  ToolRun one = Tool({"show", "--company", company.string(), "--year", "2010", "--code", "1"});
  EXPECT_EQ(StatementHeadings(one.out),
            (std::vector<std::string>{"コード 1  山田 太郎  0月分  固定給  (レコード 15)",
                                      "コード 1  山田 太郎  1月分  固定給  (レコード 20)",
                                      "コード 1  山田 太郎  3月分  固定給  (レコード 10)",
                                      "コード 1  山田 太郎  4月分  固定給  (レコード 5)"}));
  ToolRun april =
      Tool({"show", "--company", company.string(), "--year", "2010", "--month", "4", "--json"});
  std::vector<std::string> records;
  for (std::size_t at = april.out.find("{\"record\":"); at != std::string::npos;
       at = april.out.find("{\"record\":", at + 1)) {
    records.push_back(april.out.substr(at + 10, april.out.find(',', at) - at - 10));
  }
  EXPECT_EQ(records, (std::vector<std::string>{"5", "4", "3", "21", "2", "1"}));
  // Every statement of the year, each once.
  ToolRun all = Tool({"show", "--company", company.string(), "--year", "2010"});
  EXPECT_EQ(StatementHeadings(all.out).size(), 21u);
  EXPECT_EQ(StatementHeadings(all.out).front(),
            "コード 1  山田 太郎  0月分  固定給  (レコード 15)");
}

}  // namespace
}  // namespace rokuvane
