// The sample written early in a year: the year before whole, computed and settled, beside the
// months of the year so far, under one set of masters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/card_creation.h"
#include "payroll/pay_amounts.h"
#include "store/card_record.h"
#include "store/card_year_end.h"
#include "store/employee_details.h"
#include "store/employee_file.h"
#include "store/employee_record.h"
#include "support/file_bytes.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CardIndex;
using testing::ReadCards;
using testing::ReadFileBytes;
using testing::ToolRun;
using testing::ToolTest;

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() || name.starts_with("Nencho")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The program opens on the card month of the pay day not yet past: January to March hold the
// year before as well, April on and --year or --raw only the year of the folder.
TEST_F(ToolTest, SampleEarlyInTheYearHoldsTheYearBefore) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> entries;  // year folders and declarations
    std::string said;
  } cases[] = {
      {{"--today", "2027-01-04"},
       {"2026", "2027", "Nencho2026.ini", "Nencho2027.ini"},
       "(2026年1〜12月分と2027年1月分の計算済みのカード、2026年分の年末調整は12月分で精算済み)"},
      {{"--today", "2026-12-26"},  // paid on the 25th: the program opens on January
       {"2026", "2027", "Nencho2026.ini", "Nencho2027.ini"},
       "(2026年1〜12月分と2027年1月分の計算済みのカード、2026年分の年末調整は12月分で精算済み)"},
      {{"--today", "2027-03-10"},
       {"2026", "2027", "Nencho2026.ini", "Nencho2027.ini"},
       "(2026年1〜12月分と2027年1〜3月分の計算済みのカード、2026年分の年末調整は12月分で精算済み)"},
      {{"--today", "2027-03-26"}, {"2027", "Nencho2027.ini"}, "(2027年1〜4月分の計算済みのカード)"},
      {{"--today", "2027-04-20"}, {"2027", "Nencho2027.ini"}, "(2027年1〜4月分の計算済みのカード)"},
      // No shipped rules of 2009: its cards are computed, its adjustment is left to the office.
      {{"--today", "2010-02-01"},
       {"2009", "2010", "Nencho2009.ini", "Nencho2010.ini"},
       "(2009年1〜12月分と2010年1〜2月分の計算済みのカード)"},
      {{"--today", "2027-01-04", "--raw"},
       {"2027", "Nencho2027.ini"},
       "(2027年1月分の未計算のカード)"},
      {{"--today", "2027-01-04", "--year", "2027"},
       {"2027", "Nencho2027.ini"},
       "(2027年1月分の計算済みのカード)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const fs::path company = dir_ / ("early" + std::to_string(n++));
    std::vector<std::string> args = {"sample", "--out", company.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun run = Tool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "サンプルの会社フォルダーを作成しました: " + company.string() + " " + c.said + "\n");
    EXPECT_EQ(Entries(company), c.entries);
  }
}

class SampleInJanuaryTest : public ToolTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Tool({"sample", "--out", january_.string(), "--today", "2027-01-04"}).status, 0);
  }
  const fs::path january_ = dir_ / "january";
};

// The year before is the sample of that year as --year writes it, to the byte: its cards
// computed and settled, its declarations, the masters dated before its first cards.
TEST_F(SampleInJanuaryTest, TheYearBeforeIsTheSampleOfThatYear) {
  const fs::path whole = dir_ / "whole";
  ASSERT_EQ(
      Tool({"sample", "--out", whole.string(), "--year", "2026", "--today", "2027-01-04"}).status,
      0);
  for (const char* file : {"kaisya.mas", "kaisya.ini", "Koyo.dat", "Jyugyo.mas", "Nencho2026.ini",
                           "2026/CaData.rkv", "2026/IdData.rkv"}) {
    EXPECT_EQ(ReadFileBytes(january_ / file), ReadFileBytes(whole / file)) << file;
  }
  // The same people a year on: the same declarations.
  EXPECT_EQ(ReadFileBytes(january_ / "Nencho2027.ini"), ReadFileBytes(january_ / "Nencho2026.ini"));

  // January's cards of the year, computed.
  const std::vector<CardRecord> cards = ReadCards(january_ / "2027" / "CaData.rkv");
  ASSERT_EQ(cards.size(), 5u);
  for (const CardRecord& card : cards) {
    EXPECT_EQ(card.Tuki, 1);
    EXPECT_GT(CardPayAmountsOf(card).NetPay, 0) << card.Code;
    EXPECT_FALSE(CardYearEndOf(card)) << card.Code;
  }
}

// The adjustment of 2026 is made and settled on December's cards, the last paid in 2026.
TEST_F(SampleInJanuaryTest, TheYearBeforeIsAdjustedAndSettledOnDecember) {
  const ToolRun run = Tool({"nencho", "--company", january_.string(), "--year", "2026"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* code : {R"({"code":1,)", R"({"code":2,)", R"({"code":3,)", R"({"code":5,)"}) {
    const std::size_t at = run.out.find(code);
    ASSERT_NE(at, std::string::npos) << code << run.out;
    EXPECT_EQ(run.out.find(R"("cards":12,)", at), run.out.find(R"("cards")", at)) << code;
    EXPECT_EQ(run.out.find(R"("adjusted":true)", at), run.out.find(R"("adjusted")", at)) << code;
  }
  const std::vector<CardRecord> cards = ReadCards(january_ / "2026" / "CaData.rkv");
  ASSERT_EQ(cards.size(), 60u);
  for (const CardRecord& card : cards) {
    const bool adjusted = card.Code != 4;  // the 乙欄 night shift is not
    EXPECT_EQ(CardYearEndOf(card).has_value(), adjusted && card.Tuki == 12)
        << card.Code << "/" << card.Tuki;
  }
  EXPECT_GT(CardYearEndOf(cards[CardIndex(cards, 1, 12)])->refund, 0);
}

// Every card of either year opens without the question about a changed master.
TEST_F(SampleInJanuaryTest, NoCardSeesAChangedMaster) {
  const RecordFile file = OpenEmployeeFile(january_ / "Jyugyo.mas");
  std::vector<EmployeeRecord> employees;
  for (std::int64_t record = 1; record <= file.Count(); ++record) {
    employees.push_back(ReadEmployee(file, record));
  }
  for (const char* year : {"2026", "2027"}) {
    for (const CardRecord& card : ReadCards(january_ / year / "CaData.rkv")) {
      ASSERT_GE(card.JyuRec, 1);
      ASSERT_LE(static_cast<std::size_t>(card.JyuRec), employees.size());
      const EmployeeRecord& employee = employees[static_cast<std::size_t>(card.JyuRec) - 1];
      EXPECT_EQ(employee.Code, card.Code);
      EXPECT_FALSE(MasterChangedSince(card, employee))
          << year << " " << card.Code << "/" << card.Tuki;
    }
  }
}

// One Jyugyo.ini for both years: the birth dates of the ages described in 2026, the employee
// who left before 2026, the municipality of 1 January after each year with declarations.
TEST_F(SampleInJanuaryTest, TheDetailsServeBothYears) {
  const EmployeeDetails details = EmployeeDetails::Read(january_ / "Jyugyo.ini");
  EXPECT_EQ(DetailOf(details, 1).born, (CalendarDate{1981, 4, 12}));  // 45 at the end of 2026
  EXPECT_EQ(DetailOf(details, 6).left, (CalendarDate{2025, 3, 31}));
  for (std::int16_t code = 1; code <= 6; ++code) {
    EXPECT_NE(MunicipalityOn(details, code, 2027), "") << code;
    EXPECT_EQ(MunicipalityOn(details, code, 2028), MunicipalityOn(details, code, 2027)) << code;
    EXPECT_EQ(MunicipalityOn(details, code, 2026), "") << code;
  }
  EXPECT_EQ(MunicipalityOn(details, 2, 2027), "名古屋市千種区");
}

}  // namespace
}  // namespace rokuvane
