#include "forms/details_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "store/card_insurance.h"
#include "store/card_record.h"
#include "store/record_file.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

// A card whose every amount differs, so that a value in the wrong column shows.
CardRecord PaidCard(const std::string& name, std::int16_t code, std::int16_t month) {
  CardRecord card;
  card.Nama = name;
  card.Code = code;
  card.Tuki = month;
  card.KihonG = 200000;
  card.ZanG = 30000;
  card.ChisouG = 4000;
  card.KyujituTea = 1000;
  card.KyuNissu = 2;
  card.ChoKa = 500;
  card.TeaG = {10000, 20000, 3000, 7000, 600};
  card.ChoHi = 80;
  card.KenG = 11000;
  card.NenG = 21000;
  card.KoyoG = 1500;
  card.KouG = {100, 200, 300, 400, 50};
  card.GenG = 5000;
  return card;
}

// Allowances 0, 1, 3 and deductions 0, 4 named; the others blank, one of them as the file
// leaves a field never written.
CompanyRecord NamingCompany() {
  CompanyRecord company;
  company.Tea = {"皆勤手当", "役職手当  ", "", "通勤手当", std::string("\0\0\0", 3)};
  company.Kou = {"親睦会費", "   ", "", "", "財形"};
  return company;
}

// PaidCard's row after the name.
const std::vector<std::string> kPaidCells = {
    "200,000", "30,000", "4,000", "2,000",   "500",    "10,000", "20,000", "3,000", "261,500",
    "80",      "7,000",  "600",   "269,180", "11,000", "0",      "21,000", "1,500", "50",
    "33,550",  "5,000",  "100",   "200",     "300",    "400",    "229,630"};

DetailsRow Row(const std::string& first, const std::vector<std::string>& rest) {
  DetailsRow row;
  row[0] = first;
  for (std::size_t i = 0; i < rest.size(); ++i) row[i + 1] = rest[i];
  return row;
}

TEST(DetailsTableTest, SumsOfACard) {
  const CardPayAmounts sums = CardPayAmountsOf(PaidCard("山田", 1, 4));
  EXPECT_EQ(sums.HolidayAllowance, 2000);
  // 200000 + 30000 - 4000 + 2000 + 10000 + 20000 + 3000 + 500
  EXPECT_EQ(sums.monthly_pay, 261500);
  EXPECT_EQ(sums.TotalPay, 261500 + 7000 + 600 + 80);
  EXPECT_EQ(sums.PreTaxDeductions, 11000 + 21000 + 1500 + 50);
  EXPECT_EQ(sums.NetPay, 269180 - 33550 - 5000 - 100 - 200 - 300 - 400);
}

TEST(DetailsTableTest, AComputedCardShowsTheSupportBesideHealth) {
  CardRecord card = PaidCard("山田", 1, 4);
  card.KenG = 15120;
  CardInsurance insurance;
  insurance.premium_month = {2026, 4};
  insurance.health_standard = 300000;
  insurance.support_part = 345;
  SetCardInsurance(card, insurance);
  const DetailsRow row = DetailsCardRow(card, "山田");
  EXPECT_EQ(row[14], "14,775");
  EXPECT_EQ(row[15], "345");
  EXPECT_EQ(row[16], "21,000");
  EXPECT_EQ(row[19], "37,670");  // 社保等計: the whole health deduction
}

TEST(DetailsTableTest, SumsOfTheLargestStoredAmountsDoNotOverflow) {
  CardRecord card;
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  card.KihonG = kMax;
  card.ZanG = kMax;
  card.KyujituTea = kMax;
  card.KyuNissu = std::numeric_limits<std::int16_t>::max();
  card.TeaG = {kMax, kMax, kMax, kMax, kMax};
  const CardPayAmounts sums = CardPayAmountsOf(card);
  EXPECT_EQ(sums.HolidayAllowance, std::int64_t{kMax} * 32767);
  EXPECT_EQ(sums.monthly_pay, std::int64_t{kMax} * 5 + sums.HolidayAllowance);
  EXPECT_EQ(sums.NetPay, sums.monthly_pay + std::int64_t{kMax} * 2);
  const DetailsRow row = DetailsCardRow(card, "x");
  EXPECT_EQ(row[4], "70,366,596,661,249");
}

TEST(DetailsTableTest, HeadingsTakeTheCompanysNames) {
  const DetailsRow headings = DetailsHeadings(NamingCompany(), "氏名");
  EXPECT_EQ(headings, Row("氏名", {"基本給",   "時間外給", "遅早差引", "休出手当", "課税調整",
                                   "皆勤手当", "役職手当", "",         "月例給与", "非課調整",
                                   "通勤手当", "",         "総支給額", "健康保険", "支援金",
                                   "厚生年金", "雇用保険", "財形",     "社保等計", "源泉所得",
                                   "親睦会費", "",         "",         "",         "差引合計"}));
}

TEST(DetailsTableTest, ColumnsOfUnnamedAllowancesAndDeductionsAreHidden) {
  const std::array<bool, kDetailsColumns> hidden = HiddenDetailsColumns(NamingCompany());
  std::vector<int> hidden_columns;
  for (int c = 0; c < kDetailsColumns; ++c) {
    if (hidden[c]) hidden_columns.push_back(c);
  }
  // Tea(2) and Tea(4); Kou(1) (blanks only), Kou(2) and Kou(3).
  EXPECT_EQ(hidden_columns, (std::vector<int>{8, 12, 22, 23, 24}));
  // A company with every name set hides nothing.
  CompanyRecord named;
  named.Tea = {"a", "b", "c", "d", "e"};
  named.Kou = {"f", "g", "h", "i", "j"};
  EXPECT_EQ(HiddenDetailsColumns(named), (std::array<bool, kDetailsColumns>{}));
}

TEST(DetailsTableTest, MonthModeListsPayingCardsAndTotalsThem) {
  CardRecord second = PaidCard(" 佐藤　花子 ", 2, 4);
  second.KihonG = 100000;  // monthly pay 161,500
  second.GenG = -1000;     // a refund shows with its sign
  CardRecord unpaid;       // net pay 0: no row, nothing in the totals
  unpaid.Nama = "鈴木";
  unpaid.Code = 3;
  unpaid.Tuki = 4;
  const DetailsTable table =
      MonthDetailsTable(NamingCompany(), {PaidCard("山田", 1, 4), unpaid, second});

  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.rows[0][0], "氏名");
  EXPECT_EQ(table.rows[1], Row("山田", kPaidCells));
  EXPECT_EQ(table.rows[2][0], "佐藤　花子");  // blanks at the ends go, the inner one stays
  EXPECT_EQ(table.rows[2][1], "100,000");
  EXPECT_EQ(table.rows[2][20], "-1,000");
  EXPECT_EQ(table.rows[2][25], "135,630");
  EXPECT_EQ(
      table.rows[3],
      Row("合　計", {"", "",      "",    "",        "",       "",    "",       "",      "423,000",
                     "", "",      "",    "438,360", "22,000", "0",   "42,000", "3,000", "100",
                     "", "4,000", "200", "400",     "600",    "800", "365,260"}));
}

TEST(DetailsTableTest, MonthWithoutAPayingCardShowsOnlyNoCards) {
  CardRecord unpaid;
  unpaid.Nama = "鈴木";
  // Amounts that cancel out still pay nothing.
  CardRecord cancelled;
  cancelled.KihonG = 1000;
  cancelled.KouG[0] = 1000;
  for (const std::vector<CardRecord>& cards :
       {std::vector<CardRecord>{}, std::vector<CardRecord>{unpaid, cancelled}}) {
    const DetailsTable table = MonthDetailsTable(NamingCompany(), cards);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][0], "氏名");
    EXPECT_EQ(table.rows[1], Row("登録なし", {}));
  }
}

TEST(DetailsTableTest, EmployeeModeListsEveryCardByMonth) {
  CardRecord unpaid;
  unpaid.Nama = "山田";
  unpaid.Tuki = 5;
  CardRecord renamed = PaidCard("  山田　太郎 ", 1, 12);
  const DetailsTable table =
      EmployeeDetailsTable(NamingCompany(), {PaidCard("山田", 1, 4), unpaid, renamed});
  ASSERT_EQ(table.rows.size(), 5u);
  // The last card's name, trimmed.
  EXPECT_EQ(table.rows[0][0], "山田　太郎");
  EXPECT_EQ(table.rows[0][1], "基本給");
  EXPECT_EQ(table.rows[1], Row("4 月分", kPaidCells));
  EXPECT_EQ(table.rows[2][0], "5 月分");
  EXPECT_EQ(table.rows[2][25], "0");
  EXPECT_EQ(table.rows[3][0], "12 月分");
  EXPECT_EQ(table.rows[4][0], "合　計");
  EXPECT_EQ(table.rows[4][9], "523,000");
  EXPECT_EQ(table.rows[4][25], "459,260");
  EXPECT_EQ(table.rows[4][1], "");
}

TEST(DetailsTableTest, EmployeeWithoutCardsShowsNoCardsUnderAnEmptyHeading) {
  const DetailsTable table = EmployeeDetailsTable(NamingCompany(), {});
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0][0], "");
  EXPECT_EQ(table.rows[0][25], "差引合計");
  EXPECT_EQ(table.rows[1], Row("登録なし", {}));
}

TEST(DetailsTableTest, EmployeeModeBeforeACodeHasOneEmptyRow) {
  const DetailsTable table = EmptyEmployeeDetailsTable(NamingCompany());
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0], DetailsHeadings(NamingCompany(), "月"));
  EXPECT_EQ(table.rows[1], DetailsRow{});
}

TEST(DetailsTableTest, FiveDigitCodes) {
  const struct {
    std::int16_t code;
    const char* text;
  } cases[] = {{0, "00000"},    {7, "00007"},       {12, "00012"},  {32767, "32767"},
               {-12, "-00012"}, {-32768, "-32768"}, {9999, "09999"}};
  for (const auto& c : cases) EXPECT_EQ(FiveDigitCode(c.code), c.text) << c.code;
}

// Card files written record by record, as a year folder holds them.
class DetailsCardsTest : public ::testing::Test {
 protected:
  void Add(const CardRecord& card) { Add(card, IndexEntryOf(card)); }
  void Add(const CardRecord& card, const CardIndexEntry& entry) {
    const std::int64_t n = cards_.Count() + 1;
    cards_.Write(n, EncodeCardRecord(card));
    index_.Write(n, EncodeCardIndexEntry(entry));
  }
  std::vector<std::string> Names(const std::vector<CardRecord>& cards) const {
    std::vector<std::string> names;
    for (const CardRecord& card : cards) names.push_back(card.Nama.text);
    return names;
  }

  testing::TempDir dir_;
  RecordFile cards_{dir_ / "CaData.rkv", kCardRecordSize};
  RecordFile index_{dir_ / "IdData.rkv", kCardIndexEntrySize};
};

TEST_F(DetailsCardsTest, MonthCardsComeInCodeOrder) {
  Add(PaidCard("c12", 12, 4));
  Add(PaidCard("c3-first", 3, 4));
  Add(PaidCard("other month", 1, 5));
  Add(PaidCard("c100", 100, 4));
  Add(PaidCard("c3-second", 3, 4));
  Add(PaidCard("no code", 0, 4));
  EXPECT_EQ(Names(MonthDetailsCards(index_, cards_, 4)),
            (std::vector<std::string>{"c3-first", "c3-second", "c12", "c100"}));
  EXPECT_EQ(Names(MonthDetailsCards(index_, cards_, 6)), std::vector<std::string>{});
}

TEST_F(DetailsCardsTest, TheIndexChoosesTheCards) {
  // The index, not the card's own fields, says whose card of which month it is.
  Add(PaidCard("indexed as 2 of April", 9, 9), {2, 4});
  EXPECT_EQ(Names(MonthDetailsCards(index_, cards_, 4)),
            std::vector<std::string>{"indexed as 2 of April"});
  EXPECT_EQ(Names(EmployeeDetailsCards(index_, cards_, 2)),
            std::vector<std::string>{"indexed as 2 of April"});
  EXPECT_EQ(Names(EmployeeDetailsCards(index_, cards_, 9)), std::vector<std::string>{});
}

TEST_F(DetailsCardsTest, EmployeeCardsKeepTheFileOrder) {
  Add(PaidCard("May", 7, 5));
  Add(PaidCard("someone else", 8, 4));
  Add(PaidCard("April", 7, 4));
  Add(PaidCard("December", 7, 12));
  EXPECT_EQ(Names(EmployeeDetailsCards(index_, cards_, 7)),
            (std::vector<std::string>{"May", "April", "December"}));
}

TEST_F(DetailsCardsTest, IndexEntriesBeyondTheCardFileNameNoCard) {
  Add(PaidCard("stored", 7, 4));
  // Entries 2 and 3 describe cards the card file does not hold.
  index_.Write(2, EncodeCardIndexEntry({7, 4}));
  index_.Write(3, EncodeCardIndexEntry({7, 5}));
  EXPECT_EQ(Names(EmployeeDetailsCards(index_, cards_, 7)), std::vector<std::string>{"stored"});
  EXPECT_EQ(Names(MonthDetailsCards(index_, cards_, 4)), std::vector<std::string>{"stored"});
}

// The tables written row by row from the files, for a year of any size, are those made of the
// cards read at once: the same cards chosen by the index, in the same order, each row the same.
// (That memory stays bounded is for the benchmarks to show, not a test.)
TEST_F(DetailsCardsTest, RowsWrittenFromTheFilesAreTheTablesOfTheCards) {
  CardRecord unpaid = PaidCard("unpaid", 3, 4);
  unpaid.KihonG = unpaid.ZanG = unpaid.ChisouG = unpaid.KyujituTea = unpaid.ChoKa = 0;
  unpaid.TeaG = {};
  unpaid.ChoHi = unpaid.KenG = unpaid.NenG = unpaid.KoyoG = unpaid.GenG = 0;
  unpaid.KouG = {};
  Add(PaidCard("c12", 12, 4));
  Add(PaidCard("c3 May", 3, 5));
  Add(PaidCard("c3 first", 3, 4));
  Add(unpaid);
  Add(PaidCard("indexed as 3 of April", 9, 9), {3, 4});
  Add(PaidCard("c-2", -2, 4));
  Add(PaidCard("c3 second", 3, 4));
  Add(PaidCard("renamed c3 of May", 3, 5));
  index_.Write(9, EncodeCardIndexEntry({3, 4}));  // past the last card
  const auto written = [](const std::function<std::size_t(const DetailsRowSink&)>& write) {
    DetailsTable table;
    const std::size_t rows = write([&table](const DetailsRow& row) { table.rows.push_back(row); });
    EXPECT_EQ(rows, table.rows.size());
    return table;
  };
  for (const std::int16_t month : {4, 5, 6}) {
    EXPECT_EQ(written([&](const DetailsRowSink& sink) {
                return WriteMonthDetails(NamingCompany(), index_, cards_, month, sink);
              }),
              MonthDetailsTable(NamingCompany(), MonthDetailsCards(index_, cards_, month)))
        << month;
  }
  for (const std::int16_t code : {3, -2, 9, 1}) {
    EXPECT_EQ(written([&](const DetailsRowSink& sink) {
                return WriteEmployeeDetails(NamingCompany(), index_, cards_, code, sink);
              }),
              EmployeeDetailsTable(NamingCompany(), EmployeeDetailsCards(index_, cards_, code)))
        << code;
  }
  // What the tables hold, so that the comparison above compares something.
  const DetailsTable april =
      MonthDetailsTable(NamingCompany(), MonthDetailsCards(index_, cards_, 4));
  std::vector<std::string> names;
  for (const DetailsRow& row : april.rows) names.push_back(row[0]);
  EXPECT_EQ(names, (std::vector<std::string>{"氏名", "c-2", "c3 first", "indexed as 3 of April",
                                             "c3 second", "c12", "合　計"}));
  const DetailsTable three =
      EmployeeDetailsTable(NamingCompany(), EmployeeDetailsCards(index_, cards_, 3));
  EXPECT_EQ(three.rows.front()[0], "renamed c3 of May");  // the last card's name
  EXPECT_EQ(three.rows.size(), 8u);  // headings, 4 April cards, 2 of May, totals
}

TEST_F(DetailsCardsTest, EmptyFilesGiveNoCards) {
  EXPECT_TRUE(MonthDetailsCards(index_, cards_, 4).empty());
  EXPECT_TRUE(EmployeeDetailsCards(index_, cards_, 1).empty());
}

}  // namespace
}  // namespace rokuvane
