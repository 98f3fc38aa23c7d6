#include "print/payment_list.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "payroll/amounts.h"
#include "payroll/card_month.h"
#include "payroll/pay_amounts.h"
#include "print/account_text.h"
#include "print/denomination.h"
#include "print/employee_lookup.h"
#include "print/payment_totals.h"
#include "print/report_cards.h"
#include "print/ruled_table.h"
#include "store/datetime.h"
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

// A list of one payment method: its heading, the line that goes on a new page, its total row's
// label (in the name column) and its row in the summary.
struct MethodLines {
  std::string_view heading;
  std::string_view continued;
  std::string_view total_label;
  std::string_view summary_label;
};

constexpr MethodLines kTransferLines = {"＊　振込み扱い分　＊　", "＊　振込み扱い分　＊　続き...",
                                        "            振込み合計金額", "　├ 振込み扱い分　計"};
constexpr MethodLines kPostalLines = {"＊　郵便振込分　＊　", "＊　郵便振込分　＊　続き...",
                                      "          郵便振込合計金額", "　├ 郵便振込分　計"};
constexpr MethodLines kCashLines = {"＊　現金支払い分　＊　", "＊　現金支払い分　＊　続き...",
                                    "        現金支払い合計金額", "　├ 現金支払い分　計"};
constexpr MethodLines kUnknownLines = {"＊　支払方法不明分　＊　",
                                       "＊　支払方法不明分　＊　続き...",
                                       "      支払方法不明合計金額", "　├ 支払方法不明　計"};

const std::vector<int> kSummaryColumns = {21, 12};
const std::vector<int> kTransferColumns = {6, 26, 12, 18};
const std::vector<int> kCashColumns = {6, 26, 12, 4, 3, 3, 3, 3, 3, 3, 3, 3};

const std::vector<std::string_view> kTransferHeader = {"コード", "　氏　名", "　金　額",
                                                       "　口座番号"};
const std::vector<std::string_view> kUnknownHeader = {"コード", "　氏　名", "　金　額",
                                                      "　支払方法"};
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
    pay_date_ = FormatDate(PayDate(run.DataYear, run.month, run.company));
  }

  void Print() {
    PageHeader(false);
    UseTableFont();
    Summary();
    // Every card is in one list: the transfers, the postal transfers, the cash payments, and
    // the cards whose payment method is none of these.
    std::vector<std::function<void()>> lists;
    if (totals_.transfer.count > 0) {
      lists.push_back([this] { AccountList(kTransferLines, totals_.transfer, kPaidByTransfer); });
    }
    if (totals_.postal.count > 0) {
      lists.push_back([this] { AccountList(kPostalLines, totals_.postal, kPaidByPostalTransfer); });
    }
    if (totals_.cash.count > 0) lists.push_back([this] { CashList(); });
    if (totals_.unknown.count > 0) lists.push_back([this] { UnknownList(); });
    for (std::size_t i = 0; i < lists.size(); ++i) {
      lists[i]();
      if (i + 1 < lists.size()) BeforeNextList();
    }
    printer_.NewPage();
  }

 private:
  struct ListLayout {
    std::function<bool(const CardRecord&)> listed;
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

  // The summary shows the postal transfers and the cards of no known method only when the
  // month has any.
  void Summary() {
    std::vector<std::pair<std::string_view, std::int64_t>> rows = {
        {"給与支払総額", totals_.TotalPayment()},
        {kTransferLines.summary_label, totals_.transfer.total},
    };
    if (totals_.postal.count > 0)
      rows.push_back({kPostalLines.summary_label, totals_.postal.total});
    rows.push_back({kCashLines.summary_label, totals_.cash.total});
    if (totals_.unknown.count > 0) {
      rows.push_back({kUnknownLines.summary_label, totals_.unknown.total});
    }
    rows.push_back({"　└ 控除預かり分　計", totals_.kept_deductions});

    RuledTable table(printer_, kSummaryX, printer_.CurrentY(), kSummaryColumns);
    int r = 0;
    for (const auto& [label, amount] : rows) {
      table.Cell(r, 0, label);
      table.Cell(r, 1, FormatYen12(amount), Overflow::kShrink);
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

  // Walks every card of the month: the page is checked before each card, listed or not, and the
  // listed cards get a row. The column heads stand in row 0 of every page the list prints on;
  // the total row follows the last card.
  void Rows(const ListLayout& layout, const CardRow& card_row, const TotalRow& total_row) {
    RuledTable table(printer_, kListX, printer_.CurrentY(), layout.columns);
    row_h_ = table.RowH();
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
      if (!layout.listed(card)) continue;
      if (++card_rows == 1) header();
      card_row(table, card_rows, card);
    }
    // A page the list reaches with its total row alone still shows the column heads.
    if (card_rows == 0) header();
    total_row(table, card_rows + 1);
    table.Rule(card_rows + 2);
  }

  // The next list starts on a new page when fewer than six of its rows would fit.
  void BeforeNextList() {
    if (kPageHeight - printer_.CurrentY() < 6 * row_h_ + kFootRoom) {
      ContinuationPage({});
    } else {
      NewLines(2);
    }
  }

  void CardColumns(RuledTable& table, int row, const CardRecord& card) {
    table.Cell(row, kCodeColumn, RightAligned(card.Code, 6), Overflow::kShrink);
    table.Cell(row, kNameColumn, TrimFixed(card.Nama.text));
    table.Cell(row, kAmountColumn, FormatYen12(CardPayAmountsOf(card).NetPay), Overflow::kShrink);
  }

  TotalRow AmountTotal(const MethodLines& lines, const MethodTotal& total) {
    return [&lines, &total](RuledTable& table, int row) {
      table.Cell(row, kNameColumn, lines.total_label);
      table.Cell(row, kAmountColumn, FormatYen12(total.total), Overflow::kShrink);
    };
  }

  // The transfers and the postal transfers, each with the employee's account.
  void AccountList(const MethodLines& lines, const MethodTotal& total, std::int16_t siha) {
    ListHeading(lines.heading, total.count);
    EmployeeLookup employees(employee_file_);
    Rows(
        {[siha](const CardRecord& card) { return card.Siha == siha; }, lines.continued,
         kTransferColumns, kTransferHeader},
        [&](RuledTable& table, int row, const CardRecord& card) {
          CardColumns(table, row, card);
          const std::optional<EmployeeRecord> employee = employees.At(card.JyuRec);
          table.Cell(row, kAccountColumn, employee ? AccountText(*employee) : NoAccountText(),
                     Overflow::kShrink);
        },
        AmountTotal(lines, total));
  }

  void CashList() {
    ListHeading(kCashLines.heading, totals_.cash.count);
    std::array<std::int64_t, kDenominations.size()> column_totals{};
    auto counts = [&](RuledTable& table, int row, auto count_of) {
      for (std::size_t u = 0; u < kDenominations.size(); ++u) {
        const std::size_t width = u == 0 ? 4 : 3;
        table.Cell(row, kFirstCountColumn + static_cast<int>(u), RightAligned(count_of(u), width),
                   Overflow::kShrink);
      }
    };
    Rows(
        {[](const CardRecord& card) { return card.Siha == kPaidInCash; }, kCashLines.continued,
         kCashColumns, kCashHeader},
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
          AmountTotal(kCashLines, totals_.cash)(table, row);
          counts(table, row, [&](std::size_t u) { return column_totals[u]; });
        });
  }

  // Cards of a damaged payment method, with the value they hold.
  void UnknownList() {
    ListHeading(kUnknownLines.heading, totals_.unknown.count);
    Rows(
        {[](const CardRecord& card) { return UnknownPaymentMethod(card.Siha); },
         kUnknownLines.continued, kTransferColumns, kUnknownHeader},
        [&](RuledTable& table, int row, const CardRecord& card) {
          CardColumns(table, row, card);
          table.Cell(row, kAccountColumn, "　不明 (" + std::to_string(card.Siha) + ")");
        },
        AmountTotal(kUnknownLines, totals_.unknown));
  }

  Printer& printer_;
  PaymentListRun& run_;
  const std::vector<CardRecord>& cards_;
  const std::filesystem::path& employee_file_;
  PrintLine line_;
  PaymentTotals totals_;
  std::string pay_date_;
  double row_h_ = 0;  // of the lists' tables
};

}  // namespace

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
