#include "print/pay_ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "ledger_fixture.h"
#include "payroll/amounts.h"
#include "print/ledger_columns.h"
#include "print/recording_printer.h"
#include "store/card_insurance.h"
#include "support/reference_dump.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::MatchesReference;

// Headings come from the company; a name may be set there and not on a card, or the reverse.
CompanyRecord LedgerCompany() {
  CompanyRecord company;
  company.Sya = "山田商店  ";
  company.Tea = {"皆勤手当", "役職手当", "", "通勤手当", ""};
  company.Kou = {"組合費", "", "旅行積立", "", "介護保険"};
  return company;
}

// A month's card as the monthly computation leaves it; amounts differ by code so that rows
// can be told apart.
CardRecord Card(std::int16_t code, std::int16_t month, const char* name) {
  CardRecord card;
  card.Code = code;
  card.Tuki = month;
  card.Nama = name;
  card.Nissu = 20;
  card.KihonG = 180000 + 1000 * code + 10 * month;
  card.ZanG = 12000;
  card.ChisouG = 800;
  card.Tea[0] = "皆勤手当";
  card.TeaG[0] = 5000;
  card.Tea[3] = "通勤手当";
  card.TeaG[3] = 6000;
  card.KenG = 8000;
  card.NenG = 15000;
  card.KoyoG = 900;
  card.GenG = 3200;
  card.Kou[0] = "組合費";
  card.KouG[0] = 1000;
  card.Kou[4] = "介護保険";
  card.KouG[4] = 1500;
  return card;
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

std::vector<RecordedText> TextsOnLine(const RecordedPage& page, double y) {
  std::vector<RecordedText> texts;
  for (const RecordedText& text : page.texts) {
    if (Near(text.y, y)) texts.push_back(text);
  }
  return texts;
}

// The first text item of a page with exactly this text.
const RecordedText* Find(const RecordedPage& page, std::string_view text) {
  for (const RecordedText& item : page.texts) {
    if (item.text == text) return &item;
  }
  return nullptr;
}

int Count(const RecordedPage& page, std::string_view text) {
  int count = 0;
  for (const RecordedText& item : page.texts) count += item.text == text;
  return count;
}

// The text that starts at x on the line at y, or "" when nothing is printed there.
std::string TextAt(const RecordedPage& page, double x, double y) {
  for (const RecordedText& item : page.texts) {
    if (Near(item.x, x) && Near(item.y, y)) return item.text;
  }
  return "";
}

// The items of the title line, in order.
std::vector<std::string> TitleItems(const RecordedPage& page) {
  std::vector<std::string> items;
  for (const RecordedText& text : TextsOnLine(page, 25)) items.push_back(text.text);
  return items;
}

bool AnyTextAtX(const RecordedPage& page, double x) {
  for (const RecordedText& item : page.texts) {
    if (Near(item.x, x)) return true;
  }
  return false;
}

std::vector<RecordedLine> VerticalRulesAt(const RecordedPage& page, double x) {
  std::vector<RecordedLine> rules;
  for (const RecordedLine& line : page.lines) {
    if (Near(line.x1, x) && Near(line.x2, x)) rules.push_back(line);
  }
  return rules;
}

class PayLedger : public testing::LedgerFixture {
 protected:
  LedgerRun run_{"2001", LedgerCompany(), 0, 2001, {}};
};

TEST_F(PayLedger, MonthLedgerHasABlockPerEmployeeByCodeAndTotals) {
  Add(Card(12, 4, "佐藤 一郎"));
  CardRecord holiday_worker = Card(3, 4, "鈴木 花子");
  holiday_worker.KyujituTea = 1200;
  holiday_worker.KyuNissu = 2;
  holiday_worker.KyuKihonG = 16000;
  holiday_worker.KyuZanG = 2000;
  holiday_worker.KyuChisouG = 100;
  Add(holiday_worker);
  Add(Card(3, 5, "鈴木 花子"));  // another month
  CardRecord no_employee;        // an index entry of the month without employee code
  no_employee.Tuki = 4;
  no_employee.Nama = "誰か";
  Add(no_employee);
  Add(Card(7, 4, "田中 次郎"));
  run_.LedgerPage = 4;  // left from an earlier ledger

  PrintPayLedger(printer_, run_, files_, 4);

  EXPECT_TRUE(MatchesReference(printer_.Dump(), "print/pay_ledger_month.txt"));
  std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const RecordedPage& page = pages[0];
  EXPECT_EQ(page.orientation, Orientation::kLandscape);
  EXPECT_EQ(run_.LedgerPage, 1);

  const LedgerColumns columns = Columns();
  std::vector<std::string> names;
  for (const RecordedText& text : page.texts) {
    if (Near(text.x, columns.X(0)) && text.y > 45) names.push_back(text.text);
  }
  // Each block's first line holds the name, its second the working days; then the totals.
  EXPECT_EQ(names, (std::vector<std::string>{"鈴木 花子", " 20 ", "田中 次郎", " 20 ", "佐藤 一郎",
                                             " 20 ", "合　計"}));
  // Column 4 shows because one card has a holiday allowance; the others show 0 there.
  const RecordedText* holiday_heading = Find(page, "休出手当");
  ASSERT_NE(holiday_heading, nullptr);
  EXPECT_TRUE(Near(holiday_heading->x, columns.X(4)));
  const RecordedText* with_holiday = Find(page, "鈴木 花子");
  const RecordedText* without_holiday = Find(page, "田中 次郎");
  ASSERT_NE(with_holiday, nullptr);
  ASSERT_NE(without_holiday, nullptr);
  EXPECT_EQ(TextAt(page, columns.X(4), with_holiday->y), FormatAmount10(2400));
  EXPECT_EQ(TextAt(page, columns.X(4), without_holiday->y), FormatAmount10(0));

  // The ledger leaves a new portrait page behind it.
  EXPECT_EQ(printer_.PageOrientation(), Orientation::kPortrait);
  printer_.PrintText("next");
  ASSERT_EQ(printer_.Pages().size(), 2u);
  EXPECT_EQ(printer_.Pages()[1].orientation, Orientation::kPortrait);
}

TEST_F(PayLedger, WithoutHolidayAllowanceColumnFourStaysEmptyButKeepsItsWidth) {
  Add(Card(1, 4, "佐藤 一郎"));
  CardRecord no_holiday_days = Card(2, 4, "鈴木 花子");
  no_holiday_days.KyujituTea = 1200;  // a rate, but no holiday worked
  Add(no_holiday_days);

  PrintPayLedger(printer_, run_, files_, 4);

  std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const LedgerColumns columns = Columns();
  EXPECT_EQ(Find(pages[0], "休出手当"), nullptr);
  EXPECT_FALSE(AnyTextAtX(pages[0], columns.X(4)));
  EXPECT_TRUE(AnyTextAtX(pages[0], columns.X(3)));
  const RecordedText* taxable = Find(pages[0], "課税調整");
  ASSERT_NE(taxable, nullptr);
  EXPECT_TRUE(Near(taxable->x, columns.X(5)));
  EXPECT_EQ(VerticalRulesAt(pages[0], columns.RuleX(4)).size(), 1u);
  EXPECT_EQ(VerticalRulesAt(pages[0], columns.RuleX(5)).size(), 1u);
}

TEST_F(PayLedger, AnAmountShowsOnlyWhereTheCardNamesIt) {
  CardRecord card = Card(5, 4, "佐藤 一郎");
  card.TeaG[1] = 7000;  // no name on the card, though the company has one
  card.KouG[2] = 300;
  card.Tea[2] = "資格手当";  // a name on the card, none in the company
  card.TeaG[2] = 900;
  Add(card);

  PrintPayLedger(printer_, run_, files_, 4);

  std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const RecordedPage& page = pages[0];
  const LedgerColumns columns = Columns();
  const RecordedText* days = Find(page, "就業日数");
  const RecordedText* name = Find(page, "佐藤 一郎");
  ASSERT_NE(days, nullptr);
  ASSERT_NE(name, nullptr);
  const double heading2 = days->y;
  const double row1 = name->y;
  // The working days open the block's second line.
  const RecordedText* working_days = Find(page, " 20 ");
  ASSERT_NE(working_days, nullptr);
  const double row2 = working_days->y;
  ASSERT_GT(row2, row1);

  EXPECT_EQ(TextAt(page, columns.X(5), heading2), "役職手当");
  EXPECT_EQ(TextAt(page, columns.X(5), row2), "");
  EXPECT_EQ(TextAt(page, columns.X(15), heading2), "旅行積立");
  EXPECT_EQ(TextAt(page, columns.X(15), row2), "");
  EXPECT_EQ(TextAt(page, columns.X(6), heading2), "");
  EXPECT_EQ(TextAt(page, columns.X(6), row2), FormatAmount10(900));
  EXPECT_EQ(TextAt(page, columns.X(6), row1), FormatAmount10(5000));
  // Unnamed amounts still count in the pay: 185040 + 12000 - 800 + 5000 + 7000 + 900.
  EXPECT_EQ(TextAt(page, columns.X(7), row1), FormatAmount10(209140));
}

TEST_F(PayLedger, AComputedCardNamesTheSupportUnderTheHealthDeduction) {
  CardRecord card = Card(12, 5, "佐藤 一郎");
  card.KenG = 15120;
  card.NenG = 27450;
  CardInsurance insurance;
  insurance.premium_month = {2026, 4};
  insurance.health_standard = 300000;
  insurance.pension_standard = 300000;
  insurance.support_part = 345;
  SetCardInsurance(card, insurance);
  Add(card);
  Add(Card(13, 5, "鈴木 花子"));  // typed: nothing under its health deduction
  PrintPayLedger(printer_, run_, files_, 5);
  const std::vector<RecordedPage> pages = printer_.Pages();
  const RecordedPage& page = pages.at(0);
  EXPECT_EQ(Count(page, "支援金345"), 1);
  EXPECT_EQ(Count(page, "    15,120"), 1);  // the whole deduction stands in its column
  EXPECT_TRUE(MatchesReference(printer_.Dump(), "print/pay_ledger_insurance.txt"));
}

TEST_F(PayLedger, PersonalLedgerHasABlockPerMonthAndNoPageNumber) {
  Add(Card(3, 12, "鈴木 花子"));
  Add(Card(7, 4, "田中 次郎"));
  CardRecord april = Card(3, 4, "鈴木 花");
  april.KyujituTea = 1000;
  april.KyuNissu = 1;
  Add(april);
  Add(Card(3, 1, "鈴木 花"));

  PrintPersonalLedger(printer_, run_, files_, 3);

  EXPECT_TRUE(MatchesReference(printer_.Dump(), "print/pay_ledger_personal.txt"));
  std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const RecordedPage& page = pages[0];
  // Code and name from the last month's card.
  EXPECT_NE(Find(page, "(3) 鈴木 花子"), nullptr);
  EXPECT_EQ(Find(page, "   Page."), nullptr);
  EXPECT_NE(Find(page, "　月"), nullptr);
  EXPECT_EQ(Find(page, "氏名"), nullptr);
  EXPECT_EQ(Count(page, " 4 月分"), 1);
  EXPECT_EQ(Count(page, "合　計"), 1);
  const LedgerColumns columns = Columns();
  std::vector<std::string> months;
  for (const RecordedText& text : page.texts) {
    if (Near(text.x, columns.X(0)) && text.y > 45 && text.text != " 20 ") {
      months.push_back(text.text);
    }
  }
  EXPECT_EQ(months, (std::vector<std::string>{" 1 月分", " 4 月分", " 12 月分", "合　計"}));
}

TEST_F(PayLedger, EachLedgerCountsItsPagesFromOne) {
  Add(Card(3, 4, "鈴木 花子"));
  Add(Card(7, 4, "田中 次郎"));
  Add(Card(7, 5, "田中 次郎"));

  PrintPersonalLedger(printer_, run_, files_, 3);
  EXPECT_EQ(run_.LedgerPage, 1);
  PrintPersonalLedger(printer_, run_, files_, 7);
  EXPECT_EQ(run_.LedgerPage, 1);
  PrintPayLedger(printer_, run_, files_, 4);
  EXPECT_EQ(run_.LedgerPage, 1);

  std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(TitleItems(pages[2]),
            (std::vector<std::string>{"＜　給　与　台　帳　＞  ", "2001", "年度", " 4 ", "月分   ",
                                      "   Page.", " 1 ", "    ", "山田商店"}));
  EXPECT_EQ(TitleItems(pages[1]),
            (std::vector<std::string>{"＜　給　与　台　帳　＞  ", "(7) 田中 次郎", "　殿　　",
                                      "2001", "年度分       ", "山田商店"}));
}

TEST_F(PayLedger, BlocksBelow185MillimetresGoOnANewPageWithTitleAndHeadings) {
  const int employees = 20;
  for (std::int16_t code = 1; code <= employees; ++code) Add(Card(code, 4, "社員"));

  PrintPayLedger(printer_, run_, files_, 4);

  std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 2u);
  const LedgerColumns columns = Columns();

  int blocks_seen = 0;
  for (int p = 0; p < 2; ++p) {
    const RecordedPage& page = pages[p];
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_EQ(page.orientation, Orientation::kLandscape);
    std::vector<std::string> title = TitleItems(page);
    ASSERT_EQ(title.size(), 9u);
    EXPECT_EQ(title[6], p == 0 ? " 1 " : " 2 ");
    EXPECT_EQ(Count(page, "氏名"), 1);
    EXPECT_EQ(Count(page, "差引合計"), 1);
    EXPECT_EQ(Count(page, "合　計"), p == 0 ? 0 : 1);

    // The frame and the 17 rules between the columns close every page.
    double bottom = 0;
    for (const RecordedLine& line : page.lines) {
      if (Near(line.x1, columns.TableRight()) && Near(line.x2, kTableLeft) && !Near(line.y1, 39) &&
          line.y1 > bottom) {
        bottom = line.y1;
      }
    }
    for (int n = 1; n < kLedgerColumnCount; ++n) {
      std::vector<RecordedLine> rules = VerticalRulesAt(page, columns.RuleX(n));
      ASSERT_EQ(rules.size(), 1u) << "column " << n;
      EXPECT_DOUBLE_EQ(rules[0].y1, kTableTop);
      EXPECT_TRUE(Near(rules[0].y2, bottom));
    }
    EXPECT_EQ(VerticalRulesAt(page, kTableLeft).size(), 1u);
    EXPECT_EQ(VerticalRulesAt(page, columns.TableRight()).size(), 1u);

    const int blocks = Count(page, "社員");
    double page_last_y = 0;
    for (const RecordedText& text : page.texts) {
      if (text.text == "社員") page_last_y = text.y;
    }
    if (p == 0) {
      // Every block on the first page started at or above 185; the next one would not.
      EXPECT_LE(page_last_y, 185);
      EXPECT_GT(bottom, 185);
    }
    blocks_seen += blocks;
  }
  EXPECT_EQ(blocks_seen, employees);
  EXPECT_EQ(Count(pages[0], "社員"), 19);

  // The totals, after the last block only, add up every page's cards.
  std::int64_t net = 0;
  for (std::int16_t code = 1; code <= employees; ++code) {
    CardRecord card = Card(code, 4, "社員");
    net += card.KihonG + 12000 - 800 + 5000 + 6000 - 8000 - 15000 - 900 - 1500 - 3200 - 1000;
  }
  const RecordedText* totals = Find(pages[1], "合　計");
  ASSERT_NE(totals, nullptr);
  EXPECT_EQ(TextAt(pages[1], columns.X(17), totals->y), FormatAmount10(net));
}

TEST_F(PayLedger, LongNamesAndEightDigitTotalsStayInsideTheirColumns) {
  Add(Card(1, 4, "長谷川木之本左右衛門太郎兵衛助"));  // 15 full-width characters
  Add(Card(2, 4, "勅使河原 三郎"));                   // 7
  for (std::int16_t code = 3; code <= 45; ++code) Add(Card(code, 4, "社員"));

  PrintPayLedger(printer_, run_, files_, 4);

  const std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 3u);
  const LedgerColumns columns = Columns();
  // Every text of the table ends before the rule on its right.
  for (const RecordedPage& page : pages) {
    for (const RecordedText& text : page.texts) {
      if (text.y < kTableTop) continue;
      int column = 0;
      while (column + 1 < kLedgerColumnCount && columns.X(column + 1) <= text.x + 1e-9) ++column;
      printer_.SetFontSize(text.size);
      EXPECT_LE(text.x + printer_.TextWidth(text.text), columns.RuleX(column + 1) + 1e-9)
          << text.text << " in column " << column;
    }
  }
  const RecordedText* long_name = Find(pages[0], "長谷川木之本左右衛門太郎兵衛助");
  const RecordedText* cut_name = nullptr;
  for (const RecordedText& text : pages[0].texts) {
    if (text.text.starts_with("長谷川") && text.text.ends_with("…")) cut_name = &text;
  }
  EXPECT_EQ(long_name, nullptr);
  ASSERT_NE(cut_name, nullptr);
  EXPECT_NE(Find(pages[0], "勅使河原 三郎"), nullptr);  // smaller, but whole
  // The month's net pay runs to 8 digits and keeps the table's size.
  const RecordedText* totals = Find(pages[2], "合　計");
  ASSERT_NE(totals, nullptr);
  const std::string net_total = TextAt(pages[2], columns.X(17), totals->y);
  EXPECT_EQ(net_total.size(), 10u);
  for (const RecordedText& text : pages[2].texts) {
    if (text.text == net_total) {
      EXPECT_EQ(text.size, kLedgerTableFontSize);
    }
  }
}

TEST_F(PayLedger, DeductionTotalsFollowTheLastCardsNames) {
  CardRecord first = Card(1, 4, "佐藤 一郎");
  first.Kou[1] = "積立";
  first.KouG[1] = 2000;
  first.KouG[2] = 500;  // no name here, but named on the last card
  Add(first);
  CardRecord last = Card(2, 4, "鈴木 花子");
  last.Kou[2] = "旅行積立";
  last.KouG[2] = 300;
  last.Kou[4] = "";
  last.KouG[4] = 0;
  Add(last);

  PrintPayLedger(printer_, run_, files_, 4);

  std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const RecordedPage& page = pages[0];
  const LedgerColumns columns = Columns();
  const RecordedText* totals = Find(page, "合　計");
  ASSERT_NE(totals, nullptr);
  const double line1 = totals->y;
  const double line2 = line1 + 7.5 / 72 * 25.4;  // one line at the table size
  EXPECT_EQ(TextAt(page, columns.X(15), line1), FormatAmount10(2000));  // deduction 0
  EXPECT_EQ(TextAt(page, columns.X(16), line1), "");                    // deduction 1
  EXPECT_EQ(TextAt(page, columns.X(13), line1), FormatAmount10(1800));  // employment insurance
  EXPECT_EQ(TextAt(page, columns.X(13), line2), "");                    // deduction 4
  EXPECT_EQ(TextAt(page, columns.X(15), line2), FormatAmount10(800));   // deduction 2
  EXPECT_EQ(TextAt(page, columns.X(16), line2), "");                    // deduction 3
  EXPECT_EQ(TextsOnLine(page, line2).size(), 1u);
}

TEST_F(PayLedger, AnIndexEntryWithoutItsCardPrintsNoBlock) {
  Add(Card(3, 4, "鈴木 花子"));
  files_.index().Write(2, EncodeCardIndexEntry({1, 4}));
  files_.index().Write(3, EncodeCardIndexEntry({3, 5}));

  PrintPayLedger(printer_, run_, files_, 4);
  PrintPersonalLedger(printer_, run_, files_, 3);

  std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 2u);
  for (const RecordedPage& page : pages) {
    EXPECT_EQ(Count(page, " 20 "), 1);  // the one card's working days
  }
  EXPECT_EQ(Count(pages[0], "( 0 )"), 1);  // its holiday days; no blank card's days
  EXPECT_EQ(Count(pages[1], " 4 月分"), 1);
  // Without any card behind its entries an employee gets no ledger.
  PrintPersonalLedger(printer_, run_, files_, 1);
  EXPECT_EQ(printer_.Pages().size(), 2u);
}

TEST_F(PayLedger, PrintsNothingWithoutCards) {
  Add(Card(3, 4, "鈴木 花子"));
  printer_.SetOrientation(Orientation::kLandscape);
  run_.LedgerPage = 2;

  PrintPayLedger(printer_, run_, files_, 6);
  PrintPersonalLedger(printer_, run_, files_, 9);

  EXPECT_TRUE(printer_.Pages().empty());
  EXPECT_EQ(printer_.PageOrientation(), Orientation::kLandscape);
  EXPECT_EQ(run_.LedgerPage, 2);
}

}  // namespace
}  // namespace rokuvane
