#include "print/print_runs.h"

#include <algorithm>

namespace rokuvane {

namespace {

// Ends a run that fails half way by dropping its document.
class DocumentGuard {
 public:
  explicit DocumentGuard(Printer& printer) : printer_(printer) {}
  ~DocumentGuard() {
    if (!ended_) printer_.AbortDoc();
  }
  DocumentGuard(const DocumentGuard&) = delete;
  DocumentGuard& operator=(const DocumentGuard&) = delete;
  void EndDoc() {
    printer_.EndDoc();
    ended_ = true;
  }

 private:
  Printer& printer_;
  bool ended_ = false;
};

}  // namespace

bool SheetChosen(const CardRecord& card, const MonthlyPrintChoice& choice) {
  const PrintItemChoices& items = choice.items;
  if (!items.Keisan) return false;
  if (items.OpKeisan == SheetScope::kSelected) {
    return std::find(choice.SelectedCodes.begin(), choice.SelectedCodes.end(), card.Code) !=
           choice.SelectedCodes.end();
  }
  // A damaged card may hold any class: only the three classes have a box.
  if (card.ku < 0 || card.ku >= static_cast<std::int16_t>(items.Check1.size())) return false;
  return items.Check1[static_cast<std::size_t>(card.ku)];
}

MonthlyPrintResult RunMonthlyPrint(Printer& printer, const CardFiles& files,
                                   const MonthlyPrintChoice& choice, const ReportBodies& bodies,
                                   const ShowCaption& caption) {
  MonthlyRun run;
  run.page = MeasurePage(printer.Caps());
  run.month = choice.month;
  run.month_text = choice.month_text;
  run.cards = MonthCards(files, choice.month);
  if (run.cards.empty()) return MonthlyPrintResult::kNoCards;

  DocumentGuard document(printer);
  printer.SetDrawWidth(3);
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontName(kGothicFont);

  bool printed = false;
  const std::size_t n = run.cards.size();
  for (std::size_t k = 0; k < n; ++k) {
    caption("印刷：給与計算書印刷中:" + std::to_string(k + 1) + "/" + std::to_string(n));
    const CardRecord card = ReadCard(files, run.cards[k].record_no);
    if (SheetChosen(card, choice)) {
      bodies.PrintPaySheet(card, run);
      printed = true;
    }
  }
  run.page_counter = 1;
  if (choice.items.Itiran) {
    caption("印刷：給与支払い一覧表印刷中");
    bodies.PrintPaymentList(run);
    printed = true;
  }
  if (choice.items.Daicho) {
    if (choice.items.Houtei) {
      caption("印刷：給与台帳（法定項目）印刷中");
      bodies.PrintLegalLedger(choice.month, run);
    } else {
      caption("印刷：給与台帳印刷中");
      bodies.PrintPayLedger(choice.month, run);
    }
    printed = true;
  }
  if (!printed) return MonthlyPrintResult::kNothingPrinted;
  document.EndDoc();
  return MonthlyPrintResult::kPrinted;
}

void RunPersonalLedgers(Printer& printer, const std::vector<std::int16_t>& codes,
                        const ReportBodies& bodies, const ShowCaption& caption, bool legal) {
  DocumentGuard document(printer);
  const std::size_t n = codes.size();
  for (std::size_t i = 0; i < n; ++i) {
    caption((legal ? "印刷：一人別給与台帳（法定項目）印刷中:" : "印刷：一人別給与台帳印刷中:") +
            std::to_string(i + 1) + "/" + std::to_string(n));
    (legal ? bodies.PrintLegalPersonalLedger : bodies.PrintPersonalLedger)(codes[i]);
  }
  document.EndDoc();
}

}  // namespace rokuvane
