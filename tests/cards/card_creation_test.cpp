#include "cards/card_creation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cards/pay_period.h"
#include "store/card_files.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

CompanyRecord MakeCompany() {
  CompanyRecord c;
  c.Sya = "テスト商店";
  c.Sime = 31;
  c.Dan = 16;
  for (int i = 0; i < 5; ++i) {
    c.Kou[i] = "会社控除" + std::to_string(i);
    c.Tea[i] = "会社手当" + std::to_string(i);
  }
  c.SajiNe = {"+朝礼", "-清掃", "+点呼"};
  c.SajiNeF = {10, 20, 30};
  c.TeyuST = 5;
  c.TeyuEN = 7;
  c.KijyuF = 15;
  c.KuriFS = 2;
  c.KuriFE = 3;
  c.Gaso = 14.5f;
  c.Koutu = 1;
  c.ZanWari = 3000;
  return c;
}

EmployeeRecord MakeEmployee(std::int16_t code) {
  EmployeeRecord e;
  e.Code = code;
  e.Nama = "社員" + std::to_string(code);
  e.ku = 2;
  e.Dan = 16;
  for (int i = 0; i < 6; ++i) {
    e.Ti[i] = i == 5 ? "47:00" : std::to_string(10 + 2 * i) + ":00";
    e.Kyu[i] = 1000 + 10 * i + code;
  }
  for (int i = 0; i < 5; ++i) {
    e.KKyu[i] = 1300 + 10 * i;
    e.KouG[i] = 100 + i;
    e.TeaG[i] = 200 + i;
  }
  e.TeiST = "09:00";
  e.TeiEN = "18:00";
  e.Fu = 2;
  e.KenG = 12000;
  e.NenG = 18000;
  e.Koyo = 1;
  e.Saji = {1, 2, 3};
  for (int i = 0; i < 8; ++i) {
    e.KyuST[i] = std::to_string(11 + i) + ":00";
    e.KyuEN[i] = std::to_string(11 + i) + ":30";
  }
  e.Siha = 1;
  e.Kouza = "口座 1234567";
  e.KyujituWari = 25.0f;
  e.KyujituTea = 500;
  e.koutuKei = 2;
  e.KoutuDay = 400;
  e.koutuTei = 8000;
  e.KoutuNiti = 20;
  e.Kousin = 45000.25;
  e.ZanWariCHK = 1;
  e.ZanWari = 2500;
  e.ZanWariOP = 1;
  e.ZanJitu = 480;
  e.ZanFun = 1020;
  e.SinWariCHK = 1;
  e.SinWari = 3500;
  e.SinWariST = 1320;
  e.SinWariEN = 300;
  e.TuKM = 12.5f;
  e.Op = 1;
  e.KyuSi = {1, 0, 1, 0, 0, 0, 0, 1};
  e.CoGen = 1;
  return e;
}

// A registered card: stamps and an amount, so it is not blank.
CardRecord MakeCard(std::int16_t code, std::int16_t month) {
  CardRecord card = CreateCard(MakeEmployee(code), code, MakeCompany(), month, 2023);
  card.Dakoku[0][1][kArrivalColumn] = "09:00";
  card.Dakoku[0][1][kLeavingColumn] = "18:00";
  card.KihonG = 1000 * code + month;
  card.Nissu = 1;
  return card;
}

// Registered cards in a year folder, for the card window's opening.
class OpenCardForMonthTest : public ::testing::Test {
 protected:
  // Cards n = 1..codes.size() with the given codes, all in `month`.
  void RegisterCodes(const std::vector<std::int16_t>& codes, std::int16_t month) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
      CardRecord card = MakeCard(codes[i], month);
      WriteCard(files_, i + 1, card, codes[i], month, codes[i]);
    }
  }
  std::vector<std::int16_t> Codes() const {
    std::vector<std::int16_t> codes;
    for (std::int64_t n = 1; n <= files_.CardCount(); ++n)
      codes.push_back(ReadCard(files_, n).Code);
    return codes;
  }

  ::rokuvane::testing::TempDir dir_;
  CardFiles files_{dir_.path()};
};

TEST(MasterChangedSinceTest, ComparesTheSavedMoments) {
  struct Case {
    double card, employee;
    bool changed;
  };
  for (const Case& c : {Case{45000.5, 45000.5, false},
                        {45000.5, 45000.500001, true},
                        {45000.5, 45000.0, false},
                        {0.0, 1.0, true}}) {
    CardRecord card;
    card.Kousin = c.card;
    EmployeeRecord employee;
    employee.Kousin = c.employee;
    EXPECT_EQ(MasterChangedSince(card, employee), c.changed) << c.card << " " << c.employee;
  }
}

// --- a new card ------------------------------------------------------------------------------

TEST(CreateCardTest, TakesTheCompanySettingsAndTheEmployeeSnapshot) {
  const CompanyRecord company = MakeCompany();
  EmployeeRecord employee = MakeEmployee(12);
  employee.ZanWari = 25;  // an older record: whole percent
  employee.SinWari = 25;  // the snapshot leaves this one as it is
  employee.CoGen = 5;

  const CardRecord card = CreateCard(employee, 3, company, 6, 2023);
  EXPECT_EQ(card.Tuki, 6);
  EXPECT_EQ(card.Sime, 31);
  EXPECT_EQ(card.TeyuST, 5);
  EXPECT_EQ(card.TeyuEN, 7);
  EXPECT_EQ(card.Kou[2].text, "会社控除2");
  EXPECT_EQ(card.Tea[4].text, "会社手当4");
  EXPECT_EQ(card.SajiNe[1].text, "-清掃");
  EXPECT_EQ(card.KijyuF, 15);
  EXPECT_EQ(card.KuriFS, 2);
  EXPECT_EQ(card.KuriFE, 3);
  EXPECT_EQ(card.Gaso, 14.5f);
  EXPECT_EQ(card.Koutu, 1);

  EXPECT_EQ(card.Code, 12);
  EXPECT_EQ(card.Nama.text, "社員12");
  EXPECT_EQ(card.Dan, 16);
  EXPECT_EQ(card.Kyu, (Int32x5{1012, 1022, 1032, 1042, 1052}));
  EXPECT_EQ(card.KKyu, (Int32x5{1300, 1310, 1320, 1330, 1340}));
  EXPECT_EQ(card.Ti[4].text, "18:00");
  EXPECT_EQ(card.ku, 2);
  EXPECT_EQ(card.TeiST.text, "09:00");
  EXPECT_EQ(card.TeiEN.text, "18:00");
  EXPECT_EQ(card.Fu, 2);
  EXPECT_EQ(card.KenG, 12000);
  EXPECT_EQ(card.NenG, 18000);
  EXPECT_EQ(card.Koyo, 1);
  EXPECT_EQ(card.Saji, (std::array<std::int16_t, 3>{1, 2, 3}));  // the employee's minutes
  EXPECT_EQ(card.KouG, (Int32x5{100, 101, 102, 103, 104}));
  EXPECT_EQ(card.TeaG, (Int32x5{200, 201, 202, 203, 204}));
  EXPECT_EQ(card.KyuST[0].text, "11:00");
  EXPECT_EQ(card.KyuST[7].text, "18:00");
  EXPECT_EQ(card.KyuEN[2].text, "13:30");
  EXPECT_EQ(card.Siha, 1);
  EXPECT_EQ(card.Kouza.text, "口座 1234567");
  EXPECT_EQ(card.KyujituWari, 25.0f);
  EXPECT_EQ(card.KyujituTea, 500);
  EXPECT_EQ(card.koutuKei, 2);
  EXPECT_EQ(card.KoutuDay, 400);
  EXPECT_EQ(card.koutuTei, 8000);
  EXPECT_EQ(card.KoutuNiti, 20);
  EXPECT_EQ(card.Kousin, 45000.25);
  EXPECT_EQ(card.ZanWariCHK, 1);
  EXPECT_EQ(card.ZanWari, 2500);
  EXPECT_EQ(card.ZanWariOP, 1);
  EXPECT_EQ(card.ZanJitu, 480);
  EXPECT_EQ(card.ZanFun, 1020);
  EXPECT_EQ(card.SinWariCHK, 1);
  EXPECT_EQ(card.SinWari, 25);
  EXPECT_EQ(card.SinWariST, 1320);
  EXPECT_EQ(card.SinWariEN, 300);
  EXPECT_EQ(card.TuKM, 12.5f);
  EXPECT_EQ(card.Op, 1);
  EXPECT_EQ(card.KyuSi, (std::array<std::uint8_t, 8>{1, 0, 1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(card.CoGen, 0);
  EXPECT_EQ(card.JyuRec, 3);
}

TEST(CreateCardTest, EverythingElseStartsAsZeroBytes) {
  CardRecord card = CreateCard(MakeEmployee(1), 1, MakeCompany(), 6, 2023);
  const Bytes bytes = EncodeCardRecord(card);
  // Stamps, computed results, adjustments, the stamp and the spare area.
  for (auto [from, to] : {std::pair{143, 1017},
                          {1379, 1446},
                          {1544, 1620},
                          {1710, 1790},
                          {1816, 1896},
                          {1908, 2048}}) {
    for (int i = from; i < to; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
  }
  EXPECT_EQ(card.Nissu, 0);
  EXPECT_EQ(card.ChoHi, 0);
  EXPECT_EQ(card.Ver.text, "");
}

TEST(CreateCardTest, HolidayMarksFollowTheEmployeesRowsAndRules) {
  CompanyRecord company = MakeCompany();
  company.Dan = 16;
  company.Kyujitu[0] = {7, 1, 1, 1, 1, 1};  // the company's rules are not the card's
  EmployeeRecord employee = MakeEmployee(1);
  employee.Dan = 15;
  employee.Kyujitu[3] = {1, 1, 1, 1, 1, 1};  // Sundays: 5, 12, 19, 26 March 2023

  const CardRecord card = CreateCard(employee, 1, company, 3, 2023);
  EXPECT_EQ(card.Dan, 15);
  HolidayMarks expected{};
  expected[0][5] = 1;
  expected[0][12] = 1;
  expected[1][4] = 1;   // slot 19 with 15 rows in the first table
  expected[1][11] = 1;  // slot 26
  EXPECT_EQ(card.KyuHi, expected);
}

TEST(CreateCardTest, TheCompanysClosingDayShapesThePeriod) {
  CompanyRecord company = MakeCompany();
  company.Sime = 20;
  EmployeeRecord employee = MakeEmployee(1);
  employee.Dan = 15;
  employee.Kyujitu[0] = {7, 0, 1, 0, 1, 0};  // second and fourth Saturdays
  const CardRecord card = CreateCard(employee, 1, company, 3, 2023);
  // 25 February is the fifth slot; 11 March, after three dateless slots, the 22nd: row 7 of the
  // second table.
  HolidayMarks expected{};
  expected[0][5] = 1;
  expected[1][7] = 1;
  EXPECT_EQ(card.KyuHi, expected);
}

TEST(CreateCardTest, DamagedMastersGiveACardWithoutCrashing) {
  CompanyRecord company = MakeCompany();
  company.Sime = -3;
  EmployeeRecord employee = MakeEmployee(1);
  employee.Dan = 300;
  employee.Koyo = 70000;
  for (auto& rule : employee.Kyujitu) rule = {9, 1, 1, 1, 1, 1};
  for (std::int16_t month : {0, 13, 6}) {
    const CardRecord card = CreateCard(employee, 40000, company, month, 2023);
    EXPECT_EQ(card.KyuHi, HolidayMarks{});
    EXPECT_EQ(card.Koyo, 32767);
    EXPECT_EQ(card.JyuRec, 32767);
  }
}

// --- opening a card for an employee and month -----------------------------------------------

TEST_F(OpenCardForMonthTest, OpeningAMonthWithoutCardMakesANewOneAtTheEnd) {
  RegisterCodes({1, 2}, 4);
  int asked = 0;
  const OpenedCard opened = OpenCardForMonth(files_, MakeEmployee(3), 3, MakeCompany(), 4, 2023,
                                             [&](const CardRecord&, const CardRecord&) {
                                               ++asked;
                                               return false;
                                             });
  EXPECT_FALSE(opened.stored);
  EXPECT_EQ(opened.record_no, 3);
  EXPECT_EQ(opened.card, CreateCard(MakeEmployee(3), 3, MakeCompany(), 4, 2023));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(files_.CardCount(), 2);  // nothing is written
}

TEST_F(OpenCardForMonthTest, OpeningAStoredCardShowsItAsStored) {
  RegisterCodes({1, 2, 3}, 4);
  CardRecord stored = ReadCard(files_, 2);
  stored.ZanWari = 30;  // an older card
  files_.data().Write(2, EncodeCardRecord(stored));

  const OpenedCard opened =
      OpenCardForMonth(files_, MakeEmployee(2), 2, MakeCompany(), 4, 2023,
                       [](const CardRecord&, const CardRecord&) { return false; });
  EXPECT_TRUE(opened.stored);
  EXPECT_EQ(opened.record_no, 2);
  EXPECT_EQ(opened.card.KihonG, 2004);
  EXPECT_EQ(opened.card.ZanWari, 3000);
}

TEST_F(OpenCardForMonthTest, ABlankStoredCardIsRebuiltFromTheMastersInItsPlace) {
  RegisterCodes({1, 2, 3}, 4);
  CardRecord blank = CreateCard(MakeEmployee(2), 2, MakeCompany(), 4, 2023);
  blank.ZanWari = 25;
  blank.Nama = "古い名前";
  WriteCard(files_, 2, blank, 2, 4, 2);

  EmployeeRecord employee = MakeEmployee(2);
  employee.Nama = "新しい名前";
  std::vector<std::int16_t> seen_premiums;
  std::vector<CardRecord> seen_rebuilt;
  const OpenedCard opened =
      OpenCardForMonth(files_, employee, 2, MakeCompany(), 4, 2023,
                       [&](const CardRecord& stored, const CardRecord& rebuilt) {
                         seen_premiums.push_back(stored.ZanWari);
                         seen_rebuilt.push_back(rebuilt);
                         return stored.KihonG == 0 && stored.Nissu == 0;
                       });
  EXPECT_EQ(seen_premiums, std::vector<std::int16_t>{2500});  // the card as ReadCard gives it
  // Asked with the card that would take its place.
  EXPECT_EQ(seen_rebuilt, std::vector<CardRecord>{CreateCard(employee, 2, MakeCompany(), 4, 2023)});
  EXPECT_EQ(opened.card, seen_rebuilt.front());
  EXPECT_FALSE(opened.stored);
  EXPECT_EQ(opened.record_no, 2);
  EXPECT_EQ(opened.card.Nama.text, "新しい名前");

  CardRecord card = opened.card;
  WriteCard(files_, opened.record_no, card, 2, 4, 2);
  EXPECT_EQ(files_.CardCount(), 3);
  EXPECT_EQ(Codes(), (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_EQ(ReadCard(files_, 2).Nama.text, "新しい名前");
}

// Entry 5 says code 4, card 5 is employee 5's January: the card is employee 5's, and employee
// 4's January is a new card, never employee 5's registered over.
TEST_F(OpenCardForMonthTest, AnEntryThatSaysAnotherCardNeverLeadsToIt) {
  RegisterCodes({1, 2, 3, 6, 5}, 1);
  files_.index().Write(5, EncodeCardIndexEntry({4, 1}));

  const OpenedCard paid =
      OpenCardForMonth(files_, MakeEmployee(5), 5, MakeCompany(), 1, 2023,
                       [](const CardRecord&, const CardRecord&) { return false; });
  EXPECT_TRUE(paid.stored);
  EXPECT_EQ(paid.record_no, 5);
  EXPECT_EQ(paid.card.KihonG, 5001);
  const OpenedCard other =
      OpenCardForMonth(files_, MakeEmployee(4), 4, MakeCompany(), 1, 2023,
                       [](const CardRecord&, const CardRecord&) { return false; });
  EXPECT_FALSE(other.stored);
  EXPECT_EQ(other.record_no, 6);
}

// --- refreshing the snapshot -----------------------------------------------------------------

TEST(RefreshSnapshotTest, TakesTheEmployeeAgainAndKeepsEverythingElse) {
  CardRecord card = MakeCard(5, 3);
  card.Dakoku[1][3][kGoingOutColumn] = "12:00";
  card.KyuHi[0][2] = 1;  // set by hand
  card.ChoHi = 111;
  card.ChoKa = 222;
  card.TujoFun[0] = 480;
  card.Kou[0] = "カード控除";
  card.Sime = 31;
  card.Gaso = 9.0f;

  EmployeeRecord employee = MakeEmployee(5);
  employee.Nama = "改名";
  employee.Kyu[0] = 1500;
  employee.KouG[1] = 9999;
  employee.TeaG[3] = 8888;
  employee.Kousin = 46000.0;
  employee.ZanWari = 40;
  employee.Kyujitu[0] = {4, 1, 1, 1, 1, 1};  // Wednesdays: 1, 8, 15, 22, 29 March 2023

  const CardRecord before = card;
  RefreshSnapshot(card, employee, 8, 2023);

  EXPECT_EQ(card.Dakoku, before.Dakoku);
  EXPECT_EQ(card.ChoHi, 111);
  EXPECT_EQ(card.ChoKa, 222);
  EXPECT_EQ(card.TujoFun[0], 480);
  EXPECT_EQ(card.KihonG, before.KihonG);
  EXPECT_EQ(card.Nissu, before.Nissu);
  EXPECT_EQ(card.Kou[0].text, "カード控除");
  EXPECT_EQ(card.Sime, 31);
  EXPECT_EQ(card.Gaso, 9.0f);
  EXPECT_EQ(card.Tuki, 3);

  EXPECT_EQ(card.Nama.text, "改名");
  EXPECT_EQ(card.Kyu[0], 1500);
  EXPECT_EQ(card.KouG[1], 9999);
  EXPECT_EQ(card.TeaG[3], 8888);
  EXPECT_EQ(card.Kousin, 46000.0);
  EXPECT_EQ(card.ZanWari, 4000);
  EXPECT_EQ(card.JyuRec, 8);

  HolidayMarks expected{};
  expected[0][2] = 1;
  for (int day : {1, 8, 15}) expected[0][day] = 1;
  for (int day : {22, 29}) expected[1][day - 16] = 1;
  EXPECT_EQ(card.KyuHi, expected);
}

TEST(RefreshSnapshotTest, ChangedTableRowsKeepEveryStampOnItsDay) {
  // Closing day 20 in March 2023: slot i is a day of February or March.
  CompanyRecord company = MakeCompany();
  company.Sime = 20;
  EmployeeRecord employee = MakeEmployee(1);
  employee.Dan = 16;
  CardRecord card = CreateCard(employee, 1, company, 3, 2023);
  // A distinct stamp and mark on every row of both tables, the rows beyond the period included.
  for (int h = 0; h < 2; ++h) {
    for (int r = 1; r < 17; ++r) {
      card.Dakoku[h][r][kArrivalColumn] = std::to_string(10 + h) + ":" + std::to_string(10 + r);
      card.KyuHi[h][r] = static_cast<std::int16_t>(h * 100 + r);
    }
  }
  const CardRecord at_16 = card;
  const PayPeriod period_16 = BuildPayPeriod(2023, 3, 20, 16);

  employee.Dan = 15;
  RefreshSnapshot(card, employee, 1, 2023);
  EXPECT_EQ(card.Dan, 15);
  const PayPeriod period_15 = BuildPayPeriod(2023, 3, 20, 15);
  for (int i = 0; i < kPaySlots; ++i) {
    const PaySlot& now = period_15.days[i];
    const PaySlot& then = period_16.days[i];
    EXPECT_EQ(card.Dakoku[now.table][now.row][kArrivalColumn],
              at_16.Dakoku[then.table][then.row][kArrivalColumn])
        << "slot " << i;
    EXPECT_EQ(card.KyuHi[now.table][now.row], at_16.KyuHi[then.table][then.row]) << "slot " << i;
  }

  // And back: every row is where it was.
  employee.Dan = 16;
  RefreshSnapshot(card, employee, 1, 2023);
  EXPECT_EQ(card.Dakoku, at_16.Dakoku);
  EXPECT_EQ(card.KyuHi, at_16.KyuHi);
}

}  // namespace
}  // namespace rokuvane
