#include "print/pay_ledger.h"

#include <optional>
#include <string_view>
#include <vector>

#include "payroll/amounts.h"
#include "print/ledger_amounts.h"
#include "print/ledger_columns.h"
#include "print/report_cards.h"
#include "store/pay_item_slots.h"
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

class LedgerPrint {
 public:
  LedgerPrint(Printer& printer, LedgerRun& run, LedgerForm form, std::int16_t month,
              std::vector<CardRecord> cards)
      : printer_(printer), run_(run), form_(form), month_(month), cards_(std::move(cards)) {
    for (const CardRecord& card : cards_) {
      if (CardPayAmountsOf(card).HolidayAllowance > 0) holiday_column_ = true;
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
    Small("(休日)");
    for (int column = 1; column <= 3; ++column) {
      columns_->SetColumnX(printer_, column);
      Small("(内休日分)");
    }
    At(5, Trimmed(company.Tea[1]));
    At(6, Trimmed(company.Tea[2]));
    At(9, Trimmed(company.Tea[4]));
    At(13, Trimmed(company.Kou[kPreTaxDeductionSlot]));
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
      At(0, NumberItem(card.Tuki));
      Item("月分");
    }
    At(1, FormatAmount9(card.KihonG));
    At(2, FormatAmount9(card.ZanG));
    At(3, FormatAmount9(card.ChisouG));
    if (holiday_column_) At(4, FormatAmount9(amounts.HolidayAllowance));
    At(5, FormatAmount9(card.ChoKa));
    Allowance(card, 6, 0);
    At(7, FormatAmount9(amounts.monthly_pay));
    At(8, FormatAmount9(card.ChoHi));
    Allowance(card, 9, 3);
    At(10, FormatAmount9(amounts.TotalPay));
    At(11, FormatAmount9(card.KenG));
    At(12, FormatAmount9(card.NenG));
    At(13, FormatAmount9(card.KoyoG));
    At(14, FormatAmount9(card.GenG));
    Deduction(card, 15, 0);
    Deduction(card, 16, 1);
    At(17, FormatAmount9(amounts.NetPay));
    printer_.LineFeed();

    At(0, NumberItem(card.Nissu));
    Small("(");
    Small(NumberItem(card.KyuNissu));
    Small(")");
    const std::int32_t holiday_parts[] = {card.KyuKihonG, card.KyuZanG, card.KyuChisouG};
    for (int column = 1; column <= 3; ++column) {
      columns_->SetColumnX(printer_, column);
      Small("(");
      Small(FormatAmount9(holiday_parts[column - 1]));
      Small(")");
    }
    Allowance(card, 5, 1);
    Allowance(card, 6, 2);
    Allowance(card, 9, 4);
    Deduction(card, 13, kPreTaxDeductionSlot);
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
      if (!Trimmed(last.Kou[i]).empty()) At(column, FormatAmount9(totals_.Deductions[i]));
    };

    Down(-0.5);
    Rule();
    Down(1);
    At(0, "合　計");
    At(7, FormatAmount9(totals_.MonthlyPay));
    At(10, FormatAmount9(totals_.GrossPay));
    At(11, FormatAmount9(totals_.HealthInsurance));
    At(12, FormatAmount9(totals_.Pension));
    At(13, FormatAmount9(totals_.EmploymentInsurance));
    At(14, FormatAmount9(totals_.WithholdingTax));
    deduction_total(15, 0);
    deduction_total(16, 1);
    At(17, FormatAmount9(totals_.NetPay));
    printer_.LineFeed();

    deduction_total(13, kPreTaxDeductionSlot);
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
    if (!Trimmed(card.Tea[i]).empty()) At(column, FormatAmount9(card.TeaG[i]));
  }
  void Deduction(const CardRecord& card, int column, int i) {
    if (!Trimmed(card.Kou[i]).empty()) At(column, FormatAmount9(card.KouG[i]));
  }

  void At(int column, std::string_view text) {
    columns_->SetColumnX(printer_, column);
    Item(text);
  }
  void Item(std::string_view text) { printer_.PrintText(text); }
  // A smaller item; the table's size comes back after it.
  void Small(std::string_view text) {
    printer_.SetFontSize(kSmallFontSize);
    Item(text);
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
