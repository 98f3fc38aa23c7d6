#include "print/payment_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "payroll/amounts.h"
#include "payroll/pay_amounts.h"
#include "print/account_text.h"
#include "print/payment_totals.h"
#include "print/recording_printer.h"
#include "store/card_year_end.h"
#include "store/employee_file.h"
#include "support/record_builders.h"
#include "support/reference_dump.h"
#include "support/settlement_builder.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::MatchesReference;

constexpr std::int32_t kCardDeductions = 1000 + 2000 + 300 + 400;

// A card that pays `net_pay` after health, pension and employment insurance and withholding tax.
CardRecord Card(std::int16_t code, const char* name, std::int16_t siha, std::int32_t net_pay,
                std::int16_t jyu_rec = 0) {
  CardRecord card;
  card.Code = code;
  card.Nama = name;
  card.Siha = siha;
  card.JyuRec = jyu_rec;
  card.KenG = 1000;
  card.NenG = 2000;
  card.KoyoG = 300;
  card.GenG = 400;
  card.KihonG = net_pay + kCardDeductions;
  return card;
}

// Cards numbered from `first_code`, `count` of them, all paid one way.
void AddCards(std::vector<CardRecord>& cards, int first_code, int count, std::int16_t siha) {
  for (int i = 0; i < count; ++i) {
    cards.push_back(Card(static_cast<std::int16_t>(first_code + i), "従業員", siha, 100000 + i));
  }
}

// The texts of one printed row: those at the same y, left to right.
std::vector<std::string> RowAt(const RecordedPage& page, double y) {
  std::vector<std::string> row;
  for (const RecordedText& text : page.texts) {
    if (text.y == y) row.push_back(text.text);
  }
  return row;
}

// The row whose first text is `first`, on any page.
std::vector<std::string> RowStarting(const std::vector<RecordedPage>& pages,
                                     const std::string& first) {
  for (const RecordedPage& page : pages) {
    for (const RecordedText& text : page.texts) {
      if (text.text == first) return RowAt(page, text.y);
    }
  }
  return {};
}

bool Prints(const RecordedPage& page, const std::string& text) {
  return std::any_of(page.texts.begin(), page.texts.end(),
                     [&](const RecordedText& t) { return t.text == text; });
}

int PagesPrinting(const std::vector<RecordedPage>& pages, const std::string& text) {
  return static_cast<int>(std::count_if(pages.begin(), pages.end(),
                                        [&](const RecordedPage& p) { return Prints(p, text); }));
}

class PaymentListTest : public ::testing::Test {
 protected:
  PaymentListTest() {
    // As the monthly print run leaves the printer.
    printer.SetScale(ScaleMode::kMillimetres);
    printer.SetDrawWidth(3);
    printer.SetFontName(kGothicFont);
    run.DataYear = 2024;
    run.month_text = "4";
    run.month = 4;
    run.company = testing::NamedCompany();
    run.company.Tan = "佐藤";
  }

  void AddEmployee(std::int64_t record, std::int16_t bank, std::int16_t branch, std::int16_t type,
                   std::int32_t account) {
    RecordFile file = OpenEmployeeFile(employee_file);
    EmployeeRecord employee;
    employee.Code = static_cast<std::int16_t>(record);
    employee.Kinyu = bank;
    employee.SitenBan = branch;
    employee.YokinSyu = type;
    employee.KouzaBan = account;
    WriteEmployee(file, record, employee);
  }

  std::vector<RecordedPage> Print(const std::vector<CardRecord>& cards) {
    PrintPaymentList(printer, run, cards, employee_file);
    return printer.Pages();
  }

  testing::TempDir dir;
  std::filesystem::path employee_file = dir / kEmployeeFileName;
  RecordingPrinter printer;
  PaymentListRun run;
};

TEST(PaymentTotals, NetPayTakesEveryPayAndDeductionField) {
  CardRecord card;
  card.KihonG = 200000;
  card.ZanG = 30000;
  card.ChisouG = 5000;
  card.TeaG = {1000, 2000, 3000, 4000, 5000};
  card.KyujituTea = 1500;
  card.KyuNissu = 2;
  card.ChoKa = 700;
  card.ChoHi = 800;
  card.KenG = 10000;
  card.NenG = 18000;
  card.KoyoG = 600;
  card.KouG = {100, 200, 300, 400, 500};
  card.GenG = 4000;
  const CardPayAmounts amounts = CardPayAmountsOf(card);
  EXPECT_EQ(amounts.HolidayAllowance, 3000);
  EXPECT_EQ(amounts.PreTaxDeductions, 10000 + 18000 + 600 + 500);
  EXPECT_EQ(amounts.TotalPay, 200000 + 30000 - 5000 + 15000 + 3000 + 700 + 800);
  EXPECT_EQ(amounts.NetPay, 244500 - 29100 - 1000 - 4000);
  EXPECT_EQ(amounts.kept_deductions, 10000 + 18000 + 600 + 4000 + 1500);
  // Gross pay less net pay is exactly what the employer keeps.
  EXPECT_EQ(amounts.TotalPay - amounts.NetPay, amounts.kept_deductions);
}

TEST(PaymentTotals, EveryPaymentMethodHasItsTotalAndTheyMakeTheGrossPay) {
  const std::vector<CardRecord> cards = {Card(1, "a", kPaidByTransfer, 1000),
                                         Card(2, "b", kPaidInCash, 200),
                                         Card(3, "c", kPaidByPostalTransfer, 50000),
                                         Card(4, "d", kPaidInCash, 30),
                                         Card(5, "e", 7, 90),  // a damaged payment method
                                         Card(6, "f", -1, 5)};
  PaymentTotals totals = SumPayments(cards);
  EXPECT_EQ(totals.transfer.total, 1000);
  EXPECT_EQ(totals.transfer.count, 1);
  EXPECT_EQ(totals.postal.total, 50000);
  EXPECT_EQ(totals.postal.count, 1);
  EXPECT_EQ(totals.cash.total, 230);
  EXPECT_EQ(totals.cash.count, 2);
  EXPECT_EQ(totals.unknown.total, 95);
  EXPECT_EQ(totals.unknown.count, 2);
  EXPECT_EQ(totals.kept_deductions, 6 * kCardDeductions);
  // The total payment is every card's gross pay, as the pay ledger adds it up.
  std::int64_t gross = 0;
  for (const CardRecord& card : cards) gross += CardPayAmountsOf(card).TotalPay;
  EXPECT_EQ(totals.TotalPayment(), gross);
}

TEST_F(PaymentListTest, ACashOnlyMonthHasNoTransferList) {
  const std::vector<CardRecord> cards = {Card(3, "山田　花子", kPaidInCash, 38766),
                                         Card(12, "ｽｽﾞｷ ｲﾁﾛｳ", kPaidInCash, 120000),
                                         Card(150, "田中", kPaidInCash, 5)};
  std::vector<RecordedPage> pages = Print(cards);
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/payment_list_cash_only.txt"));

  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(Prints(pages[0], "＊　振込み扱い分　＊　"));
  EXPECT_EQ(RowStarting(pages, "　├ 振込み扱い分　計"),
            (std::vector<std::string>{"　├ 振込み扱い分　計", FormatYen12(0)}));
  EXPECT_EQ(RowStarting(pages, "給与支払総額"),
            (std::vector<std::string>{"給与支払総額", FormatYen12(158771 + 3 * kCardDeductions)}));
  EXPECT_EQ(RowStarting(pages, "     3"),
            (std::vector<std::string>{"     3", "山田　花子", FormatYen12(38766), "   3", "  1",
                                      "  3", "  1", "  2", "  1", "  1", "  1", "  1"}));
  // 38766 + 120000 + 5: 15 ten-thousands, 1 five-thousand, ... 2 fives, 1 one.
  EXPECT_EQ(RowStarting(pages, "        現金支払い合計金額"),
            (std::vector<std::string>{"        現金支払い合計金額", FormatYen12(158771), "  15",
                                      "  1", "  3", "  1", "  2", "  1", "  1", "  2", "  1"}));
  EXPECT_EQ(run.page_counter, 1);
  // The list ends with a new page.
  EXPECT_TRUE(printer.CurrentY() == 0 && printer.CurrentX() == 0);
}

TEST_F(PaymentListTest, TransfersShowTheEmployeesAccount) {
  AddEmployee(1, 123, 45, 1, 9876);
  AddEmployee(2, 0, 0, 0, 0);
  const std::vector<CardRecord> cards = {
      Card(1, "山田　花子", kPaidByTransfer, 250000, 1),
      Card(2, "鈴木", kPaidByTransfer, 180000, 2),
      // Record numbers no employee has: none, negative, past the end of the master.
      Card(4, "佐々木", kPaidByTransfer, 90000, 0),
      Card(5, "高橋", kPaidByTransfer, 91000, -3),
      Card(6, "伊藤", kPaidByTransfer, 92000, 9),
      Card(8, "中村", kPaidInCash, 38766),
      // Deductions above the pay.
      Card(9, "小林", kPaidInCash, -3700),
  };
  std::vector<RecordedPage> pages = Print(cards);
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/payment_list_transfer_and_cash.txt"));

  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(RowStarting(pages, "     1"),
            (std::vector<std::string>{"     1", "山田　花子", FormatYen12(250000),
                                      "0123-045-1-0009876"}));
  for (const char* code : {"     2", "     4", "     5", "     6"}) {
    std::vector<std::string> row = RowStarting(pages, code);
    ASSERT_EQ(row.size(), 4u) << code;
    EXPECT_EQ(row[3], NoAccountText()) << code;
  }
  EXPECT_FALSE(Prints(pages[0], "＊　郵便振込分　＊　"));
  EXPECT_TRUE(RowStarting(pages, "　├ 郵便振込分　計").empty());
  EXPECT_EQ(RowStarting(pages, "            振込み合計金額"),
            (std::vector<std::string>{"            振込み合計金額", FormatYen12(703000)}));
  EXPECT_EQ(RowStarting(pages, "　└ 控除預かり分　計"),
            (std::vector<std::string>{"　└ 控除預かり分　計", FormatYen12(7 * kCardDeductions)}));
  EXPECT_EQ(RowStarting(pages, "     9"),
            (std::vector<std::string>{"     9", "小林", FormatYen12(-3700), "   0", "  0", " -3",
                                      " -1", " -2", "  0", "  0", "  0", "  0"}));
  EXPECT_EQ(RowStarting(pages, "        現金支払い合計金額"),
            (std::vector<std::string>{"        現金支払い合計金額", FormatYen12(35066), "   3",
                                      "  1", "  0", "  0", "  0", "  1", "  1", "  1", "  1"}));
}

// A card's year-end settlement is in its net pay: the row, the method's total and what the
// employer keeps change with it, the month's gross pay does not.
TEST_F(PaymentListTest, TheNetPayTakesTheYearEndSettlement) {
  const std::vector<RecordedPage> pages =
      Print({testing::Settled(Card(1, "山田　花子", kPaidByTransfer, 250000),
                              testing::RefundSettlement(2023, 400, 12000)),
             testing::Settled(Card(2, "鈴木", kPaidInCash, 38766),
                              testing::CollectSettlement(2023, 3000, 400))});

  EXPECT_EQ(RowStarting(pages, "     1")[2], FormatYen12(262400));
  EXPECT_EQ(RowStarting(pages, "     2")[2], FormatYen12(35766));
  EXPECT_EQ(RowStarting(pages, "            振込み合計金額")[1], FormatYen12(262400));
  EXPECT_EQ(RowStarting(pages, "        現金支払い合計金額")[1], FormatYen12(35766));
  EXPECT_EQ(RowStarting(pages, "　└ 控除預かり分　計")[1],
            FormatYen12(2 * kCardDeductions - 12400 + 3000));
  EXPECT_EQ(RowStarting(pages, "給与支払総額")[1],
            FormatYen12(250000 + 38766 + 2 * kCardDeductions));
}

TEST_F(PaymentListTest, ALongNameAndEightDigitTotalsStayInTheirCells) {
  // A name of 15 full-width characters, and 45 employees paying 8 digits a month between them.
  std::vector<CardRecord> cards = {
      Card(1, "長谷川木之本左右衛門太郎兵衛助", kPaidByTransfer, 223400)};
  for (int code = 2; code <= 45; ++code) {
    cards.push_back(Card(static_cast<std::int16_t>(code), "従業員", kPaidByTransfer, 250000));
  }
  std::vector<RecordedPage> pages = Print(cards);
  const RecordedText* name = nullptr;
  const RecordedText* amount = nullptr;
  for (const RecordedText& text : pages[0].texts) {
    if (text.text == "長谷川木之本左右衛門太郎兵衛助") name = &text;
    if (text.text == FormatYen12(223400)) amount = &text;
  }
  ASSERT_NE(name, nullptr);
  ASSERT_NE(amount, nullptr);
  // Smaller, and ending half a millimetre before the rule of the amount column.
  EXPECT_LT(name->size, 14);
  printer.SetFontSize(name->size);
  EXPECT_LE(name->x + printer.TextWidth(name->text), amount->x - 1 + 1e-9);
  EXPECT_EQ(amount->size, 14);
  // 11,223,400 yen transferred: the totals keep the amount column's size and alignment.
  EXPECT_EQ(RowStarting(pages, "　├ 振込み扱い分　計"),
            (std::vector<std::string>{"　├ 振込み扱い分　計", "11,223,400円"}));
  for (const RecordedPage& page : pages) {
    for (const RecordedText& text : page.texts) {
      if (text.text == "11,223,400円") {
        EXPECT_EQ(text.size, 14) << text.y;
      }
    }
  }
}

TEST_F(PaymentListTest, PostalTransfersAndUnknownMethodsHaveListsSoEveryCardIsAccountedFor) {
  AddEmployee(1, 9900, 148, 1, 1234567);
  const std::vector<CardRecord> cards = {
      Card(1, "山田　花子", kPaidByPostalTransfer, 120000, 1),
      Card(2, "鈴木", kPaidByTransfer, 180000),
      Card(3, "佐藤", kPaidByPostalTransfer, 60000),
      Card(4, "中村", kPaidInCash, 38766),
      Card(5, "小林", 9, 7000),  // a damaged payment method
  };
  std::vector<RecordedPage> pages = Print(cards);
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/payment_list_every_method.txt"));

  ASSERT_EQ(pages.size(), 1u);
  // The summary: the lists and the kept deductions make the total, which is every card's gross
  // pay, as the pay ledger's 総支給額.
  std::int64_t gross = 0;
  for (const CardRecord& card : cards) gross += CardPayAmountsOf(card).TotalPay;
  EXPECT_EQ(RowStarting(pages, "給与支払総額"),
            (std::vector<std::string>{"給与支払総額", FormatYen12(gross)}));
  EXPECT_EQ(RowStarting(pages, "　├ 郵便振込分　計"),
            (std::vector<std::string>{"　├ 郵便振込分　計", FormatYen12(180000)}));
  EXPECT_EQ(RowStarting(pages, "　├ 支払方法不明　計"),
            (std::vector<std::string>{"　├ 支払方法不明　計", FormatYen12(7000)}));
  std::vector<std::string> labels;
  for (const RecordedText& text : pages[0].texts) {
    if (text.text.ends_with("分　＊　")) labels.push_back(text.text);
  }
  EXPECT_EQ(labels,
            (std::vector<std::string>{"＊　振込み扱い分　＊　", "＊　郵便振込分　＊　",
                                      "＊　現金支払い分　＊　", "＊　支払方法不明分　＊　"}));
  EXPECT_EQ(RowStarting(pages, "     1"),
            (std::vector<std::string>{"     1", "山田　花子", FormatYen12(120000),
                                      "9900-148-1-1234567"}));
  EXPECT_EQ(RowStarting(pages, "     3"),
            (std::vector<std::string>{"     3", "佐藤", FormatYen12(60000), NoAccountText()}));
  EXPECT_EQ(RowStarting(pages, "          郵便振込合計金額"),
            (std::vector<std::string>{"          郵便振込合計金額", FormatYen12(180000)}));
  EXPECT_EQ(RowStarting(pages, "     5"),
            (std::vector<std::string>{"     5", "小林", FormatYen12(7000), "　不明 (9)"}));
  EXPECT_EQ(RowStarting(pages, "      支払方法不明合計金額"),
            (std::vector<std::string>{"      支払方法不明合計金額", FormatYen12(7000)}));
}

TEST_F(PaymentListTest, AMissingEmployeeMasterGivesBlankAccountsAndIsNotCreated) {
  std::vector<RecordedPage> pages = Print({Card(1, "山田", kPaidByTransfer, 1000, 1)});
  EXPECT_EQ(RowStarting(pages, "     1").back(), NoAccountText());
  EXPECT_FALSE(std::filesystem::exists(employee_file));
}

// The lowest horizontal rule of a page lies one row below the last row printed on it.
void ExpectRuledToTheLastRow(const RecordedPage& page, double row_h) {
  double last_row_y = 0;
  for (const RecordedText& text : page.texts) last_row_y = std::max(last_row_y, text.y);
  double lowest_rule = 0;
  for (const RecordedLine& line : page.lines) lowest_rule = std::max(lowest_rule, line.y2);
  EXPECT_DOUBLE_EQ(lowest_rule, last_row_y - 0.5 + row_h);
}

TEST_F(PaymentListTest, FullPagesGoOnUnderAContinuationHeader) {
  std::vector<CardRecord> cards;
  AddCards(cards, 1, 33, kPaidByTransfer);
  AddCards(cards, 34, 30, kPaidInCash);
  std::vector<RecordedPage> pages = Print(cards);
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/payment_list_page_breaks.txt"));

  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(run.page_counter, 3);
  for (int p = 0; p < 3; ++p) {
    EXPECT_TRUE(Prints(pages[p], NumberItem(p + 1))) << p;
    EXPECT_EQ(Prints(pages[p], "＊　給与支払い一覧表　＊　　"), p == 0) << p;
    EXPECT_EQ(Prints(pages[p], "給与支払い一覧表　　　"), p > 0) << p;
    EXPECT_EQ(Prints(pages[p], "                    担当者:"), p > 0) << p;
    ExpectRuledToTheLastRow(pages[p], 6);
  }
  // 31 transfers fill the first page, the other two and the total go on the second, where the
  // cash list starts; its 29th card fills that page.
  EXPECT_TRUE(Prints(pages[0], "    31"));
  EXPECT_FALSE(Prints(pages[0], "    32"));
  EXPECT_TRUE(Prints(pages[1], "＊　振込み扱い分　＊　続き..."));
  EXPECT_TRUE(Prints(pages[1], "    32"));
  EXPECT_TRUE(Prints(pages[1], "＊　現金支払い分　＊　"));
  EXPECT_TRUE(Prints(pages[1], "    62"));
  EXPECT_TRUE(Prints(pages[2], "＊　現金支払い分　＊　続き..."));
  EXPECT_TRUE(Prints(pages[2], "    63"));
  EXPECT_EQ(PagesPrinting(pages, "コード"), 3);
}

TEST_F(PaymentListTest, ATotalRowAloneOnAPageKeepsTheColumnHeads) {
  // 31 transfers fill the page; the cash card after them turns it before the total row.
  std::vector<CardRecord> cards;
  AddCards(cards, 1, 31, kPaidByTransfer);
  AddCards(cards, 32, 1, kPaidInCash);
  std::vector<RecordedPage> pages = Print(cards);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_FALSE(Prints(pages[0], "            振込み合計金額"));
  ASSERT_TRUE(Prints(pages[1], "            振込み合計金額"));
  const RecordedText* heads = nullptr;
  const RecordedText* total = nullptr;
  for (const RecordedText& text : pages[1].texts) {
    if (text.text == "　口座番号") heads = &text;
    if (text.text == "            振込み合計金額") total = &text;
  }
  ASSERT_NE(heads, nullptr);
  EXPECT_DOUBLE_EQ(total->y, heads->y + 6);
  ExpectRuledToTheLastRow(pages[0], 6);
}

TEST_F(PaymentListTest, TheCashListStartsANewPageWhenSixRowsWouldNotFit) {
  std::vector<CardRecord> cards;
  AddCards(cards, 1, 27, kPaidByTransfer);
  AddCards(cards, 28, 3, kPaidInCash);
  std::vector<RecordedPage> pages = Print(cards);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_FALSE(Prints(pages[0], "＊　現金支払い分　＊　"));
  EXPECT_TRUE(Prints(pages[1], "給与支払い一覧表　　　"));
  EXPECT_TRUE(Prints(pages[1], "＊　現金支払い分　＊　"));
  EXPECT_FALSE(Prints(pages[1], "＊　現金支払い分　＊　続き..."));
  EXPECT_FALSE(Prints(pages[1], "＊　振込み扱い分　＊　続き..."));
  EXPECT_EQ(run.page_counter, 2);
}

TEST_F(PaymentListTest, NoPageIsAddedWhenNoCashListFollows) {
  std::vector<CardRecord> cards;
  AddCards(cards, 1, 27, kPaidByTransfer);
  EXPECT_EQ(Print(cards).size(), 1u);
  EXPECT_EQ(run.page_counter, 1);
}

struct PayDateCase {
  const char* name;
  int data_year;
  std::int16_t month;
  std::int16_t pay_day;
  std::int16_t pay_month;  // 0 当月, 1 翌月
  const char* printed;
};

class PaymentListPayDate : public PaymentListTest,
                           public ::testing::WithParamInterface<PayDateCase> {};

TEST_P(PaymentListPayDate, PrintsThePayDateAsYearMonthDay) {
  const PayDateCase& c = GetParam();
  run.DataYear = c.data_year;
  run.month = c.month;
  run.month_text = std::to_string(c.month);
  run.company.GinFuriHi = c.pay_day;
  run.company.KyuSiha = c.pay_month;
  std::vector<RecordedPage> pages = Print({Card(1, "山田", kPaidInCash, 1000)});
  EXPECT_EQ(
      RowStarting(pages, "  支払期日："),
      (std::vector<std::string>{"  支払期日：", c.printed, "　(休業日の場合は、直前営業日)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentListPayDate,
    ::testing::Values(PayDateCase{"February1900", 1900, 2, 31, 0, "1900/02/28"},
                      PayDateCase{"February2100", 2100, 2, 31, 0, "2100/02/28"},
                      PayDateCase{"February2000", 2000, 2, 31, 0, "2000/02/29"},
                      PayDateCase{"NextMonthOfJanuaryLeap", 2024, 1, 31, 1, "2024/02/29"},
                      PayDateCase{"NextMonthOfJanuaryCommon", 2023, 1, 31, 1, "2023/02/28"},
                      PayDateCase{"NextMonthOfDecember", 2024, 12, 25, 1, "2025/01/25"},
                      PayDateCase{"April", 2024, 4, 31, 0, "2024/04/30"}),
    [](const ::testing::TestParamInfo<PayDateCase>& info) { return info.param.name; });

TEST_F(PaymentListTest, TheHeaderShowsTheMonthAsTyped) {
  run.month_text = "04";
  std::vector<RecordedPage> pages = Print({Card(1, "山田", kPaidInCash, 1000)});
  EXPECT_EQ(RowStarting(pages, "  支払期日：")[1], "2024/04/25");
  EXPECT_EQ(RowAt(pages[0], pages[0].texts[0].y).size(), 1u);  // the small blank line
  EXPECT_EQ(RowStarting(pages, "＊　給与支払い一覧表　＊　　"),
            (std::vector<std::string>{"＊　給与支払い一覧表　＊　　", "山田商店"}));
  EXPECT_EQ(RowStarting(pages, "                    　　　担当者:"),
            (std::vector<std::string>{"                    　　　担当者:", "佐藤"}));
  std::vector<std::string> month_line = {"　", "2024", "年", "04", "月分", "   P.", " 1 "};
  bool found = false;
  for (const RecordedText& text : pages[0].texts) {
    if (text.text == "2024") found = RowAt(pages[0], text.y) == month_line;
  }
  EXPECT_TRUE(found);
}

TEST_F(PaymentListTest, ReadsTheMonthsCardsFromTheCardFiles) {
  CardFiles files(dir.path());
  CardRecord april_late = Card(9, "後", kPaidInCash, 900);
  CardRecord april_early = Card(3, "先", kPaidInCash, 300);
  CardRecord may = Card(5, "五月", kPaidInCash, 500);
  WriteCard(files, 1, april_late, 9, 4, 0);
  WriteCard(files, 2, may, 5, 5, 0);
  WriteCard(files, 3, april_early, 3, 4, 0);
  PrintPaymentList(printer, run, files, employee_file);
  std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(Prints(pages[0], "五月"));
  std::vector<double> rows;
  for (const char* name : {"先", "後"}) {
    for (const RecordedText& text : pages[0].texts) {
      if (text.text == name) rows.push_back(text.y);
    }
  }
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_LT(rows[0], rows[1]);
}

}  // namespace
}  // namespace rokuvane
