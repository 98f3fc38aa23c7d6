#include "print/payment_list.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "payroll/amounts.h"
#include "payroll/card_month.h"
#include "payroll/pay_amounts.h"
#include "print/account_text.h"
#include "print/denomination.h"
#include "print/payment_totals.h"
#include "print/report_cards.h"
#include "print/ruled_table.h"
#include "store/employee_file.h"
#include "store/record_file.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

constexpr double kPageHeight = 297;  // A4 portrait, in millimetres
// Room a list leaves free at the foot of a page.
constexpr double kFootRoom = 15;
constexpr double kHeaderX = 30;
constexpr double kSummaryX = 30;
constexpr double kListX = 10;
constexpr double kHeaderFontSize = 8;
constexpr double kFontSize = 14;

constexpr std::string_view kFirstTitle = "＊　給与支払い一覧表　＊　　";
constexpr std::string_view kContinuationTitle = "給与支払い一覧表　　　";
constexpr std::string_view kFirstInCharge = "                    　　　担当者:";
constexpr std::string_view kContinuationInCharge = "                    担当者:";
constexpr std::string_view kHolidayNote = "　(休業日の場合は、直前営業日)";

constexpr std::string_view kTransferHeading = "＊　振込み扱い分　＊　";
constexpr std::string_view kTransferContinued = "＊　振込み扱い分　＊　続き...";
constexpr std::string_view kCashHeading = "＊　現金支払い分　＊　";
constexpr std::string_view kCashContinued = "＊　現金支払い分　＊　続き...";

const std::vector<int> kSummaryColumns = {21, 12};
const std::vector<int> kTransferColumns = {6, 26, 12, 18};
const std::vector<int> kCashColumns = {6, 26, 12, 4, 3, 3, 3, 3, 3, 3, 3, 3};

const std::vector<std::string_view> kTransferHeader = {"コード", "　氏　名", "　金　額",
                                                       "　口座番号"};
const std::vector<std::string_view> kCashHeader = {"コード", "　氏　名", "　金　額", "１万",
                                                   "5千",    " 千",      "5百",      " 百",
                                                   " 50",    " 10",      "  5",      "  1"};

// Columns of a list row.
constexpr int kCodeColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kAmountColumn = 2;
constexpr int kAccountColumn = 3;
constexpr int kFirstCountColumn = 3;

std::string RightAligned(std::int64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The bank data of the employee master, opened read only: printing never creates or changes it.
class EmployeeAccounts {
 public:
  explicit EmployeeAccounts(const std::filesystem::path& path)
      : file_(path, kEmployeeRecordSize, FileAccess::kReadOnly), count_(CountEmployees(file_)) {}

  // A card's `JyuRec` may come from a damaged card or a master that has since shrunk.
  std::string Of(std::int64_t record_number) const {
    if (record_number < 1 || record_number > count_) return NoAccountText();
    return AccountText(ReadEmployee(file_, record_number));
  }

 private:
  RecordFile file_;
  std::int64_t count_;
};

class PaymentList {
 public:
  PaymentList(Printer& printer, PaymentListRun& run, const std::vector<CardRecord>& cards,
              const std::filesystem::path& employee_file)
      : printer_(printer),
        run_(run),
        cards_(cards),
        employee_file_(employee_file),
        line_{printer, kHeaderX},
        totals_(SumPayments(cards)) {
    const CalendarDate pay_date = PayDate(run.DataYear, run.month, run.company);
    pay_date_ = run.short_date ? run.short_date(pay_date) : DefaultShortDate(pay_date);
  }

  void Print() {
    PageHeader(false);
    UseTableFont();
    Summary();
    if (totals_.transfer_count > 0) TransferList();
    if (totals_.cash_count > 0) CashList();
    printer_.NewPage();
  }

 private:
  struct ListLayout {
    std::int16_t siha;
    std::string_view continued;
    const std::vector<int>& columns;
    const std::vector<std::string_view>& header;
  };
  using CardRow = std::function<void(RuledTable&, int row, const CardRecord&)>;
  using TotalRow = std::function<void(RuledTable&, int row)>;

  void UseTableFont() {
    printer_.SetFontName(kMinchoFont);
    printer_.SetFontSize(kFontSize);
  }

  void NewLines(int count) {
    for (int i = 0; i < count; ++i) line_.NewPrintLine();
  }

  void PageHeader(bool continuation) {
    printer_.SetFontName(kGothicFont);
    printer_.SetFontSize(kHeaderFontSize);
    line_ << "　";
    line_.NewPrintLine();
    printer_.SetFontSize(kFontSize);
    line_.LineStartX = kHeaderX;
    NewLines(2);
    line_ << (continuation ? kContinuationTitle : kFirstTitle) << TrimFixed(run_.company.Sya.text);
    line_.NewPrintLine();
    line_ << (continuation ? kContinuationInCharge : kFirstInCharge)
          << TrimFixed(run_.company.Tan.text);
    NewLines(2);
    line_ << "　" << std::to_string(run_.DataYear) << "年" << run_.month_text << "月分"
          << "   P." << std::int64_t{run_.page_counter};
    line_.NewPrintLine();
    line_ << "  支払期日：" << pay_date_ << kHolidayNote;
    NewLines(2);
  }

  // A new page of the list; `list_line` (when not empty) names the list that goes on there.
  void ContinuationPage(std::string_view list_line) {
    printer_.NewPage();
    ++run_.page_counter;
    PageHeader(true);
    UseTableFont();
    line_.NewPrintLine();
    if (!list_line.empty()) {
      line_ << list_line;
      NewLines(2);
    }
  }

  void Summary() {
    RuledTable table(printer_, kSummaryX, printer_.CurrentY(), kSummaryColumns);
    const std::pair<std::string_view, std::int64_t> rows[] = {
        {"給与支払総額", totals_.TotalPayment()},
        {"　├ 振込み扱い分　計", totals_.transfer_total},
        {"　├ 現金支払い分　計", totals_.cash_total},
        {"　└ 控除預かり分　計", totals_.kept_deductions},
    };
    int r = 0;
    for (const auto& [label, amount] : rows) {
      table.Cell(r, 0, label);
      table.Cell(r, 1, FormatYen11(amount));
      ++r;
    }
    line_.NewPrintLine();
    table.Rule(r);
    NewLines(2);
  }

  void ListHeading(std::string_view heading, int count) {
    line_ << heading << std::int64_t{count} << "件";
    NewLines(2);
  }

  // Walks every card of the month: the page is checked before each card, list or not, and the
  // cards of the list's payment method get a row. The column heads stand in row 0 of every page
  // the list prints on; the total row follows the last card. Returns the row height.
  double Rows(const ListLayout& layout, const CardRow& card_row, const TotalRow& total_row) {
    RuledTable table(printer_, kListX, printer_.CurrentY(), layout.columns);
    auto header = [&] {
      for (std::size_t c = 0; c < layout.header.size(); ++c) {
        table.Cell(0, static_cast<int>(c), layout.header[c]);
      }
    };
    int card_rows = 0;  // on this page
    for (const CardRecord& card : cards_) {
      if (kPageHeight - printer_.CurrentY() < 2 * table.RowH() + kFootRoom) {
        table.Rule(card_rows == 0 ? 0 : card_rows + 1);
        ContinuationPage(layout.continued);
        table.SetTop(printer_.CurrentY());
        card_rows = 0;
      }
      if (card.Siha != layout.siha) continue;
      if (++card_rows == 1) header();
      card_row(table, card_rows, card);
    }
    // A page the list reaches with its total row alone still shows the column heads.
    if (card_rows == 0) header();
    total_row(table, card_rows + 1);
    table.Rule(card_rows + 2);
    return table.RowH();
  }

  void CardColumns(RuledTable& table, int row, const CardRecord& card) {
    table.Cell(row, kCodeColumn, RightAligned(card.Code, 6));
    table.Cell(row, kNameColumn, TrimFixed(card.Nama.text));
    table.Cell(row, kAmountColumn, FormatYen11(CardPayAmountsOf(card).NetPay));
  }

  void TransferList() {
    ListHeading(kTransferHeading, totals_.transfer_count);
    EmployeeAccounts accounts(employee_file_);
    const double row_h = Rows(
        {kPaidByTransfer, kTransferContinued, kTransferColumns, kTransferHeader},
        [&](RuledTable& table, int row, const CardRecord& card) {
          CardColumns(table, row, card);
          table.Cell(row, kAccountColumn, accounts.Of(card.JyuRec));
        },
        [&](RuledTable& table, int row) {
          table.Cell(row, kNameColumn, "            振込み合計金額");
          table.Cell(row, kAmountColumn, FormatYen11(totals_.transfer_total));
        });
    // The cash list starts on a new page when fewer than six of its rows would fit.
    if (totals_.cash_count > 0 && kPageHeight - printer_.CurrentY() < 6 * row_h + kFootRoom) {
      ContinuationPage({});
    } else {
      NewLines(2);
    }
  }

  void CashList() {
    ListHeading(kCashHeading, totals_.cash_count);
    std::array<std::int64_t, kDenominations.size()> column_totals{};
    auto counts = [&](RuledTable& table, int row, auto count_of) {
      for (std::size_t u = 0; u < kDenominations.size(); ++u) {
        const std::size_t width = u == 0 ? 4 : 3;
        table.Cell(row, kFirstCountColumn + static_cast<int>(u), RightAligned(count_of(u), width));
      }
    };
    Rows(
        {kPaidInCash, kCashContinued, kCashColumns, kCashHeader},
        [&](RuledTable& table, int row, const CardRecord& card) {
          CardColumns(table, row, card);
          const std::int64_t net = CardPayAmountsOf(card).NetPay;
          counts(table, row, [&](std::size_t u) {
            const std::int64_t count = CountDenomination(net, kDenominations[u]);
            column_totals[u] += count;
            return count;
          });
        },
        [&](RuledTable& table, int row) {
          table.Cell(row, kNameColumn, "        現金支払い合計金額");
          table.Cell(row, kAmountColumn, FormatYen11(totals_.cash_total));
          counts(table, row, [&](std::size_t u) { return column_totals[u]; });
        });
  }

  Printer& printer_;
  PaymentListRun& run_;
  const std::vector<CardRecord>& cards_;
  const std::filesystem::path& employee_file_;
  PrintLine line_;
  PaymentTotals totals_;
  std::string pay_date_;
};

}  // namespace

std::string DefaultShortDate(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
  return text;
}

void PrintPaymentList(Printer& printer, PaymentListRun& run, const std::vector<CardRecord>& cards,
                      const std::filesystem::path& employee_file) {
  PaymentList(printer, run, cards, employee_file).Print();
}

void PrintPaymentList(Printer& printer, PaymentListRun& run, const CardFiles& files,
                      const std::filesystem::path& employee_file) {
  std::vector<CardRecord> cards;
  for (const IndexedCard& card : MonthCards(files, run.month)) {
    cards.push_back(ReadCard(files, card.record_no));
  }
  PrintPaymentList(printer, run, cards, employee_file);
}

}  // namespace rokuvane
