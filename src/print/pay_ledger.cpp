#include "print/pay_ledger.h"

#include <optional>
#include <string_view>
#include <vector>

#include "payroll/amounts.h"
#include "print/fitted_text.h"
#include "print/ledger_amounts.h"
#include "print/ledger_columns.h"
#include "print/report_cards.h"
#include "store/sjis.h"

namespace rokuvane {

namespace {

constexpr std::string_view kLedgerTitle = "＜　給　与　台　帳　＞  ";
constexpr double kTitleFontSize = 14;
constexpr double kSmallFontSize = 7;
constexpr double kTitleX = 20;
constexpr double kTitleY = 25;
constexpr double kHeadingY = 40;
// A block starting below this goes on a new page.
constexpr double kPageBreakY = 185;

enum class LedgerForm { kMonth, kPersonal };

std::string Trimmed(const FixedText& field) { return TrimFixed(field.text); }

// An amount of the table: eight digits with their separators fill a column.
std::string Amount(std::int64_t yen) { return FormatAmount10(yen); }

class LedgerPrint {
 public:
  LedgerPrint(Printer& printer, LedgerRun& run, LedgerForm form, std::int16_t month,
              std::vector<CardRecord> cards)
      : printer_(printer), run_(run), form_(form), month_(month), cards_(std::move(cards)) {
    for (const CardRecord& card : cards_) {
      if (CardPayAmountsOf(card).holiday_allowance > 0) holiday_column_ = true;
    }
  }

  void Print() {
    run_.LedgerPage = 0;
    Title();
    Headings();
    for (const CardRecord& card : cards_) {
      if (printer_.CurrentY() > kPageBreakY) {
        ClosePage(printer_.CurrentY());
        printer_.NewPage();
        Title();
        Headings();
      }
      Row(card);
      totals_.Add(card);
    }
    Totals();
    ClosePage(printer_.CurrentY() + 1);
    printer_.NewPage();
    printer_.SetOrientation(Orientation::kPortrait);
  }

 private:
  void Title() {
    ++run_.LedgerPage;
    printer_.SetOrientation(Orientation::kLandscape);
    printer_.SetScale(ScaleMode::kMillimetres);
    printer_.SetDrawWidth(3);
    printer_.SetFontName(kGothicFont);
    printer_.SetFontSize(kTitleFontSize);
    printer_.SetCurrentY(kTitleY);
    printer_.SetCurrentX(kTitleX);
    Item(kLedgerTitle);
    if (form_ == LedgerForm::kMonth) {
      Item(run_.DataYear);
      Item("年度");
      Item(NumberItem(month_));
      Item("月分   ");
      Item("   Page.");
      Item(NumberItem(run_.LedgerPage));
      Item("    ");
    } else {
      // The employee as the last card of the year names them.
      const CardRecord& last = cards_.back();
      Item(TrimFixed("(" + std::to_string(last.Code) + ") " + Trimmed(last.Nama)));
      Item("　殿　　");
      Item(run_.DataYear);
      Item("年度分       ");
    }
    Item(Trimmed(run_.company.Sya));
    printer_.LineFeed();
  }

  void Headings() {
    printer_.SetFontSize(kLedgerTableFontSize);
    columns_.emplace(printer_);
    printer_.SetCurrentY(kHeadingY);
    const CompanyRecord& company = run_.company;

    At(0, form_ == LedgerForm::kMonth ? "氏名" : "　月");
    At(1, "基本給");
    At(2, "時間外給");
    At(3, "遅早差引");
    if (holiday_column_) At(4, "休出手当");
    At(5, "課税調整");
    At(6, Trimmed(company.Tea[0]));
    At(7, "月例給与");
    At(8, "非課調整");
    At(9, Trimmed(company.Tea[3]));
    At(10, "総支給額");
    At(11, "健康保険");
    At(12, "厚生年金");
    At(13, "雇用保険");
    At(14, "源泉所得");
    At(15, Trimmed(company.Kou[0]));
    At(16, Trimmed(company.Kou[1]));
    At(17, "差引合計");
    printer_.LineFeed();

    At(0, "就業日数");
    Small(0, "(休日)");
    for (int column = 1; column <= 3; ++column) {
      columns_->SetColumnX(printer_, column);
      Small(column, "(内休日分)");
    }
    At(5, Trimmed(company.Tea[1]));
    At(6, Trimmed(company.Tea[2]));
    At(9, Trimmed(company.Tea[4]));
    At(13, Trimmed(company.Kou[4]));
    At(15, Trimmed(company.Kou[2]));
    At(16, Trimmed(company.Kou[3]));
    printer_.LineFeed();

    Down(1);
    printer_.Line(columns_->TableRight(), printer_.CurrentY(), kTableLeft, printer_.CurrentY());
    Down(0.5);
    printer_.Line(columns_->TableRight(), printer_.CurrentY(), kTableLeft, printer_.CurrentY());
    Down(1);
  }

  void Row(const CardRecord& card) {
    const CardPayAmounts amounts = CardPayAmountsOf(card);

    if (form_ == LedgerForm::kMonth) {
      At(0, Trimmed(card.Nama));
    } else {
      At(0, NumberItem(card.Tuki) + "月分");
    }
    Figure(1, card.KihonG);
    Figure(2, card.ZanG);
    Figure(3, card.ChisouG);
    if (holiday_column_) Figure(4, amounts.holiday_allowance);
    Figure(5, card.ChoKa);
    Allowance(card, 6, 0);
    Figure(7, amounts.monthly_pay);
    Figure(8, card.ChoHi);
    Allowance(card, 9, 3);
    Figure(10, amounts.gross_pay);
    Figure(11, card.KenG);
    Figure(12, card.NenG);
    Figure(13, card.KoyoG);
    Figure(14, card.GenG);
    Deduction(card, 15, 0);
    Deduction(card, 16, 1);
    Figure(17, amounts.net_pay);
    printer_.LineFeed();

    At(0, NumberItem(card.Nissu), Overflow::kShrink);
    Small(0, "(" + NumberItem(card.KyuNissu) + ")", Overflow::kShrink);
    const std::int32_t holiday_parts[] = {card.KyuKihonG, card.KyuZanG, card.KyuChisouG};
    for (int column = 1; column <= 3; ++column) {
      // The holiday part stands under its amount, ending where the amount ends.
      columns_->SetColumnX(printer_, column);
      Small(column, "(" + FormatAmount(holiday_parts[column - 1]) + ")", Overflow::kShrink,
            Align::kRight);
    }
    Allowance(card, 5, 1);
    Allowance(card, 6, 2);
    Allowance(card, 9, 4);
    Deduction(card, 13, 4);
    Deduction(card, 15, 2);
    Deduction(card, 16, 3);
    printer_.LineFeed();

    Down(1);
    Rule();
    Down(1);
  }

  void Totals() {
    // The last card's deduction names say which deductions the ledger has.
    const CardRecord& last = cards_.back();
    auto deduction_total = [&](int column, int i) {
      if (!Trimmed(last.Kou[i]).empty()) Figure(column, totals_.Deductions[i]);
    };

    Down(-0.5);
    Rule();
    Down(1);
    At(0, "合　計");
    Figure(7, totals_.MonthlyPay);
    Figure(10, totals_.GrossPay);
    Figure(11, totals_.HealthInsurance);
    Figure(12, totals_.Pension);
    Figure(13, totals_.EmploymentInsurance);
    Figure(14, totals_.WithholdingTax);
    deduction_total(15, 0);
    deduction_total(16, 1);
    Figure(17, totals_.NetPay);
    printer_.LineFeed();

    deduction_total(13, 4);
    deduction_total(15, 2);
    deduction_total(16, 3);
    printer_.LineFeed();
  }

  // The frame, drawn top, right, bottom, left, and the rules between the columns.
  void ClosePage(double bottom) {
    const double right = columns_->TableRight();
    printer_.Line(kTableLeft, kTableTop, right, kTableTop);
    printer_.Line(right, kTableTop, right, bottom);
    printer_.Line(right, bottom, kTableLeft, bottom);
    printer_.Line(kTableLeft, bottom, kTableLeft, kTableTop);
    for (int n = 1; n < kLedgerColumnCount; ++n) {
      printer_.Line(columns_->RuleX(n), kTableTop, columns_->RuleX(n), bottom);
    }
  }

  // An allowance or deduction amount shows only where the card names it.
  void Allowance(const CardRecord& card, int column, int i) {
    if (!Trimmed(card.Tea[i]).empty()) Figure(column, card.TeaG[i]);
  }
  void Deduction(const CardRecord& card, int column, int i) {
    if (!Trimmed(card.Kou[i]).empty()) Figure(column, card.KouG[i]);
  }

  // A text of column n, in the column's room: names and headings are cut when far too long, the
  // figures (every amount) only made smaller.
  void At(int column, std::string_view text, Overflow overflow = Overflow::kClip) {
    columns_->SetColumnX(printer_, column);
    InColumn(column, text, overflow);
  }
  // An amount of column n.
  void Figure(int column, std::int64_t yen) { At(column, Amount(yen), Overflow::kShrink); }
  // Goes on from the current x, in what is left of column n's room.
  void InColumn(int column, std::string_view text, Overflow overflow, Align align = Align::kLeft) {
    const double right = columns_->X(column) + columns_->CellWidth(column);
    PrintFitted(printer_, text, right - printer_.CurrentX(), overflow, align);
  }
  void Item(std::string_view text) { printer_.PrintText(text); }
  // A smaller text in column n; the table's size comes back after it.
  void Small(int column, std::string_view text, Overflow overflow = Overflow::kClip,
             Align align = Align::kLeft) {
    printer_.SetFontSize(kSmallFontSize);
    InColumn(column, text, overflow, align);
    printer_.SetFontSize(kLedgerTableFontSize);
  }
  void Down(double millimetres) { printer_.SetCurrentY(printer_.CurrentY() + millimetres); }
  void Rule() {
    printer_.Line(kTableLeft, printer_.CurrentY(), columns_->TableRight(), printer_.CurrentY());
  }

  Printer& printer_;
  LedgerRun& run_;
  const LedgerForm form_;
  const std::int16_t month_;
  const std::vector<CardRecord> cards_;
  bool holiday_column_ = false;
  std::optional<LedgerColumns> columns_;
  LedgerTotals totals_;
};

std::vector<CardRecord> ReadCards(const CardFiles& files, const std::vector<IndexedCard>& chosen) {
  std::vector<CardRecord> cards;
  cards.reserve(chosen.size());
  for (const IndexedCard& card : chosen) {
    // An index entry beyond the card file (a damaged index) has no card to print.
    if (card.record_no > files.CardCount()) continue;
    cards.push_back(ReadCard(files, card.record_no));
  }
  return cards;
}

void PrintLedger(Printer& printer, LedgerRun& run, LedgerForm form, std::int16_t month,
                 std::vector<CardRecord> cards) {
  if (cards.empty()) return;
  LedgerPrint(printer, run, form, month, std::move(cards)).Print();
}

}  // namespace

void PrintPayLedger(Printer& printer, LedgerRun& run, const CardFiles& files, std::int16_t month) {
  PrintLedger(printer, run, LedgerForm::kMonth, month, ReadCards(files, MonthCards(files, month)));
}

void PrintPersonalLedger(Printer& printer, LedgerRun& run, const CardFiles& files,
                         std::int16_t code) {
  PrintLedger(printer, run, LedgerForm::kPersonal, 0, ReadCards(files, EmployeeCards(files, code)));
}

}  // namespace rokuvane
