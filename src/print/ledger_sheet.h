#pragma once
// What the pay ledger and the wage ledger share on their A4 landscape pages: the choice and
// order of the cards, the title line, the table's columns with the texts fitted into them, the
// rules and the frame that closes a page.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "print/fitted_text.h"
#include "print/ledger_columns.h"
#include "print/pay_ledger.h"
#include "store/card_files.h"
#include "store/card_record.h"

namespace rokuvane {

enum class LedgerForm { kMonth, kPersonal };

// The cards of month `month` in ascending employee code, or of employee `code` in ascending
// month; an index entry beyond the card file (a damaged index) has no card.
std::vector<CardRecord> LedgerCards(const CardFiles& files, LedgerForm form, std::int16_t month,
                                    std::int16_t code);

// Prints the ledger `Ledger` (constructed from the printer, the run, the form, the month and the
// cards, printed by Print()) of month `month_or_code` or of employee `month_or_code`; nothing
// when no card is chosen.
template <typename Ledger>
void PrintChosenLedger(Printer& printer, LedgerRun& run, const CardFiles& files, LedgerForm form,
                       std::int16_t month_or_code) {
  const std::int16_t month = form == LedgerForm::kMonth ? month_or_code : std::int16_t{0};
  const std::int16_t code = form == LedgerForm::kPersonal ? month_or_code : std::int16_t{0};
  std::vector<CardRecord> cards = LedgerCards(files, form, month, code);
  if (cards.empty()) return;
  Ledger(printer, run, form, month, std::move(cards)).Print();
}

class LedgerSheet {
 public:
  static constexpr double kSmallFontSize = 7;
  static constexpr double kHeadingY = 40;

  // `title` opens the title line; the cards are the ledger's, in their order (not empty).
  LedgerSheet(Printer& printer, LedgerRun& run, LedgerForm form, std::int16_t month,
              std::string_view title, const LedgerLayout& layout,
              const std::vector<CardRecord>& cards);

  LedgerForm Form() const { return form_; }
  Printer& printer() { return printer_; }
  const LedgerColumns& Columns() const { return *columns_; }

  // A new page of the ledger: landscape, the title line, then the table's font and columns with
  // the current y at the headings.
  void StartPage();
  // The frame, drawn top, right, bottom, left, and the rules between the columns.
  void ClosePage(double bottom);
  // The ledger's end: a new page, turned back to portrait for what the run prints next.
  void Finish();

  // A text of column n, in the column's room: names and headings are cut when far too long.
  void At(int column, std::string_view text, Overflow overflow = Overflow::kClip);
  // A figure of column n, ending at the column's right edge; it is never cut.
  void Figure(int column, std::string_view text);
  // Goes on from the current x, in what is left of column n's room.
  void InColumn(int column, std::string_view text, Overflow overflow, Align align = Align::kLeft);
  // A smaller text in column n; the table's size comes back after it.
  void Small(int column, std::string_view text, Overflow overflow = Overflow::kClip,
             Align align = Align::kLeft);

  void LineFeed() { printer_.LineFeed(); }
  void Down(double millimetres) { printer_.SetCurrentY(printer_.CurrentY() + millimetres); }
  // A horizontal rule across the table at the current y.
  void Rule();
  // The double rule under the headings.
  void HeadingsRule();

 private:
  void Title();

  Printer& printer_;
  LedgerRun& run_;
  const LedgerForm form_;
  const std::int16_t month_;
  const std::string_view title_;
  const LedgerLayout layout_;
  const CardRecord& last_card_;
  std::optional<LedgerColumns> columns_;
};

}  // namespace rokuvane
