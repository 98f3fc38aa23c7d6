#include "print/pay_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "print/pay_sheet_sums.h"
#include "print/recording_printer.h"
#include "store/card_insurance.h"
#include "support/card_builder.h"
#include "support/reference_dump.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;
using testing::MatchesReference;

constexpr double kStampEm = 9 * 25.4 / 72;  // a text line of the stamps and the block

// The printer as the monthly run leaves it before the first sheet.
RecordingPrinter RunPrinter() {
  RecordingPrinter printer;
  printer.SetDrawWidth(3);
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontName(kGothicFont);
  return printer;
}

PaySheetRun SheetRun(const RecordingPrinter& printer, int month_days) {
  return PaySheetRun{MeasurePage(printer.Caps()), month_days, 2024, "ロクベイン商店",
                     CalendarDate{2024, 7, 25}};
}

std::string PrintedDump(const CardRecord& card, int month_days) {
  RecordingPrinter printer = RunPrinter();
  PrintPaySheet(printer, SheetRun(printer, month_days), card);
  return printer.Dump();
}

std::vector<std::string> Texts(const RecordedPage& page) {
  std::vector<std::string> texts;
  for (const RecordedText& text : page.texts) texts.push_back(text.text);
  return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A fixed-wage card of June closing at the month end, with a few stamps and a holiday.
CardRecord FixedCard() {
  CardRecord card = CardBuilder()
                        .PayClass(0)
                        .Standard("09:00", "18:00")
                        .Day(0, 1, "08:55", "18:05")
                        .Stamps(0, 3, "09:00", "12:00", "13:00", "18:00")
                        .Holiday(1, 3)
                        .Build();
  card.Code = 12;
  card.Tuki = 6;
  card.Nama = "山田　花子";
  card.Sime = 31;
  card.Dan = 16;
  card.Nissu = 20;  // a fixed sheet prints no days
  card.KihonG = 200000;
  card.KenG = 9900;
  card.NenG = 18300;
  card.KoyoG = 600;
  card.GenG = 4770;
  return card;
}

// A daily card of May closing on the 20th (the period starts in 30-day April), with
// unconditional deductions at arrival and at leaving, and allowances and deductions that are
// listed or not by their names and amounts.
CardRecord DailyCard() {
  CardRecord card = CardBuilder()
                        .PayClass(1)
                        .Standard("08:30", "17:30")
                        .Deduction(0, "+朝礼", 10)
                        .Deduction(1, "-清掃", 15)
                        .Deduction(2, "+休憩", 0)
                        .Day(0, 1, "08:30", "17:30")
                        .Holiday(0, 2)
                        .Day(0, 2, "08:00", "12:00")
                        // Row 11 would be 31 April: its stamps never show.
                        .Day(0, 11, "09:00", "17:00")
                        .Stamps(1, 15, "08:25", "11:30", "12:30", "19:45")
                        .Build();
  card.Code = 3;
  card.Tuki = 5;
  card.Nama = "佐藤　一郎";
  card.Sime = 20;
  card.Dan = 16;
  card.Nissu = 18;
  card.KyuNissu = 2;
  card.HayadeFun = 120;
  card.ZangyoFun = 300;
  card.KyuHayadeFun = 30;
  card.KyuZangyoFun = 60;
  card.HayadeKai = 4;
  card.KyuHayadeKai = 1;
  card.ZangyoKai = 10;
  card.KyuZangyoKai = 2;
  card.HayadeSaji = 40;
  card.ZangyoSaji = 150;
  card.KyuHayadeSaji = 10;
  card.KyuZangyoSaji = 30;
  card.ChisouFun = 25;
  card.KihonG = 180000;
  card.KyuKihonG = 20000;
  card.ZanG = 12500;
  card.KyuZanG = 2500;
  card.ChisouG = 1000;
  card.Tea[0] = "通勤手当";  // named, 0: not listed
  card.Tea[3] = "交通費";
  card.TeaG[3] = 8000;
  card.TeaG[4] = 500;      // no name: counted, not listed
  card.Kou[4] = "組合費";  // named, 0: listed
  card.Kou[0] = "親睦会費";
  card.KouG[0] = 1000;
  card.KouG[1] = 500;  // no name: counted, not listed
  card.Kou[2] = "旅行積立";
  card.KenG = 9000;
  card.NenG = 16000;
  card.KoyoG = 700;
  card.GenG = 3000;
  card.ChoKa = 2000;
  card.ChoHi = 1500;
  return card;
}

// An hourly card of March closing at the month end with 15 first-half rows: both premiums,
// holidays with a holiday allowance, and a blank band end between two bands in use.
CardRecord HourlyCard() {
  CardRecord card = CardBuilder()
                        .PayClass(2)
                        .Standard("09:00", "18:00")
                        .Bands({"17:00", "", "22:00"})
                        .Overtime(0, 480, 0)
                        .LateNight(1320, 1740)
                        .Deduction(0, "+着替", 5)
                        .Deduction(1, "-片付", 10)
                        .Holiday(0, 3)
                        .Day(0, 3, "09:00", "18:00")
                        .Holiday(1, 2)
                        .Day(1, 2, "17:00", "25:30")
                        .Build();
  card.Code = 7;
  card.Tuki = 3;
  card.Nama = "鈴木　次郎";
  card.Sime = 31;
  card.Dan = 15;
  card.Kyu = {1000, 1100, 1250, 0, 0};
  card.KKyu = {1200, 1300, 1500, 0, 0};
  card.TujoFun = {6000, 0, 900, 0, 0};
  card.KyuTujoFun = {480, 0, 60, 0, 0};
  card.TujoG = {100000, 0, 18750, 0, 0};
  card.KyuTujoG = {9600, 0, 1500, 0, 0};
  card.ZanWariFun = {300, 0, 60, 0, 0};
  card.ZanWariG = {1250, 0, 312, 0, 0};
  card.KyuZanWariFun = {30, 0, 0, 0, 0};
  card.KyuZanWariG = {150, 0, 0, 0, 0};
  card.SinWariFun = {0, 0, 120, 0, 0};
  card.SinWariG = {0, 0, 625, 0, 0};
  card.KyuSinWariFun = {0, 0, 30, 0, 0};
  card.KyuSinWariG = {0, 0, 187, 0, 0};
  card.KihonG = 118750;
  card.KyuKihonG = 11100;
  card.ZanG = 2187;
  card.Nissu = 16;
  card.KyuNissu = 2;
  card.KyujituTea = 1000;
  card.Tea[0] = "皆勤手当";
  card.TeaG[0] = 5000;
  card.Tea[1] = "資格手当";  // named, 0: not listed
  card.Tea[3] = "通勤手当";
  card.TeaG[3] = 6000;
  card.Tea[4] = "住宅手当";  // named, 0: not listed
  card.Kou[0] = "社宅費";
  card.KouG[0] = 15000;
  card.KenG = 5000;
  card.KoyoG = 400;
  card.GenG = 1200;
  return card;
}

TEST(PaySheetSums, AddUpAllowancesInsuranceAndPay) {
  PaySheetSums s = SumPaySheet(HourlyCard());
  EXPECT_EQ(s.pay.HolidayAllowance, 2000);
  EXPECT_EQ(s.pay.TaxableAllowances, 7000);
  EXPECT_EQ(s.pay.NonTaxableAllowances, 6000);
  EXPECT_EQ(s.pay.PreTaxDeductions, 5400);
  EXPECT_EQ(s.pay.AfterTaxDeductions, 15000);
  EXPECT_EQ(s.pay.TaxableAmount, 118750 + 2187 + 7000 - 5400);
  EXPECT_EQ(s.pay.TotalPay, 122537 + 5400 + 6000);
  EXPECT_EQ(s.pay.NetPay, 133937 - 5400 - 15000 - 1200);
  EXPECT_EQ(s.worked_minutes, 6900);
  EXPECT_EQ(s.holiday_worked_minutes, 540);
  EXPECT_EQ(s.overtime_minutes, 360);
  EXPECT_EQ(s.overtime_pay, 1562);
  EXPECT_EQ(s.holiday_overtime_pay, 150);
  EXPECT_EQ(s.late_night_minutes, 120);
  EXPECT_EQ(s.holiday_late_night_pay, 187);

  PaySheetSums daily = SumPaySheet(DailyCard());
  EXPECT_EQ(daily.pay.TaxableAmount, 180000 + 12500 - 1000 + 2000 - 25700);
  EXPECT_EQ(daily.pay.TotalPay, 167800 + 25700 + 8500 + 1500);
  EXPECT_EQ(daily.pay.NetPay, 203500 - 25700 - 1500 - 3000);
}

TEST(PaySheetSums, DoNotOverflowOnTheLargestAmounts) {
  CardRecord card;
  card.KihonG = 2147483647;
  card.ZanG = 2147483647;
  card.KyujituTea = 2147483647;
  card.KyuNissu = 31;
  PaySheetSums s = SumPaySheet(card);
  EXPECT_EQ(s.pay.HolidayAllowance, 2147483647LL * 31);
  EXPECT_EQ(s.pay.NetPay, 2147483647LL * 2 + 2147483647LL * 31);
}

struct MonthDaysCase {
  int sime, month, year, days;
};

TEST(SheetMonthDays, CountsTheMonthThePeriodStartsIn) {
  const MonthDaysCase cases[] = {
      {31, 6, 2024, 30},                                        // month end: the cards' own month
      {31, 2, 2024, 29}, {31, 2, 2023, 28}, {20, 5, 2024, 30},  // otherwise the month before
      {20, 3, 2024, 29}, {25, 3, 2100, 28},                     // 2100 is no leap year
      {10, 1, 2024, 31},  // January: December of the year before
      {0, 4, 2024, 30},   // a closing day the card window reads as the month end
      {20, 13, 2024, 0},  // no month: every row stays empty
  };
  for (const MonthDaysCase& c : cases) {
    EXPECT_EQ(SheetMonthDays(c.sime, c.month, c.year), c.days)
        << "closing day " << c.sime << ", month " << c.month << "/" << c.year;
  }
}

// The day numbers of the upper copy's stamp column under `heading`, row by row; 0 for a row
// printed empty.
std::vector<int> ColumnDays(const RecordedPage& page, const std::string& heading) {
  const auto head = std::find_if(page.texts.begin(), page.texts.end(),
                                 [&](const RecordedText& t) { return t.text == heading; });
  if (head == page.texts.end()) return {};
  std::vector<int> days(17, -1);
  for (const RecordedText& t : page.texts) {
    if (t.x != head->x || t.y <= head->y || t.y > head->y + 16.5 * kStampEm) continue;
    int row = static_cast<int>(std::lround((t.y - head->y) / kStampEm));
    days.at(row) = std::stoi(t.text.substr(0, 2));
  }
  return days;
}

struct PeriodCase {
  const char* name;
  int sime, dan, month_days;
  std::vector<int> first, second;  // 0 = empty row
};

std::vector<int> Range(int from, int to) {
  std::vector<int> days;
  for (int d = from; d <= to; ++d) days.push_back(d);
  return days;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PaySheet, NumbersTheStampRowsFromTheDayAfterTheClosingDay) {
  const PeriodCase cases[] = {
      {"month end, 30 days", 31, 16, 30, Range(1, 16), Join(Range(17, 30), {0})},
      {"20th after a 30-day month", 20, 16, 30, Join(Join(Range(21, 30), {0}), Range(1, 5)),
       Range(6, 20)},
      {"20th, 15 rows, 31 days", 20, 15, 31, Join(Range(21, 31), Range(1, 4)), Range(5, 20)},
      {"25th after February", 25, 16, 28, Join(Join(Range(26, 28), {0, 0, 0}), Range(1, 10)),
       Range(11, 25)},
      // A damaged closing day and row count read as the card window reads them.
      {"damaged", 0, 40, 31, Range(1, 16), Range(17, 31)},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.name);
    CardRecord card = FixedCard();
    card.Sime = static_cast<std::int16_t>(c.sime);
    card.Dan = static_cast<std::int16_t>(c.dan);
    // Stamps in every row, so that a row shows its day whenever it has one.
    for (int h = 0; h < kCardTables; ++h) {
      for (int r = 1; r < kCardRows; ++r) card.Dakoku[h][r][kArrivalColumn] = "09:00";
    }
    RecordingPrinter printer = RunPrinter();
    PrintPaySheet(printer, SheetRun(printer, c.month_days), card);
    const RecordedPage page = printer.Pages().at(0);

    std::vector<int> first = ColumnDays(page, "日 　 出 勤  外 出  再 入  退 出");
    std::vector<int> second = ColumnDays(page, "日　  出 勤  外 出  再 入  退 出");
    // Rows beyond the column's length print nothing at all (-1); empty rows inside it neither,
    // so both read as "no day" here and the lengths come from the expectation.
    auto shown = [](const std::vector<int>& days, std::size_t rows) {
      std::vector<int> result;
      for (std::size_t r = 1; r <= rows; ++r) result.push_back(std::max(days.at(r), 0));
      return result;
    };
    EXPECT_EQ(shown(first, c.first.size()), c.first);
    EXPECT_EQ(shown(second, c.second.size()), c.second);
    // Nothing is printed below either column.
    for (std::size_t r = c.first.size() + 1; r < first.size(); ++r) EXPECT_EQ(first[r], -1);
    for (std::size_t r = c.second.size() + 1; r < second.size(); ++r) EXPECT_EQ(second[r], -1);
  }
}

TEST(PaySheet, PrintsBothCopiesAndADottedCutLineThenANewPage) {
  RecordingPrinter printer = RunPrinter();
  const PaySheetRun run = SheetRun(printer, 30);
  ASSERT_EQ(run.page.PageH, 297);
  ASSERT_EQ(run.page.OffY, 4);
  PrintPaySheet(printer, run, FixedCard());

  std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  std::vector<double> title_ys;
  for (const RecordedText& t : pages[0].texts) {
    if (t.text == "<<給与計算表>>") title_ys.push_back(t.y);
  }
  const double two_lines = 2 * 12 * 25.4 / 72;
  ASSERT_EQ(title_ys.size(), 2u);
  EXPECT_DOUBLE_EQ(title_ys[0], two_lines);
  EXPECT_DOUBLE_EQ(title_ys[1], 148.5 + two_lines);

  const RecordedLine& cut = pages[0].lines.back();
  EXPECT_EQ(cut.x1, 0);
  EXPECT_EQ(cut.x2, 210);
  EXPECT_EQ(cut.y1, 144.5);  // half the page less the printable area's offset
  EXPECT_EQ(cut.y2, 144.5);
  EXPECT_EQ(cut.width, 1);
  EXPECT_EQ(cut.style, DrawStyle::kDot);
  // Width and style are the run's again, and the next sheet starts on a page of its own.
  EXPECT_EQ(printer.DrawWidth(), 3);
  EXPECT_EQ(printer.LineStyle(), DrawStyle::kSolid);
  EXPECT_EQ(printer.CurrentY(), 0);
  PrintPaySheet(printer, run, DailyCard());
  EXPECT_EQ(printer.Pages().size(), 2u);
}

TEST(PaySheet, EightDigitAmountsAndALongNameKeepTheLayout) {
  CardRecord card = FixedCard();
  card.Nama = "長谷川木之本左右衛門太郎兵衛助";  // 15 full-width characters
  RecordingPrinter small = RunPrinter();
  PrintPaySheet(small, SheetRun(small, 30), card);
  card.KihonG = 12345678;  // gross and net pay of 8 digits
  RecordingPrinter large = RunPrinter();
  PrintPaySheet(large, SheetRun(large, 30), card);

  // Every item stands where it stood with small amounts: nothing is pushed along its line.
  const RecordedPage small_page = small.Pages().at(0);
  const RecordedPage large_page = large.Pages().at(0);
  ASSERT_EQ(small_page.texts.size(), large_page.texts.size());
  for (std::size_t i = 0; i < small_page.texts.size(); ++i) {
    const RecordedText& a = small_page.texts[i];
    const RecordedText& b = large_page.texts[i];
    EXPECT_DOUBLE_EQ(a.x + small.TextWidth(a.text), b.x + large.TextWidth(b.text)) << b.text;
    EXPECT_EQ(b.size, a.size) << b.text;
  }
  EXPECT_TRUE(Contains(Texts(large_page), "12,345,678円"));

  // The longest name the card holds ends well before the block of amounts beside it.
  const double block_x = 10 + 2 * (32 * kStampEm / 2 + 10);
  int names = 0;
  for (const RecordedText& text : large_page.texts) {
    if (text.text != card.Nama.text) continue;
    ++names;
    large.SetFontSize(text.size);
    EXPECT_LT(text.x + large.TextWidth(text.text + " 様"), block_x);
  }
  EXPECT_EQ(names, 2);
}

TEST(PaySheet, BothCopiesNameThePayDateAndTheEmployeeCode) {
  RecordingPrinter printer = RunPrinter();
  PrintPaySheet(printer, SheetRun(printer, 30), FixedCard());
  const std::vector<std::string> texts = Texts(printer.Pages().at(0));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "　　支給日："), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "2024/07/25"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "　　従業員コード："), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "12"), 2);
}

TEST(PaySheet, UnderlinesGrossAndNetPayFromTheirEndBackToTheLineStart) {
  RecordingPrinter printer = RunPrinter();
  PrintPaySheet(printer, SheetRun(printer, 30), FixedCard());
  const RecordedPage page = printer.Pages().at(0);
  const double block_x = 10 + 2 * (32 * kStampEm / 2 + 10);
  const double amount_end = block_x + 28 * kStampEm / 2;  // label 16 columns, amount 12

  std::vector<RecordedLine> underlines;
  for (const RecordedLine& l : page.lines) {
    if (l.style == DrawStyle::kSolid) underlines.push_back(l);
  }
  ASSERT_EQ(underlines.size(), 4u);  // two a copy
  for (const RecordedLine& l : underlines) {
    EXPECT_DOUBLE_EQ(l.x1, amount_end);
    EXPECT_DOUBLE_EQ(l.x2, block_x);
    EXPECT_EQ(l.y1, l.y2);
    EXPECT_EQ(l.width, 3);
  }
  // Each lies one text line below its amount; the gross pay's is followed by 1 mm of space.
  auto y_of = [&](const std::string& label) {
    for (const RecordedText& t : page.texts) {
      if (t.text == label) return t.y;
    }
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(underlines[0].y1, y_of("支給金額　合計　") + kStampEm);
  EXPECT_DOUBLE_EQ(y_of("健 康 保 険 額　"), underlines[0].y1 + 1);
  EXPECT_DOUBLE_EQ(underlines[1].y1, y_of("差 引 支 給 額　") + kStampEm);
}

TEST(PaySheet, FixedSheetHasNoDaysHoursOrHolidayParts) {
  RecordingPrinter printer = RunPrinter();
  PrintPaySheet(printer, SheetRun(printer, 30), FixedCard());
  std::vector<std::string> texts = Texts(printer.Pages().at(0));
  EXPECT_FALSE(Contains(texts, "("));
  EXPECT_FALSE(Contains(texts, "日("));
  EXPECT_FALSE(Contains(texts, "就　業　日　数　"));
  EXPECT_FALSE(Contains(texts, "手当課税分"));
  EXPECT_FALSE(Contains(texts, "手当非課税分"));
  EXPECT_TRUE(Contains(texts, "基　本　給　与　"));
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/pay_sheet_fixed.txt"));
}

TEST(PaySheet, DailySheetListsNamedDeductionsAndOnlyAllowancesWithAnAmount) {
  RecordingPrinter printer = RunPrinter();
  PrintPaySheet(printer, SheetRun(printer, 30), DailyCard());
  std::vector<std::string> texts = Texts(printer.Pages().at(0));
  // No taxable allowance and no holiday allowance: no taxable heading.
  EXPECT_FALSE(Contains(texts, "手当課税分"));
  EXPECT_FALSE(Contains(texts, "　通勤手当"));
  EXPECT_TRUE(Contains(texts, "手当非課税分"));
  EXPECT_TRUE(Contains(texts, "　交通費"));
  EXPECT_TRUE(Contains(texts, "組合費"));
  EXPECT_TRUE(Contains(texts, "旅行積立"));
  // The unconditional deduction of 0 minutes is left out.
  EXPECT_FALSE(Contains(texts, "+休憩"));
  EXPECT_TRUE(Contains(texts, "+朝礼"));
  EXPECT_TRUE(Contains(texts, "-清掃"));
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/pay_sheet_daily.txt"));
}

// A card computed from the 標準報酬月額: 健康保険 with its 介護 part named, the 支援金 on a
// line of its own, and the lines adding up to KenG.
TEST(PaySheet, AComputedCardShowsHealthWithCareTheSupportAndThePension) {
  CardRecord card = FixedCard();
  card.KihonG = 300000;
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
  RecordingPrinter printer = RunPrinter();
  PrintPaySheet(printer, SheetRun(printer, 30), card);
  const std::vector<RecordedPage> pages = printer.Pages();
  const RecordedPage& page = pages.at(0);
  std::vector<std::string> texts = Texts(page);
  EXPECT_TRUE(Contains(texts, "17,205円"));  // 17,550 less the 345 of 支援金
  EXPECT_TRUE(Contains(texts, "　うち介護保険　"));
  EXPECT_TRUE(Contains(texts, "2,430円"));
  EXPECT_TRUE(Contains(texts, "子ども・子育て支援金"));
  EXPECT_TRUE(Contains(texts, "345円"));
  EXPECT_TRUE(Contains(texts, "27,450円"));
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/pay_sheet_insurance.txt"));

  // A card with typed amounts prints KenG as it stands, without the parts.
  RecordingPrinter typed_printer = RunPrinter();
  PrintPaySheet(typed_printer, SheetRun(typed_printer, 30), FixedCard());
  std::vector<std::string> typed = Texts(typed_printer.Pages().at(0));
  EXPECT_TRUE(Contains(typed, "9,900円"));
  EXPECT_FALSE(Contains(typed, "子ども・子育て支援金"));
  EXPECT_FALSE(Contains(typed, "　うち介護保険　"));
}

TEST(PaySheet, HourlySheetShowsPremiumsAndTheBandsInUse) {
  EXPECT_TRUE(MatchesReference(PrintedDump(HourlyCard(), 31), "print/pay_sheet_hourly.txt"));
}

TEST(PaySheet, HourlySheetWithoutPremiumsShowsNoOvertimeOrLateNightLines) {
  CardRecord card = HourlyCard();
  card.ZanWariCHK = 0;
  card.SinWariCHK = 0;
  RecordingPrinter printer = RunPrinter();
  PrintPaySheet(printer, SheetRun(printer, 31), card);
  std::vector<std::string> texts = Texts(printer.Pages().at(0));
  EXPECT_TRUE(Contains(texts, "時　間　給　与　"));
  for (const char* label :
       {"残　業　時　間　", "残　業　手　当　", "深　夜　時　間　", "深　夜　手　当　"}) {
    EXPECT_FALSE(Contains(texts, label)) << label;
  }
}

TEST(PaySheet, ADamagedCardPrintsWithinItsTables) {
  CardRecord card = HourlyCard();
  card.ku = 7;  // no class: only the amounts
  card.Dan = -3;
  card.Sime = 99;
  card.HayadeFun = 2147483647;
  card.ZangyoFun = 2147483647;
  card.KihonG = -2147483647 - 1;
  RecordingPrinter printer = RunPrinter();
  PrintPaySheet(printer, SheetRun(printer, 31), card);
  std::vector<std::string> texts = Texts(printer.Pages().at(0));
  EXPECT_FALSE(Contains(texts, "定　時　時　間 "));
  EXPECT_TRUE(Contains(texts, "差 引 支 給 額　"));
  EXPECT_FALSE(Contains(texts, "＊　時　給　明　細　＊　( )は、内 休日分"));
}

}  // namespace
}  // namespace rokuvane
