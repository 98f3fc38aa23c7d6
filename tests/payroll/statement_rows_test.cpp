#include "payroll/statement_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "store/card_insurance.h"
#include "store/card_record.h"
#include "store/employee_record.h"

namespace rokuvane {

void PrintTo(const StatementRow& row, std::ostream* out) {
  *out << "{\"" << row.label << "\", \"" << row.total << "\", \"" << row.holiday << "\"}";
}

namespace {

using Rows = std::vector<StatementRow>;

// The rows every pay class ends with, for a card without allowances, adjustments or deductions
// whose gross total, withholding tax and net pay are `gross`, `tax` and `net`.
Rows PlainCommonRows(const std::string& gross, const std::string& tax, const std::string& net) {
  return {
      {"課　税　調整額　", "       0円", ""}, {"非課税　調整額　", "       0円", ""},
      {"支給金額　合計　", gross, ""},        {"健 康 保 険 額　", "       0円", ""},
      {"厚 生 年 金 額　", "       0円", ""}, {"雇 用 保 険 額　", "       0円", ""},
      {"源泉徴収　税額　", tax, ""},          {"差 引 支 給 額　", net, ""},
  };
}

Rows Concat(Rows first, const Rows& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const StatementRow* FindRow(const Rows& rows, const std::string& label) {
  for (const StatementRow& row : rows) {
    if (row.label == label) return &row;
  }
  return nullptr;
}

CardRecord FixedCard(std::int32_t salary) {
  CardRecord card;
  card.ku = kPayFixed;
  card.KihonG = salary;
  return card;
}

TEST(StatementRowsTest, FixedSalaryShowsBasePayAndCommonRowsWithoutHolidayColumn) {
  CardRecord card = FixedCard(200000);
  card.GenG = 4770;
  Rows expected = Concat({{"基　本　給　与　", " 200,000円", ""}},
                         PlainCommonRows(" 200,000円", "   4,770円", " 195,230円"));
  Rows rows = StatementRows(card);
  EXPECT_EQ(rows, expected);
  for (const StatementRow& row : rows) EXPECT_EQ(row.holiday, "") << row.label;
}

TEST(StatementRowsTest, AComputedCardShowsTheCarePartAndTheSupportOnItsOwnLine) {
  CardRecord card = FixedCard(300000);
  card.KenG = 17550;
  card.NenG = 27450;
  CardInsurance insurance;
  insurance.premium_month = {2026, 4};
  insurance.health_standard = 300000;
  insurance.pension_standard = 300000;
  insurance.care = true;
  insurance.care_part = 2430;
  insurance.support_part = 345;
  SetCardInsurance(card, insurance);
  const Rows rows = StatementRows(card);
  const Rows expected = {
      {"基　本　給　与　", " 300,000円", ""},     {"課　税　調整額　", "       0円", ""},
      {"非課税　調整額　", "       0円", ""},     {"支給金額　合計　", " 300,000円", ""},
      {"健 康 保 険 額　", "  17,205円", ""},     {"　うち介護保険　", "   2,430円", ""},
      {"子ども・子育て支援金", "     345円", ""}, {"厚 生 年 金 額　", "  27,450円", ""},
      {"雇 用 保 険 額　", "       0円", ""},     {"源泉徴収　税額　", "       0円", ""},
      {"差 引 支 給 額　", " 255,000円", ""},
  };
  EXPECT_EQ(rows, expected);

  // Before the 支援金 and without 介護: the one line, as a typed card shows it.
  insurance.care = false;
  insurance.care_part = 0;
  insurance.support_part = 0;
  card.KenG = 14775;
  SetCardInsurance(card, insurance);
  EXPECT_EQ(FindRow(StatementRows(card), "子ども・子育て支援金"), nullptr);
  EXPECT_EQ(FindRow(StatementRows(card), "　うち介護保険　"), nullptr);
  EXPECT_EQ(FindRow(StatementRows(card), "健 康 保 険 額　")->total, "  14,775円");

  // Parts a hand-changed KenG no longer holds are not shown.
  insurance.support_part = 345;
  SetCardInsurance(card, insurance);
  card.KenG = 100;
  EXPECT_EQ(FindRow(StatementRows(card), "子ども・子育て支援金"), nullptr);
  EXPECT_EQ(FindRow(StatementRows(card), "健 康 保 険 額　")->total, "     100円");
}

TEST(StatementRowsTest, DailyPayRowsInOrder) {
  CardRecord card;
  card.ku = kPayDaily;
  card.Nissu = 3;
  card.KyuNissu = 1;
  card.KihonG = 29000;
  card.KyuKihonG = 11000;
  card.HayadeFun = 30;
  card.ZangyoFun = 95;
  card.KyuHayadeFun = 0;
  card.KyuZangyoFun = 60;
  card.HayadeKai = 1;
  card.ZangyoKai = 2;
  card.KyuZangyoKai = 1;
  card.HayadeSaji = 10;
  card.ZangyoSaji = 5;
  card.KyuZangyoSaji = 5;
  card.ZanG = 2383;
  card.KyuZanG = 1467;
  card.ChisouFun = 20;
  card.ChisouG = 367;
  card.SajiNe = {"+朝礼", "-清掃", "+"};
  card.Saji = {10, 5, 3};
  Rows expected = Concat(
      {
          {"就　業　日　数　", "3日", "1日"},
          {"基　本　給　与　", "  29,000円", "  11,000円"},
          {"時間外勤務時間　", "  2時間 5分", "  1時間 0分"},
          {"　早　出　日数　", " 1日", " 0日"},
          {"　 朝礼", "10分/日", "始業差引"},
          {"　 ", "3分/日", "始業差引"},
          {"　残　業　日数　", " 2日", " 1日"},
          {"　 清掃", "5分/日", "終業差引"},
          {"正味時間外勤務　", "  1時間50分", "  0時間55分"},
          {"時 間 外 給 与　", "   2,383円", "   1,467円"},
          {"遅　刻・早　退　", "  0時間20分", "  0時間 0分"},
          {"遅刻早退差引分　", "     367円", "       0円"},
      },
      PlainCommonRows("  31,016円", "       0円", "  31,016円"));
  EXPECT_EQ(StatementRows(card), expected);
}

CardRecord HourlyCard() {
  CardRecord card;
  card.ku = kPayHourly;
  card.Nissu = 3;
  card.KyuNissu = 1;
  card.Ti = {"22:00", "48:00", "", "", ""};
  card.Kyu = {1000, 1250, 0, 0, 0};
  card.KKyu = {1200, 1500, 0, 0, 0};
  card.TujoFun = {960, 120, 0, 0, 0};
  card.KyuTujoFun = {480, 0, 0, 0, 0};
  card.TujoG = {16600, 2500, 0, 0, 0};
  card.KyuTujoG = {9600, 0, 0, 0, 0};
  card.KihonG = 19100;
  card.KyuKihonG = 9600;
  return card;
}

TEST(StatementRowsTest, HourlyPayRowsPerUsedBand) {
  CardRecord card = HourlyCard();
  card.SajiNe = {"-清掃", "+朝礼", ""};
  card.Saji = {5, 10, 0};
  Rows expected = Concat(
      {
          {"就　業　日　数　", " 3日", " 1日"},
          {"　 朝礼", "10分/日", "始業差引"},
          {"　 清掃", "5分/日", "終業差引"},
          {"就　業　時　間　", " 18時間 0分", "  8時間 0分"},
          {"22:00まで", "(   1,000円)", "(   1,200円)"},
          {"　時　間", " 16時間 0分", "  8時間 0分"},
          {"　給　与", "  16,600円", "   9,600円"},
          {"48:00まで", "(   1,250円)", "(   1,500円)"},
          {"　時　間", "  2時間 0分", "  0時間 0分"},
          {"　給　与", "   2,500円", "       0円"},
          {"時　給　合　計　", "  19,100円", "   9,600円"},
      },
      PlainCommonRows("  19,100円", "       0円", "  19,100円"));
  EXPECT_EQ(StatementRows(card), expected);
}

TEST(StatementRowsTest, HourlyPremiumRowsOnlyWhenTheCardComputesThem) {
  CardRecord card = HourlyCard();
  card.ZanWariFun = {60, 30, 0, 0, 0};
  card.KyuZanWariFun = {15, 0, 0, 0, 0};
  card.ZanWariG = {250, 156, 0, 0, 0};
  card.KyuZanWariG = {75, 0, 0, 0, 0};
  card.SinWariFun = {0, 120, 0, 0, 0};
  card.SinWariG = {0, 625, 0, 0, 0};

  Rows without = StatementRows(card);
  EXPECT_EQ(FindRow(without, "残　業　時　間　"), nullptr);
  EXPECT_EQ(FindRow(without, "深　夜　時　間　"), nullptr);

  card.ZanWariCHK = 1;
  card.SinWariCHK = 1;
  Rows rows = StatementRows(card);
  const StatementRow* total = FindRow(rows, "時　給　合　計　");
  ASSERT_NE(total, nullptr);
  std::size_t at = static_cast<std::size_t>(total - rows.data());
  ASSERT_GE(rows.size(), at + 5);
  EXPECT_EQ(rows[at + 1], (StatementRow{"残　業　時　間　", "  1時間30分", "  0時間15分"}));
  EXPECT_EQ(rows[at + 2], (StatementRow{"残　業　手　当　", "     406円", "      75円"}));
  EXPECT_EQ(rows[at + 3], (StatementRow{"深　夜　時　間　", "  2時間 0分", "  0時間 0分"}));
  EXPECT_EQ(rows[at + 4], (StatementRow{"深　夜　手　当　", "     625円", "       0円"}));
  EXPECT_EQ(rows[at + 5].label, "課　税　調整額　");
}

TEST(StatementRowsTest, BlankBandEndsGiveNoBandRows) {
  CardRecord card = HourlyCard();
  card.Ti = {"", "   ", "24:00", "", ""};
  Rows rows = StatementRows(card);
  EXPECT_NE(FindRow(rows, "24:00まで"), nullptr);
  EXPECT_EQ(FindRow(rows, "22:00まで"), nullptr);
  int band_rows = 0;
  for (const StatementRow& row : rows) band_rows += row.label == "　時　間" ? 1 : 0;
  EXPECT_EQ(band_rows, 1);
}

TEST(StatementRowsTest, DayCountsArePlainForDailyAndPaddedForHourly) {
  CardRecord daily;
  daily.ku = kPayDaily;
  daily.Nissu = 3;
  daily.KyuNissu = 1;
  CardRecord hourly = daily;
  hourly.ku = kPayHourly;
  EXPECT_EQ(StatementRows(daily).front(), (StatementRow{"就　業　日　数　", "3日", "1日"}));
  EXPECT_EQ(StatementRows(hourly).front(), (StatementRow{"就　業　日　数　", " 3日", " 1日"}));
  daily.Nissu = 23;
  EXPECT_EQ(StatementRows(daily).front().total, "23日");
}

TEST(StatementRowsTest, UnknownPayClassShowsNothing) {
  for (std::int16_t ku : {-1, 3, 100}) {
    CardRecord card = FixedCard(100000);
    card.ku = ku;
    EXPECT_TRUE(StatementRows(card).empty()) << ku;
  }
}

TEST(StatementRowsTest, DeductionRowsNeedTheirSignAndMinutes) {
  struct Case {
    std::string name;
    std::int16_t minutes;
    bool shown;
  };
  const Case cases[] = {
      {"+朝礼", 10, true}, {"+朝礼", 0, false},   {"朝礼", 10, false},
      {"", 10, false},     {" +朝礼", 10, false}, {"-清掃", 5, true},
  };
  for (const Case& c : cases) {
    CardRecord card;
    card.ku = kPayHourly;
    card.SajiNe[1] = c.name;
    card.Saji[1] = c.minutes;
    Rows rows = StatementRows(card);
    bool shown = false;
    for (const StatementRow& row : rows) shown = shown || row.total.ends_with("分/日");
    EXPECT_EQ(shown, c.shown) << c.name << " " << c.minutes;
  }
}

struct AllowanceRows {
  Rows rows;
  std::size_t Index(const std::string& label) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].label == label) return i;
    }
    return rows.size();
  }
  bool Has(const std::string& label) const { return Index(label) < rows.size(); }
};

TEST(StatementRowsTest, TaxableAllowancesListOnlyNamedNonZeroAmounts) {
  CardRecord card = FixedCard(150000);
  card.Tea = {"  役職手当 ", "皆勤手当", "", "通勤手当", "出張手当"};
  card.TeaG = {20000, 0, 3000, 0, 0};
  AllowanceRows result{StatementRows(card)};
  ASSERT_TRUE(result.Has("手当課税分"));
  std::size_t heading = result.Index("手当課税分");
  EXPECT_EQ(result.rows[heading], (StatementRow{"手当課税分", "", ""}));
  EXPECT_EQ(result.rows[heading + 1], (StatementRow{"　役職手当", "  20,000円", ""}));
  EXPECT_FALSE(result.Has("　皆勤手当"));                         // named, but 0
  EXPECT_EQ(result.rows[heading + 2].label, "課　税　調整額　");  // the unnamed 3,000 is not listed
  EXPECT_FALSE(result.Has("手当非課税分"));                       // both non-taxable amounts are 0
  EXPECT_FALSE(result.Has("　休日出勤手当　"));
  EXPECT_EQ(FindRow(result.rows, "支給金額　合計　")->total, " 173,000円");
}

TEST(StatementRowsTest, NonTaxableAllowancesListEveryNamedSlotOnceAnyIsPaid) {
  CardRecord card = FixedCard(150000);
  card.Tea = {"", "", "", "通勤手当", "出張手当"};
  card.TeaG = {0, 0, 0, 12000, 0};
  AllowanceRows result{StatementRows(card)};
  EXPECT_FALSE(result.Has("手当課税分"));
  std::size_t heading = result.Index("手当非課税分");
  ASSERT_LT(heading + 2, result.rows.size());
  EXPECT_EQ(result.rows[heading + 1], (StatementRow{"　通勤手当", "  12,000円", ""}));
  EXPECT_EQ(result.rows[heading + 2], (StatementRow{"　出張手当", "       0円", ""}));
}

TEST(StatementRowsTest, HolidayAllowanceCountsAsTaxableAndIsListedFirst) {
  CardRecord card;
  card.ku = kPayDaily;
  card.Nissu = 5;
  card.KyuNissu = 2;
  card.KyujituTea = 1500;
  card.KihonG = 50000;
  card.Tea[0] = "役職手当";
  card.TeaG[0] = 1000;
  AllowanceRows result{StatementRows(card)};
  std::size_t heading = result.Index("手当課税分");
  ASSERT_LT(heading + 2, result.rows.size());
  EXPECT_EQ(result.rows[heading + 1], (StatementRow{"　休日出勤手当　", "   3,000円", ""}));
  EXPECT_EQ(result.rows[heading + 2], (StatementRow{"　役職手当", "   1,000円", ""}));
  EXPECT_EQ(FindRow(result.rows, "支給金額　合計　")->total, "  54,000円");
}

TEST(StatementRowsTest, NoTaxableAllowancesAndNoHolidayAllowanceMeansNoHeading) {
  CardRecord card = FixedCard(150000);
  card.Tea[0] = "役職手当";
  card.KyujituTea = 1500;  // no holiday worked
  EXPECT_FALSE(AllowanceRows{StatementRows(card)}.Has("手当課税分"));
}

TEST(StatementRowsTest, DeductionsAreListedByNameAroundTheTax) {
  CardRecord card = FixedCard(300000);
  card.KenG = 14000;
  card.NenG = 25000;
  card.KoyoG = 1800;
  card.GenG = 6000;
  card.ChoKa = 5000;
  card.ChoHi = 2000;
  card.Kou = {"親睦会費", "", "食事代", " ", "財形貯蓄"};
  card.KouG = {1000, 700, 0, 0, 10000};
  Rows expected = {
      {"基　本　給　与　", " 300,000円", ""},
      {"課　税　調整額　", "   5,000円", ""},
      {"非課税　調整額　", "   2,000円", ""},
      {"支給金額　合計　", " 307,000円", ""},
      {"健 康 保 険 額　", "  14,000円", ""},
      {"厚 生 年 金 額　", "  25,000円", ""},
      {"雇 用 保 険 額　", "   1,800円", ""},
      {"財形貯蓄", "  10,000円", ""},
      {"源泉徴収　税額　", "   6,000円", ""},
      {"親睦会費", "   1,000円", ""},
      {"食事代", "       0円", ""},
      // 307,000 - (14,000 + 25,000 + 1,800 + 10,000) - (1,000 + 700) - 6,000; the unnamed
      // 700 is deducted though it has no row.
      {"差 引 支 給 額　", " 248,500円", ""},
  };
  EXPECT_EQ(StatementRows(card), expected);
}

TEST(StatementRowsTest, LargeAmountsFillTheColumnWithoutPadding) {
  CardRecord card = FixedCard(1234567);
  EXPECT_EQ(StatementRows(card).front().total, "1,234,567円");
}

TEST(StatementRowsTest, DamagedTotalsNeitherOverflowNorCrash) {
  CardRecord card;
  card.ku = kPayHourly;
  card.TujoFun.fill(INT32_MAX);
  card.TeaG.fill(INT32_MAX);
  card.KihonG = INT32_MAX;
  card.KyujituTea = INT32_MAX;
  card.KyuNissu = INT16_MAX;
  Rows rows = StatementRows(card);
  // Minutes beyond the int32 range are held at its end (five full band totals); the gross
  // total is the exact sum that every report prints: 2^31 - 1 times (1 + 5 + 32767).
  EXPECT_EQ(FindRow(rows, "就　業　時　間　")->total, "35791394時間 7分");
  EXPECT_EQ(FindRow(rows, "支給金額　合計　")->total, "70,379,481,563,131円");
}

TEST(StatementRowsTest, RowTextSeparatesTheCellsWithTabs) {
  EXPECT_EQ(StatementRowText({"就　業　日　数　", " 3日", " 1日"}), "就　業　日　数　\t 3日\t 1日");
  EXPECT_EQ(StatementRowText({"手当課税分", "", ""}), "手当課税分\t\t");
}

TEST(StatementRowsTest, FormatDaysPadsToTwoCharacters) {
  EXPECT_EQ(FormatDays(0), " 0日");
  EXPECT_EQ(FormatDays(9), " 9日");
  EXPECT_EQ(FormatDays(31), "31日");
  EXPECT_EQ(FormatDays(123), "123日");
}

}  // namespace
}  // namespace rokuvane
