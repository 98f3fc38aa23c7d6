#include "print/legal_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ledger_fixture.h"
#include "payroll/amounts.h"
#include "payroll/times.h"
#include "print/ledger_columns.h"
#include "print/recording_printer.h"
#include "store/card_insurance.h"
#include "store/employee_file.h"
#include "store/pay_class.h"
#include "support/card_builder.h"
#include "support/reference_dump.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;
using testing::MatchesReference;

CompanyRecord LedgerCompany() {
  CompanyRecord company;
  company.Sya = "山田商店  ";
  company.Tea = {"皆勤手当", "役職手当", "", "通勤手当", ""};
  company.Kou = {"組合費", "", "旅行積立", "", "介護保険"};
  return company;
}

// An hourly card of January closing on the 20th (the period starts in December of the year
// before) with its premiums computed, a holiday worked and every kind of pay item.
CardRecord HourlyCard(std::int16_t code, std::int16_t month, const char* name,
                      std::int16_t jyu_rec) {
  CardRecord card = CardBuilder().PayClass(kPayHourly).Bands({"24:00"}).Build();
  card.Code = code;
  card.Tuki = month;
  card.Nama = name;
  card.JyuRec = jyu_rec;
  card.Sime = 20;
  card.Dan = 16;
  card.Nissu = 18;
  card.KyuNissu = 1;
  card.TujoFun = {8100, 0, 0, 0, 0};
  card.KyuTujoFun = {480, 0, 0, 0, 0};
  card.ZanWariCHK = 1;
  card.ZanWariFun = {300, 0, 0, 0, 0};
  card.SinWariCHK = 1;
  card.SinWariFun = {90, 0, 0, 0, 0};
  card.KihonG = 135000 + code;
  card.ZanG = 1875;
  card.ChisouG = 300;
  card.KyujituTea = 1000;
  card.Tea[0] = "皆勤手当";
  card.TeaG[0] = 5000;
  card.Tea[3] = "通勤手当";
  card.TeaG[3] = 6000;
  card.TeaG[4] = 700;  // no name on the card, but paid
  card.ChoKa = 100;
  card.ChoHi = 200;
  card.KenG = 7000;
  card.NenG = 12000;
  card.KoyoG = 800;
  card.GenG = 2100;
  card.Kou[0] = "組合費";
  card.KouG[0] = 1000;
  card.Kou[4] = "介護保険";
  card.KouG[4] = 1200;
  return card;
}

// A fixed wage: no hours in the card, two days stamped in February (a leap month) closing at the
// month end.
CardRecord FixedCard(std::int16_t code, std::int16_t jyu_rec) {
  CardRecord card = CardBuilder()
                        .PayClass(kPayFixed)
                        .Bands({"48:00"})
                        .Day(0, 1, "09:00", "18:00")
                        .Day(0, 2, "09:00", "17:00")
                        .Build();
  card.Code = code;
  card.Tuki = 2;
  card.Nama = "山田 太郎";
  card.JyuRec = jyu_rec;
  card.Sime = 31;
  card.Dan = 16;
  card.KihonG = 230000;
  card.KenG = 11500;
  card.NenG = 21000;
  return card;
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

const RecordedText* Find(const RecordedPage& page, std::string_view text) {
  for (const RecordedText& item : page.texts) {
    if (item.text == text) return &item;
  }
  return nullptr;
}

class LegalLedger : public testing::LedgerFixture {
 protected:
  LegalLedger() {
    RecordFile employees = OpenEmployeeFile(employee_file_);
    // Record 1: a woman of code 3; record 2: code 7, a man; record 3: code 9, sex unknown.
    const std::pair<std::int16_t, std::int16_t> records[] = {{3, 1}, {7, 0}, {9, 5}};
    for (std::size_t i = 0; i < std::size(records); ++i) {
      EmployeeRecord employee;
      employee.Code = records[i].first;
      employee.Sei = records[i].second;
      WriteEmployee(employees, static_cast<std::int64_t>(i + 1), employee);
    }
  }

  // The text starting in column n on the line of `row`; "" when there is none.
  static std::string InColumn(const RecordedPage& page, int column, const RecordedText& row) {
    const LedgerColumns columns = Columns(kLegalLedgerLayout);
    for (const RecordedText& text : page.texts) {
      if (Near(text.y, row.y) || std::abs(text.y - row.y) < 0.5) {
        if (text.x >= columns.X(column) - 1e-6 && text.x < columns.X(column + 1) - 1e-6) {
          return text.text;
        }
      }
    }
    return "";
  }

  std::filesystem::path employee_file_ = dir_ / kEmployeeFileName;
  LedgerRun run_{"2026", LedgerCompany(), 0, 2026, employee_file_};
};

TEST_F(LegalLedger, MonthLedgerHasEveryItemOfTheLawAndEveryColumnTotalled) {
  Add(HourlyCard(7, 1, "田中 次郎", 2));
  Add(HourlyCard(3, 1, "鈴木 花子", 2));  // JyuRec names another employee: found by code
  Add(HourlyCard(9, 1, "佐藤 三郎", 3));
  Add(HourlyCard(3, 2, "鈴木 花子", 1));  // another month

  PrintLegalLedger(printer_, run_, files_, 1);

  EXPECT_TRUE(MatchesReference(printer_.Dump(), "print/legal_ledger_month.txt"));
  const std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const RecordedPage& page = pages[0];
  EXPECT_EQ(page.orientation, Orientation::kLandscape);
  ASSERT_NE(Find(page, "＜　給与台帳（法定項目）　＞  "), nullptr);
  for (const char* heading : {"性別", "賃金計算期間", "労働日数", "労働時間数", "時間外労働",
                              "休日労働時間", "深夜労働時間", "基本給", "差引支給額"}) {
    EXPECT_NE(Find(page, heading), nullptr) << heading;
  }

  // In code order, each with the sex of the master (unknown blank) and the pay period.
  const RecordedText* suzuki = Find(page, "鈴木 花子");
  const RecordedText* tanaka = Find(page, "田中 次郎");
  const RecordedText* sato = Find(page, "佐藤 三郎");
  ASSERT_TRUE(suzuki && tanaka && sato);
  EXPECT_LT(suzuki->y, tanaka->y);
  EXPECT_LT(tanaka->y, sato->y);
  const double line = 9.0 * 25.4 / 72;
  auto below = [&](const RecordedText& row, int lines) {
    RecordedText at = row;
    at.y += lines * line;
    return at;
  };
  EXPECT_EQ(InColumn(page, 0, below(*suzuki, 1)), "女");
  EXPECT_EQ(InColumn(page, 0, below(*tanaka, 1)), "男");
  EXPECT_EQ(InColumn(page, 0, below(*sato, 1)), "");
  EXPECT_EQ(InColumn(page, 0, below(*suzuki, 2)), "2025/12/21～2026/01/20");

  // Days, hours and the premiums' hours.
  EXPECT_EQ(InColumn(page, 1, *suzuki), "18日");
  EXPECT_EQ(InColumn(page, 1, below(*suzuki, 1)), "1日");
  EXPECT_EQ(InColumn(page, 1, below(*suzuki, 2)), FormatDuration(8100));
  EXPECT_EQ(InColumn(page, 2, *suzuki), FormatDuration(300));
  EXPECT_EQ(InColumn(page, 2, below(*suzuki, 1)), FormatDuration(480));
  EXPECT_EQ(InColumn(page, 2, below(*suzuki, 2)), FormatDuration(90));
  // An allowance without a name on the card still shows its amount.
  EXPECT_EQ(InColumn(page, 6, below(*suzuki, 1)), FormatAmount10(700));
  // What was deducted in all: gross less net pay.
  EXPECT_EQ(InColumn(page, 11, below(*suzuki, 1)),
            FormatAmount10(7000 + 12000 + 800 + 2100 + 1000 + 1200));

  // Every column of every line is totalled.
  const RecordedText* totals = Find(page, "合　計");
  ASSERT_NE(totals, nullptr);
  EXPECT_EQ(InColumn(page, 1, *totals), "54日");
  EXPECT_EQ(InColumn(page, 1, below(*totals, 1)), "3日");
  EXPECT_EQ(InColumn(page, 1, below(*totals, 2)), FormatDuration(3 * 8100));
  EXPECT_EQ(InColumn(page, 2, *totals), FormatDuration(900));
  EXPECT_EQ(InColumn(page, 2, below(*totals, 2)), FormatDuration(270));
  EXPECT_EQ(InColumn(page, 3, *totals), FormatAmount10(3 * 135000 + 3 + 7 + 9));
  EXPECT_EQ(InColumn(page, 3, below(*totals, 2)), FormatAmount10(900));
  EXPECT_EQ(InColumn(page, 4, *totals), FormatAmount10(3000));
  EXPECT_EQ(InColumn(page, 5, *totals), FormatAmount10(15000));
  EXPECT_EQ(InColumn(page, 6, below(*totals, 1)), FormatAmount10(2100));
  EXPECT_EQ(InColumn(page, 9, below(*totals, 1)), FormatAmount10(3600));
  // No card has deduction 1 or 3: no total either.
  EXPECT_EQ(InColumn(page, 10, below(*totals, 1)), "");
  EXPECT_EQ(InColumn(page, 11, *totals), "");
  // The ledger leaves a new portrait page behind it.
  EXPECT_EQ(printer_.PageOrientation(), Orientation::kPortrait);
}

TEST_F(LegalLedger, AComputedCardShowsTheSupportBesideTheHealthInsurance) {
  CardRecord computed = HourlyCard(7, 5, "田中 次郎", 2);
  computed.KenG = 15120;
  CardInsurance insurance;
  insurance.premium_month = {2026, 4};
  insurance.health_standard = 300000;
  insurance.support_part = 345;
  SetCardInsurance(computed, insurance);
  Add(computed);
  Add(HourlyCard(3, 5, "鈴木 花子", 2));  // typed: no 支援金
  PrintLegalLedger(printer_, run_, files_, 5);
  const std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_FALSE(pages.empty());
  std::vector<std::string> texts;
  for (const RecordedText& text : pages[0].texts) {
    const std::size_t start = text.text.find_first_not_of(' ');
    texts.push_back(start == std::string::npos ? "" : text.text.substr(start));
  }
  const auto count = [&texts](const std::string& text) {
    return std::count(texts.begin(), texts.end(), text);
  };
  EXPECT_EQ(count("支援金"), 1);
  EXPECT_EQ(count("14,775"), 1);  // 健康保険 less the 支援金
  EXPECT_EQ(count("345"), 2);     // the card's and the total
}

TEST_F(LegalLedger, PersonalLedgerCountsAFixedWagesDaysAndHoursFromItsDayLines) {
  Add(FixedCard(7, 2));
  CardRecord march = FixedCard(7, 2);
  march.Tuki = 3;
  Add(march);

  PrintLegalPersonalLedger(printer_, run_, files_, 7);

  EXPECT_TRUE(MatchesReference(printer_.Dump(), "print/legal_ledger_personal.txt"));
  const std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const RecordedPage& page = pages[0];
  EXPECT_NE(Find(page, "(7) 山田 太郎"), nullptr);
  EXPECT_EQ(Find(page, "   Page."), nullptr);
  const RecordedText* february = Find(page, " 2 月分");
  ASSERT_NE(february, nullptr);
  const double line = 9.0 * 25.4 / 72;
  RecordedText period = *february;
  period.y += 2 * line;
  EXPECT_EQ(InColumn(page, 0, period), "2026/02/01～2026/02/28");
  EXPECT_EQ(InColumn(page, 1, *february), "2日");
  EXPECT_EQ(InColumn(page, 1, period), FormatDuration(17 * 60));
  // A fixed wage counts no overtime or late night: nothing stands there.
  EXPECT_EQ(InColumn(page, 2, *february), "");
  const RecordedText* totals = Find(page, "合　計");
  ASSERT_NE(totals, nullptr);
  EXPECT_EQ(InColumn(page, 1, *totals), "4日");
  EXPECT_EQ(InColumn(page, 2, *totals), "");
}

TEST_F(LegalLedger, BlocksAndTotalsGoOnNewPagesInsideTheFrame) {
  for (std::int16_t code = 1; code <= 40; ++code) {
    CardRecord card = HourlyCard(code, 1, "社員", 0);
    card.KihonG = 300000;
    Add(card);
  }

  PrintLegalLedger(printer_, run_, files_, 1);

  const std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_GE(pages.size(), 3u);
  const LedgerColumns columns = Columns(kLegalLedgerLayout);
  int blocks = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const RecordedPage& page = pages[p];
    EXPECT_NE(Find(page, "賃金計算期間"), nullptr);  // every page repeats the headings
    for (const RecordedText& text : page.texts) {
      if (text.text == "社員") ++blocks;
      if (text.y < kTableTop) continue;
      // Every text ends inside its column and above the page's bottom rule.
      int column = 0;
      while (column + 1 < columns.Count() && columns.X(column + 1) <= text.x + 1e-9) ++column;
      printer_.SetFontSize(text.size);
      EXPECT_LE(text.x + printer_.TextWidth(text.text), columns.RuleX(column + 1) + 1e-9)
          << text.text;
      EXPECT_LT(text.y, 200) << text.text;
    }
  }
  EXPECT_EQ(blocks, 40);
  ASSERT_NE(Find(pages.back(), "合　計"), nullptr);
  // 40 months' net pay: eight digits at the table's size.
  const RecordedText* totals = Find(pages.back(), "合　計");
  RecordedText net = *totals;
  net.y += 2 * 9.0 * 25.4 / 72;
  const std::string net_total = InColumn(pages.back(), 11, net);
  EXPECT_EQ(net_total.size(), 10u) << net_total;
}

}  // namespace
}  // namespace rokuvane
