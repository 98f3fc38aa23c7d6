#include "print/report_bodies.h"

#include "payroll/card_month.h"
#include "print/legal_ledger.h"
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
                            s->company.Sya.text, PayDate(year, run.month, s->company)};
    PrintPaySheet(*p, sheet, card);
  };
  bodies.PrintPaymentList = [p, s](MonthlyRun& run) {
    PaymentListRun list{YearNumber(s->DataYear), run.month_text, run.month, s->company,
                        run.page_counter};
    PrintPaymentList(*p, list, *s->files, s->employee_file);
    run.page_counter = list.page_counter;
  };
  // Each ledger is a run of its own: its pages count from 1.
  using LedgerBody = void (*)(Printer&, LedgerRun&, const CardFiles&, std::int16_t);
  auto ledger = [p, s](LedgerBody print, std::int16_t month_or_code) {
    LedgerRun run{s->DataYear, s->company, 0, YearNumber(s->DataYear), s->employee_file};
    print(*p, run, *s->files, month_or_code);
  };
  bodies.PrintPayLedger = [ledger](std::int16_t month, MonthlyRun&) {
    ledger(PrintPayLedger, month);
  };
  bodies.PrintPersonalLedger = [ledger](std::int16_t code) { ledger(PrintPersonalLedger, code); };
  bodies.PrintLegalLedger = [ledger](std::int16_t month, MonthlyRun&) {
    ledger(PrintLegalLedger, month);
  };
  bodies.PrintLegalPersonalLedger = [ledger](std::int16_t code) {
    ledger(PrintLegalPersonalLedger, code);
  };
  return bodies;
}

}  // namespace rokuvane
