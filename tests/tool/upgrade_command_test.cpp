// rokuvane-tool upgrade run as a program on company folders of earlier releases.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/employee_record.h"
#include "store/rate_files.h"
#include "store/upgrade.h"
#include "support/file_bytes.h"
#include "support/old_layouts.h"
#include "support/program_run.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

using ToolOutcome = testing::ProgramRun;

class UpgradeCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Company());
    CompanyRecord company = testing::ShopCompany("テスト商会");
    company.Kinyu = 1234;
    company.Ginkou = "ﾆﾎﾝ";
    company.SitenBan = 56;
    company.SitenMei = "ﾎﾝﾃﾝ";
    RecordFile file = OpenCompanyFile(Company() / kCompanyFileName);
    WriteCompany(file, company);
  }

  fs::path Company() const { return dir_.path() / "company"; }
  fs::path Employees() const { return Company() / kEmployeeFileName; }
  fs::path Cards(const char* year) const { return Company() / year / kCardDataFileName; }

  ToolOutcome Tool(std::vector<std::string> args) {
    args.insert(args.begin(), {"upgrade", "--company", Company().string()});
    return Run(args);
  }
  ToolOutcome Run(const std::vector<std::string>& args) {
    return testing::RunProgram(fs::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool", args,
                               scratch_.path());
  }

  // Two old employees, the second with an account number.
  std::string PutOldEmployees() {
    std::vector<testing::OldEmployee> employees(2);
    employees[1].code = 2;
    employees[1].kouza = "口座 １２３４５６７";
    const std::string old = testing::OldEmployeeFile(employees, 316);
    WriteFileBytes(Employees(), old);
    return old;
  }

  std::string PutCards(const char* year, std::size_t size, const char* stamp) {
    std::vector<testing::OldCard> cards(2);
    cards[1].code = 2;
    for (testing::OldCard& card : cards) card.stamp = stamp;
    const std::string bytes = testing::OldCardFile(cards, size);
    fs::create_directories(Company() / year);
    WriteFileBytes(Company() / year / kCardDataFileName, bytes);
    WriteFileBytes(Company() / year / kCardIndexFileName, "");
    return bytes;
  }

  EmployeeRecord Employee(std::int64_t n) const {
    const RecordFile file = OpenEmployeeFile(Employees());
    return ReadEmployee(file, n);
  }

  testing::TempDir dir_;
  testing::TempDir scratch_;
};

TEST_F(UpgradeCommandTest, UpgradesTheEmployeesAndEveryYearWithTheirBackups) {
  const std::string old_employees = PutOldEmployees();
  const std::string old_cards = PutCards("2009", 1443, "000");
  PutCards("2010", 2048, "099");
  const std::string current = PutCards("2011", 2048, "131");
  fs::create_directories(Company() / "2012");  // a year folder without cards stays so

  const ToolOutcome run = Tool({});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            Employees().string() + ": 2 records of 316 bytes upgraded, the old file kept as " +
                (Company() / "Jyugyo.095").string() + "\n" + Cards("2009").string() +
                ": 2 records of 1443 bytes upgraded, the old file kept as " +
                (Company() / "2009" / "CaData.095").string() + "\n" + Cards("2010").string() +
                ": 2 cards stamped 099 brought up to date in place\n" + Cards("2011").string() +
                ": current\n" + (Company() / "2011" / kCardIndexFileName).string() +
                ": 2 entries made again from their cards\n");

  EXPECT_EQ(ReadFileBytes(Company() / "Jyugyo.095"), old_employees);
  EXPECT_EQ(ReadFileBytes(Employees()).size(), 2 * 768u);
  EXPECT_EQ(Employee(1).Kinyu, 0);
  // No bank option: the company's own bank, as the dialog proposes it.
  EXPECT_EQ(Employee(2).KouzaBan, 1234567);
  EXPECT_EQ(Employee(2).Kinyu, 1234);
  EXPECT_EQ(Employee(2).Ginkou, "ﾆﾎﾝ");
  EXPECT_EQ(Employee(2).SitenBan, 56);
  EXPECT_EQ(Employee(2).SitenMei, "ﾎﾝﾃﾝ");
  EXPECT_EQ(Employee(2).YokinSyu, 1);

  EXPECT_EQ(ReadFileBytes(Company() / "2009" / "CaData.095"), old_cards);
  // Every year's index leads to its cards, the current year's (left empty, as a crash inside a
  // rewrite of an earlier release leaves it) made again from them.
  for (const char* year : {"2009", "2010", "2011"}) {
    SCOPED_TRACE(year);
    const CardFiles files = OpenCardFiles(Company() / year);
    ASSERT_EQ(files.CardCount(), 2);
    ASSERT_EQ(files.index().Count(), 2);
    EXPECT_EQ(ReadCard(files, 2).Ver, "131");
    EXPECT_EQ(DecodeCardIndexEntry(files.index().Read(2)), (CardIndexEntry{2, 4}));
    EXPECT_EQ(FindCard(files, 2, 4), 2);
  }
  EXPECT_FALSE(fs::exists(Company() / "2010" / "CaData.095"));
  EXPECT_EQ(ReadFileBytes(Cards("2011")), current);
  EXPECT_FALSE(fs::exists(Cards("2012")));

  // A second run finds every file current.
  const ToolOutcome again = Tool({});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, Employees().string() + ": current\n" + Cards("2009").string() +
                           ": current\n" + Cards("2010").string() + ": current\n" +
                           Cards("2011").string() + ": current\n");
}

TEST_F(UpgradeCommandTest, TheBankOptionsTakeTheDialogsPlace) {
  struct Case {
    std::vector<std::string> options;
    std::int16_t kinyu;
    std::string ginkou;
    std::int16_t siten_ban;
    std::string siten_mei;
    std::int16_t yokin_syu;
  };
  const Case cases[] = {
      {{"--bank-code", "9", "--bank-name", "みずほ", "--account-type", "2"},
       9,
       "ﾐｽﾞﾎ",
       56,
       "ﾎﾝﾃﾝ",
       2},
      {{"--branch-number", "7", "--branch-name", "ｼﾝｼﾞｭｸ"}, 1234, "ﾆﾎﾝ", 7, "ｼﾝｼﾞｭｸ", 1},
      {{"--no-bank"}, 0, "", 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front());
    PutOldEmployees();
    const ToolOutcome run = Tool(c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    const EmployeeRecord e = Employee(2);
    EXPECT_EQ(e.Kinyu, c.kinyu);
    EXPECT_EQ(e.Ginkou, c.ginkou);
    EXPECT_EQ(e.SitenBan, c.siten_ban);
    EXPECT_EQ(e.SitenMei, c.siten_mei);
    EXPECT_EQ(e.YokinSyu, c.yokin_syu);
    EXPECT_EQ(Employee(1).Kinyu, 0);  // no account number: no bank
  }
}

TEST_F(UpgradeCommandTest, WrongBankOptionsAreRefusedBeforeAnythingIsWritten) {
  const std::string old = PutOldEmployees();
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {"--bank-name", "銀行"},
           {"--bank-name", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"},  // 16 bytes
           {"--bank-code", "12345"},
           {"--account-type", "3"},
           {"--no-bank", "--bank-code", "1"},
       }) {
    SCOPED_TRACE(options.front() + " " + options.back());
    const ToolOutcome run = Tool(options);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err, "");
    EXPECT_EQ(ReadFileBytes(Employees()), old);
    EXPECT_FALSE(fs::exists(Company() / "Jyugyo.095"));
  }
}

TEST_F(UpgradeCommandTest, OneFileOfAnUnknownVersionLeavesEveryFileAlone) {
  const std::string old_employees = PutOldEmployees();
  const std::string old_cards = PutCards("2009", 1524, "096");
  std::string unknown(1443 + 10, '\x03');
  unknown.replace(1443, 3, "777");
  fs::create_directories(Company() / "2010");
  WriteFileBytes(Cards("2010"), unknown);

  const ToolOutcome run = Tool({});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "rokuvane-tool: " + Cards("2010").string() +
                         " has a version stamp this release does not know; nothing was changed\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFileBytes(Employees()), old_employees);
  EXPECT_EQ(ReadFileBytes(Cards("2009")), old_cards);
  EXPECT_EQ(ReadFileBytes(Cards("2010")), unknown);
  EXPECT_FALSE(fs::exists(Company() / "Jyugyo.095"));
  EXPECT_FALSE(fs::exists(Company() / "2009" / "CaData.096"));

  // With --year, only that year's cards (and the employees) are looked at.
  const ToolOutcome one_year = Tool({"--year", "2009"});
  ASSERT_EQ(one_year.status, 0) << one_year.err;
  EXPECT_EQ(ReadFileBytes(Company() / "2009" / "CaData.096"), old_cards);
  EXPECT_EQ(ReadFileBytes(Cards("2010")), unknown);
}

// The other commands would read old cards as current ones: they refuse them, and write
// nothing, until upgrade has converted the year.
TEST_F(UpgradeCommandTest, OtherCommandsRefuseOldCardsUntilTheyAreUpgraded) {
  const std::string old_cards = PutCards("2009", 1443, "000");
  WriteRatePeriods(Company() / kRatePeriodsFileName, DefaultRatePeriods());
  const std::string co = Company().string();
  const std::vector<std::vector<std::string>> commands = {
      {"recompute", "--company", co, "--year", "2009"},
      {"show", "--company", co, "--year", "2009"},
      {"details", "--company", co, "--year", "2009", "--month", "4"},
      {"days", "--company", co, "--year", "2009", "--month", "4"},
      {"print", "--company", co, "--year", "2009", "--month", "4", "--report", "list", "--dump"},
  };
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[0]);
    const ToolOutcome run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("older release; run \"rokuvane-tool upgrade\" first"), std::string::npos)
        << run.err;
  }
  EXPECT_EQ(ReadFileBytes(Cards("2009")), old_cards);
}

TEST_F(UpgradeCommandTest, AMissingYearFolderIsAnError) {
  const ToolOutcome run = Tool({"--year", "2015"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("year folder"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Company() / "2015"));
}

}  // namespace
}  // namespace rokuvane
