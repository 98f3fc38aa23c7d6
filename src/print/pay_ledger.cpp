#include "print/pay_ledger.h"

#include <string_view>
#include <vector>

#include "payroll/amounts.h"
#include "payroll/insurance_lines.h"
#include "payroll/pay_amounts.h"
#include "print/ledger_amounts.h"
#include "print/ledger_sheet.h"
#include "store/pay_item_slots.h"
#include "store/sjis.h"

namespace rokuvane {

namespace {

constexpr std::string_view kLedgerTitle = "＜　給　与　台　帳　＞  ";
// A block starting below this goes on a new page.
constexpr double kPageBreakY = 185;

std::string Trimmed(const FixedText& field) { return TrimFixed(field.text); }

class LedgerPrint {
 public:
  LedgerPrint(Printer& printer, LedgerRun& run, LedgerForm form, std::int16_t month,
              std::vector<CardRecord> cards)
      : cards_(std::move(cards)),
        sheet_(printer, run, form, month, kLedgerTitle, kPayLedgerLayout, cards_),
        printer_(printer),
        run_(run) {
    for (const CardRecord& card : cards_) {
      if (CardPayAmountsOf(card).HolidayAllowance > 0) holiday_column_ = true;
    }
  }

  void Print() {
    run_.LedgerPage = 0;
    StartPage();
    for (const CardRecord& card : cards_) {
      if (printer_.CurrentY() > kPageBreakY) {
        sheet_.ClosePage(printer_.CurrentY());
        printer_.NewPage();
        StartPage();
      }
      Row(card);
      totals_.Add(card);
    }
    Totals();
    sheet_.ClosePage(printer_.CurrentY() + 1);
    sheet_.Finish();
  }

 private:
  void StartPage() {
    sheet_.StartPage();
    Headings();
  }

  void Headings() {
    const CompanyRecord& company = run_.company;
    sheet_.At(0, sheet_.Form() == LedgerForm::kMonth ? "氏名" : "　月");
    sheet_.At(1, "基本給");
    sheet_.At(2, "時間外給");
    sheet_.At(3, "遅早差引");
    if (holiday_column_) sheet_.At(4, "休出手当");
    sheet_.At(5, "課税調整");
    sheet_.At(6, Trimmed(company.Tea[0]));
    sheet_.At(7, "月例給与");
    sheet_.At(8, "非課調整");
    sheet_.At(9, Trimmed(company.Tea[3]));
    sheet_.At(10, "総支給額");
    sheet_.At(11, "健康保険");
    sheet_.At(12, "厚生年金");
    sheet_.At(13, "雇用保険");
    sheet_.At(14, "源泉所得");
    sheet_.At(15, Trimmed(company.Kou[0]));
    sheet_.At(16, Trimmed(company.Kou[1]));
    sheet_.At(17, "差引合計");
    sheet_.LineFeed();

    sheet_.At(0, "就業日数");
    sheet_.Small(0, "(休日)");
    for (int column = 1; column <= 3; ++column) {
      sheet_.Columns().SetColumnX(printer_, column);
      sheet_.Small(column, "(内休日分)");
    }
    sheet_.At(5, Trimmed(company.Tea[1]));
    sheet_.At(6, Trimmed(company.Tea[2]));
    sheet_.At(9, Trimmed(company.Tea[4]));
    sheet_.At(13, Trimmed(company.Kou[kPreTaxDeductionSlot]));
    sheet_.At(15, Trimmed(company.Kou[2]));
    sheet_.At(16, Trimmed(company.Kou[3]));
    sheet_.LineFeed();
    sheet_.HeadingsRule();
  }

  void Row(const CardRecord& card) {
    const CardPayAmounts amounts = CardPayAmountsOf(card);

    if (sheet_.Form() == LedgerForm::kMonth) {
      sheet_.At(0, Trimmed(card.Nama));
    } else {
      sheet_.At(0, NumberItem(card.Tuki) + "月分");
    }
    Figure(1, card.KihonG);
    Figure(2, card.ZanG);
    Figure(3, card.ChisouG);
    if (holiday_column_) Figure(4, amounts.HolidayAllowance);
    Figure(5, card.ChoKa);
    Allowance(card, 6, 0);
    Figure(7, amounts.monthly_pay);
    Figure(8, card.ChoHi);
    Allowance(card, 9, 3);
    Figure(10, amounts.TotalPay);
    Figure(11, card.KenG);
    Figure(12, card.NenG);
    Figure(13, card.KoyoG);
    Figure(14, card.GenG);
    Deduction(card, 15, 0);
    Deduction(card, 16, 1);
    Figure(17, amounts.NetPay);
    sheet_.LineFeed();

    sheet_.At(0, NumberItem(card.Nissu), Overflow::kShrink);
    sheet_.Small(0, "(" + NumberItem(card.KyuNissu) + ")", Overflow::kShrink);
    const std::int32_t holiday_parts[] = {card.KyuKihonG, card.KyuZanG, card.KyuChisouG};
    for (int column = 1; column <= 3; ++column) {
      // The holiday part stands under its amount, ending where the amount ends.
      sheet_.Columns().SetColumnX(printer_, column);
      sheet_.Small(column, "(" + FormatAmount(holiday_parts[column - 1]) + ")", Overflow::kShrink,
                   Align::kRight);
    }
    Allowance(card, 5, 1);
    Allowance(card, 6, 2);
    Allowance(card, 9, 4);
    // Under the whole health deduction, the 子ども・子育て支援金 it holds.
    if (const std::int64_t support = InsuranceLinesOf(card).support; support != 0) {
      sheet_.Columns().SetColumnX(printer_, 11);
      sheet_.Small(11, "支援金" + FormatAmount(support), Overflow::kShrink, Align::kRight);
    }
    Deduction(card, 13, kPreTaxDeductionSlot);
    Deduction(card, 15, 2);
    Deduction(card, 16, 3);
    sheet_.LineFeed();

    sheet_.Down(1);
    sheet_.Rule();
    sheet_.Down(1);
  }

  void Totals() {
    // The last card's deduction names say which deductions the ledger has.
    const CardRecord& last = cards_.back();
    auto deduction_total = [&](int column, int i) {
      if (!Trimmed(last.Kou[i]).empty()) Figure(column, totals_.Deductions[i]);
    };

    sheet_.Down(-0.5);
    sheet_.Rule();
    sheet_.Down(1);
    sheet_.At(0, "合　計");
    Figure(7, totals_.MonthlyPay);
    Figure(10, totals_.GrossPay);
    Figure(11, totals_.HealthInsurance);
    Figure(12, totals_.Pension);
    Figure(13, totals_.EmploymentInsurance);
    Figure(14, totals_.WithholdingTax);
    deduction_total(15, 0);
    deduction_total(16, 1);
    Figure(17, totals_.NetPay);
    sheet_.LineFeed();

    deduction_total(13, kPreTaxDeductionSlot);
    deduction_total(15, 2);
    deduction_total(16, 3);
    sheet_.LineFeed();
  }

  // An amount of the table: eight digits with their separators fill a column.
  void Figure(int column, std::int64_t yen) { sheet_.Figure(column, FormatAmount10(yen)); }
  // An allowance or deduction amount shows only where the card names it.
  void Allowance(const CardRecord& card, int column, int i) {
    if (!Trimmed(card.Tea[i]).empty()) Figure(column, card.TeaG[i]);
  }
  void Deduction(const CardRecord& card, int column, int i) {
    if (!Trimmed(card.Kou[i]).empty()) Figure(column, card.KouG[i]);
  }

  const std::vector<CardRecord> cards_;
  LedgerSheet sheet_;
  Printer& printer_;
  LedgerRun& run_;
  bool holiday_column_ = false;
  LedgerTotals totals_;
};

}  // namespace

void PrintPayLedger(Printer& printer, LedgerRun& run, const CardFiles& files, std::int16_t month) {
  PrintChosenLedger<LedgerPrint>(printer, run, files, LedgerForm::kMonth, month);
}

void PrintPersonalLedger(Printer& printer, LedgerRun& run, const CardFiles& files,
                         std::int16_t code) {
  PrintChosenLedger<LedgerPrint>(printer, run, files, LedgerForm::kPersonal, code);
}

}  // namespace rokuvane
