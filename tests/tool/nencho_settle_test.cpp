// rokuvane-tool nencho --settle and --unsettle: the year-end adjustment settled on the cards,
// run as a program on the year-end fixture and on the sample company.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "payroll/amounts.h"
#include "payroll/pay_amounts.h"
#include "store/card_year_end.h"
#include "store/company_file.h"
#include "support/file_bytes.h"
#include "support/other_process_lock.h"
#include "support/temp_dir.h"
#include "support/year_end_fixture_files.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadCards;
using testing::Snapshot;
using testing::TakeSnapshot;
using testing::ToolRun;
using testing::ToolTest;

// The settlement of employee `code`'s card of `month` in the card file, none when it has none.
std::optional<CardYearEndSettlement> SettlementAt(const fs::path& card_file, std::int16_t code,
                                                  std::int16_t month) {
  const std::vector<CardRecord> cards = ReadCards(card_file);
  return CardYearEndOf(cards[testing::CardIndex(cards, code, month)]);
}

// Which cards of the file carry a settlement, as "code/month".
std::vector<std::string> SettledCards(const fs::path& card_file) {
  std::vector<std::string> settled;
  for (const CardRecord& card : ReadCards(card_file)) {
    if (CardYearEndOf(card)) {
      settled.push_back(std::to_string(card.Code) + "/" + std::to_string(card.Tuki));
    }
  }
  return settled;
}

// The files of a company but the lock file, which a writing command leaves naming itself.
Snapshot Files(const fs::path& company) {
  Snapshot files = TakeSnapshot(company);
  files.erase("rokuvane-company.lock");
  return files;
}

class NenchoSettleTest : public ToolTest {
 protected:
  fs::path Fixture() {
    const fs::path company = dir_.path() / "fixture";
    testing::WriteYearEndFixture(company);
    return company;
  }
  ToolRun Settle(const fs::path& company, std::vector<std::string> more) {
    std::vector<std::string> args = {"nencho", "--company", company.string(), "--year", "2026"};
    args.insert(args.end(), more.begin(), more.end());
    return Tool(args);
  }
};

// Paid in the month after: the last card paid in 2026 is November's, the first paid in January
// 2027 December's. Employee 1's excess 76,000: 7,000 set against the card's own tax, 69,000 back.
TEST_F(NenchoSettleTest, SettlesOnTheLastCardPaidInTheYear) {
  const fs::path company = Fixture();
  const fs::path card_file = company / "2026" / "CaData.rkv";
  const std::vector<CardRecord> before = ReadCards(card_file);

  const ToolRun run = Settle(company, {"--settle", "last"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("精算しました: 1 山田 太郎 2026年11月分 (支給日 2026/12/25) "
                         "年末調整充当額 7,000円 年末調整還付 69,000円\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("年末調整をしません: 2 鈴木 一郎 乙欄の従業員のため"), std::string::npos);

  const std::optional<CardYearEndSettlement> settled = SettlementAt(card_file, 1, 11);
  ASSERT_TRUE(settled);
  EXPECT_EQ(settled->card, SettlementCard::kLastPaidInYear);
  EXPECT_EQ(settled->set_against, 7000);
  EXPECT_EQ(settled->refund, 69000);
  EXPECT_EQ(settled->card_tax, 7000);
  EXPECT_EQ(settled->withheld, 84000);
  EXPECT_EQ(settled->annual_tax, 8000);
  EXPECT_EQ(SettledCards(card_file), std::vector<std::string>{"1/11"});
  // Every other byte of every card as it was.
  const std::vector<CardRecord> after = ReadCards(card_file);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    CardRecord unsettled = after[i];
    ClearCardYearEnd(unsettled);
    EXPECT_EQ(unsettled, before[i]) << "card " << i + 1;
  }

  // show has the lines, and the net pay takes them: 270,750 + 76,000.
  const ToolRun show = Tool(
      {"show", "--company", company.string(), "--year", "2026", "--month", "11", "--code", "1"});
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_NE(show.out.find("源泉徴収　税額　      7,000円\n"
                          "年末調整充当額　     -7,000円\n"
                          "年末調整還付　　    -69,000円\n"),
            std::string::npos)
      << show.out;
  EXPECT_NE(show.out.find("差 引 支 給 額　    346,750円\n"), std::string::npos) << show.out;
}

// A declaration without a card paid in the year: nothing withheld, nothing due, no card needed.
TEST_F(NenchoSettleTest, AnEmployeeWithNothingDueNeedsNoCard) {
  const fs::path company = Fixture();
  const fs::path declarations = company / "Nencho2026.ini";
  testing::WriteFileBytes(declarations,
                          testing::ReadFileBytes(declarations) + "[8]\r\nFiled=yes\r\n");
  const ToolRun run = Settle(company, {"--settle", "last"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("精算するものがありません: 8\n"), std::string::npos) << run.out;
  EXPECT_EQ(SettledCards(company / "2026" / "CaData.rkv"), std::vector<std::string>{"1/11"});
}

TEST_F(NenchoSettleTest, ASecondRunReplacesTheFirst) {
  const fs::path company = Fixture();
  const fs::path card_file = company / "2026" / "CaData.rkv";
  ASSERT_EQ(Settle(company, {"--settle", "last"}).status, 0);
  const std::string once = testing::ReadFileBytes(card_file);
  ASSERT_EQ(Settle(company, {"--settle", "last"}).status, 0);
  EXPECT_EQ(testing::ReadFileBytes(card_file), once);

  // On January's card instead: the whole excess back there, November's taken off.
  const ToolRun january = Settle(company, {"--settle", "january"});
  ASSERT_EQ(january.status, 0) << january.err;
  EXPECT_NE(january.out.find("1 山田 太郎 2026年12月分 (支給日 2027/01/25) 年末調整還付 76,000円"),
            std::string::npos)
      << january.out;
  EXPECT_EQ(SettledCards(card_file), std::vector<std::string>{"1/12"});
  const std::optional<CardYearEndSettlement> settled = SettlementAt(card_file, 1, 12);
  ASSERT_TRUE(settled);
  EXPECT_EQ(settled->card, SettlementCard::kFirstPaidInJanuary);
  EXPECT_EQ(settled->set_against, 0);
  EXPECT_EQ(settled->refund, 76000);

  // Taken off: the cards as the fixture wrote them but for the zeros of the part.
  const ToolRun off = Settle(company, {"--unsettle"});
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_EQ(off.out, "精算を取り消しました: 1 2026年12月分\n");
  EXPECT_TRUE(SettledCards(card_file).empty());
  const ToolRun none = Settle(company, {"--unsettle"});
  EXPECT_EQ(none.out, "2026年分の精算はありません\n");
}

// A settlement of an employee no longer adjusted (the 扶養控除等申告書 taken back) goes with the
// next run.
TEST_F(NenchoSettleTest, ANextRunTakesOffWhoIsNoLongerAdjusted) {
  const fs::path company = Fixture();
  const fs::path card_file = company / "2026" / "CaData.rkv";
  ASSERT_EQ(Settle(company, {"--settle", "last"}).status, 0);
  ASSERT_EQ(SettledCards(card_file), std::vector<std::string>{"1/11"});
  const fs::path declarations = company / "Nencho2026.ini";
  std::string text = testing::ReadFileBytes(declarations);
  text.replace(text.find("Filed=yes"), 9, "Filed=no");  // employee 1's, the first
  testing::WriteFileBytes(declarations, text);
  const ToolRun run = Settle(company, {"--settle", "last"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("年末調整をしません: 1 山田 太郎 扶養控除等申告書の提出がないため"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(SettledCards(card_file).empty());
}

TEST_F(NenchoSettleTest, RefusesWithoutWritingAnything) {
  const fs::path company = Fixture();
  struct Case {
    std::vector<std::string> more;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--settle", "december"}, 2, "--settle takes last or january, not december"},
      {{"--settle", "last", "--unsettle"}, 2, "give --settle or --unsettle, not both"},
      {{"--settle", "last", "--code", "2"}, 1, "乙欄の従業員のため"},
      {{"--settle", "last", "--code", "9"}, 1, "employee 9 has no card paid in 2026"},
  };
  for (const Case& c : cases) {
    const Snapshot before = Files(company);
    const ToolRun run = Settle(company, c.more);
    EXPECT_EQ(run.status, c.status) << c.message << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(Files(company), before) << c.message;
  }

  // Paid in the card month, the first card paid in January 2027 is in a year folder not made
  // yet: nothing is settled, not even the cards that are there.
  {
    RecordFile file = OpenCompanyFile(company / kCompanyFileName);
    CompanyRecord same_month = testing::YearEndFixtureCompany();
    same_month.KyuSiha = 0;
    WriteCompany(file, same_month);
  }
  const Snapshot before = Files(company);
  const ToolRun january = Settle(company, {"--settle", "january"});
  EXPECT_EQ(january.status, 1);
  EXPECT_NE(january.err.find("nothing settled: employee 1: no card paid in January 2027"),
            std::string::npos)
      << january.err;
  EXPECT_EQ(Files(company), before);
}

TEST_F(NenchoSettleTest, RefusesACompanyThatAnotherRokuvaneWrites) {
  const fs::path company = Fixture();
  const testing::OtherProcessLock program(company, "Rokuvane (process 1 on office)");
  ASSERT_TRUE(program.held());
  const Snapshot before = Files(company);
  for (const char* option : {"--settle", "--unsettle"}) {
    std::vector<std::string> more = {option};
    if (std::string(option) == "--settle") more.push_back("last");
    const ToolRun run = Settle(company, more);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_NE(run.err.find("in use by another Rokuvane"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Files(company), before);
}

// The sample of 2026 is built settled on December's cards, the last paid in 2026 (paid on the
// 25th of the card month); the payment list and the transfer file take the net pay with it.
TEST_F(NenchoSettleTest, TheSampleOf2026IsSettledOnItsLastCardsPaidIn2026) {
  const fs::path company = dir_.path() / "sample";
  const ToolRun sample =
      Tool({"sample", "--out", company.string(), "--year", "2026", "--today", "2027-01-25"});
  ASSERT_EQ(sample.status, 0) << sample.err;
  EXPECT_NE(
      sample.out.find("(2026年1〜12月分の計算済みのカード、2026年分の年末調整は12月分で精算済み)"),
      std::string::npos)
      << sample.out;
  const fs::path card_file = company / "2026" / "CaData.rkv";
  EXPECT_EQ(SettledCards(card_file), (std::vector<std::string>{"1/12", "2/12", "3/12", "5/12"}));
  const std::vector<CardRecord> cards = ReadCards(card_file);
  const CardRecord& yamada = cards[testing::CardIndex(cards, 1, 12)];
  const CardPayAmounts settled = CardPayAmountsOf(yamada);
  ASSERT_GT(settled.year_end_refund, 0);

  const std::vector<std::string> list = {
      "print",   "--company", company.string(), "--year", "2026",
      "--month", "12",        "--report",       "list",   "--dump"};
  const ToolRun listed = Tool(list);
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::string net = FormatAmount(settled.NetPay) + "円]";
  EXPECT_NE(listed.out.find(net), std::string::npos) << net << listed.out;

  testing::WriteFileBytes(company / "kaisya.ini", testing::ReadFileBytes(company / "kaisya.ini") +
                                                      "[Transfer]\r\nRequesterCode=1234567890\r\n");
  const fs::path transfer = dir_.path() / "transfer.txt";
  const ToolRun transferred = Tool({"transfer", "--company", company.string(), "--year", "2026",
                                    "--month", "12", "--out", transfer.string()});
  ASSERT_EQ(transferred.status, 0) << transferred.err;
  std::string amount = std::to_string(settled.NetPay);
  amount.insert(0, 10 - amount.size(), '0');
  EXPECT_NE(testing::ReadFileBytes(transfer).find(amount), std::string::npos) << amount;

  // Taken off, the list shows the net pay without it; the gross pay of the month stays.
  const ToolRun off = Settle(company, {"--unsettle", "--code", "1"});
  ASSERT_EQ(off.status, 0) << off.err;
  const ToolRun unsettled = Tool(list);
  const std::int64_t without = settled.NetPay - settled.year_end_set_against -
                               settled.year_end_refund + settled.year_end_collect;
  EXPECT_NE(unsettled.out.find(FormatAmount(without) + "円]"), std::string::npos);
  const auto gross = [](const std::string& dump) {
    const std::size_t at = dump.find("[給与支払総額]");
    const std::size_t line = dump.find('\n', at);
    return dump.substr(line, dump.find('\n', line + 1) - line);
  };
  EXPECT_EQ(gross(unsettled.out), gross(listed.out));

  // And settled again from the tool, as the sample was built.
  const ToolRun again = Settle(company, {"--settle", "last"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(SettledCards(card_file), (std::vector<std::string>{"1/12", "2/12", "3/12", "5/12"}));
  EXPECT_EQ(CardYearEndOf(ReadCards(card_file)[testing::CardIndex(cards, 1, 12)]),
            CardYearEndOf(yamada));
}

}  // namespace
}  // namespace rokuvane
