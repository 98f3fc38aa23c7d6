#include "print/report_bodies.h"

#include "print/pay_ledger.h"
#include "print/pay_sheet.h"
#include "print/payment_list.h"
#include "store/text_values.h"

namespace rokuvane {

namespace {

// The year folder's name as a number; a name that is no year gives 0 and prints as such.
int YearNumber(const std::string& data_year) {
  const double value = NumericValue(data_year);
  return value >= 0 && value <= 9999 ? static_cast<int>(value) : 0;
}

}  // namespace

ReportBodies StandardReportBodies(Printer& printer, const ReportSources& sources) {
  ReportBodies bodies;
  const ReportSources* s = &sources;
  Printer* p = &printer;
  bodies.PrintPaySheet = [p, s](const CardRecord& card, MonthlyRun& run) {
    const int year = YearNumber(s->DataYear);
    const PaySheetRun sheet{run.page, SheetMonthDays(s->edited_card_sime, run.month, year), year,
                            s->company.Sya.text};
    PrintPaySheet(*p, sheet, card);
  };
  bodies.PrintPaymentList = [p, s](MonthlyRun& run) {
    PaymentListRun list{YearNumber(s->DataYear), run.month_text, run.month, s->company,
                        run.page_counter};
    PrintPaymentList(*p, list, *s->files, s->employee_file);
    run.page_counter = list.page_counter;
  };
  bodies.PrintPayLedger = [p, s](std::int16_t month, MonthlyRun&) {
    LedgerRun ledger{s->DataYear, s->company};
    PrintPayLedger(*p, ledger, *s->files, month);
  };
  bodies.PrintPersonalLedger = [p, s](std::int16_t code) {
    LedgerRun ledger{s->DataYear, s->company};
    PrintPersonalLedger(*p, ledger, *s->files, code);
  };
  return bodies;
}

}  // namespace rokuvane
