#pragma once
// The two print runs of the print dialog: the monthly print (calculation sheets, payment list,
// pay ledger of one month) and the personal ledgers of selected employees. They decide which
// cards print, in which order and with which progress captions; the report bodies that draw the
// pages are handed in, so a run is tested with bodies that only record their calls.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "print/print_form_settings.h"
#include "print/printer.h"
#include "print/report_cards.h"
#include "store/card_files.h"
#include "store/card_record.h"

namespace rokuvane {

inline constexpr std::string_view kNothingToPrintMessage = "印刷するデーターはありません。";

// What a monthly run hands its report bodies.
struct MonthlyRun {
  PageMeasurements page;           // of the current printer, taken once per run
  std::int16_t month = 0;          // the month printed
  std::string month_text;          // the month as typed in the dialog
  std::vector<IndexedCard> cards;  // the month's card list, by ascending employee code
  int page_counter = 1;            // the payment list's pages; 1 when the list starts
};

struct ReportBodies {
  // One page for the card.
  std::function<void(const CardRecord& card, MonthlyRun& run)> PrintPaySheet;
  std::function<void(MonthlyRun& run)> PrintPaymentList;
  std::function<void(std::int16_t month, MonthlyRun& run)> PrintPayLedger;
  // Nothing for an employee without cards.
  std::function<void(std::int16_t code)> PrintPersonalLedger;
  // The same two as wage ledgers with the items the law asks for (legal_ledger.h).
  std::function<void(std::int16_t month, MonthlyRun& run)> PrintLegalLedger;
  std::function<void(std::int16_t code)> PrintLegalPersonalLedger;
};

// Shows a progress caption in the dialog's title at once.
using ShowCaption = std::function<void(const std::string& caption)>;

struct MonthlyPrintChoice {
  std::int16_t month = 0;
  std::string month_text;
  PrintItemChoices items;
  std::vector<std::int16_t> SelectedCodes;  // for SheetScope::kSelected
};

enum class MonthlyPrintResult {
  kNoCards,         // no card of the month: nothing was set or printed
  kNothingPrinted,  // cards, but nothing chosen printed any of them
  kPrinted,         // the document was ended
};

// The calculation sheet of this card is chosen: the sheets are checked and either they go by
// pay class and the card's class is checked, or they go to the selected employees and the
// card's employee is one of them. A card whose class is none of the three has no box.
bool SheetChosen(const CardRecord& card, const MonthlyPrintChoice& choice);

// The monthly print on `printer` of the cards in `files`. Both results other than kPrinted are
// told to the operator with kNothingToPrintMessage.
MonthlyPrintResult RunMonthlyPrint(Printer& printer, const CardFiles& files,
                                   const MonthlyPrintChoice& choice, const ReportBodies& bodies,
                                   const ShowCaption& caption);

// The personal ledger of each code in its order (the wage ledger's with `legal`), then the end
// of the document.
void RunPersonalLedgers(Printer& printer, const std::vector<std::int16_t>& codes,
                        const ReportBodies& bodies, const ShowCaption& caption, bool legal = false);

}  // namespace rokuvane
