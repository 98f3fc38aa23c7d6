#include "print/ledger_columns.h"

namespace rokuvane {

LedgerColumns::LedgerColumns(Printer& printer) {
  const double size = printer.FontSize();
  printer.SetFontSize(kLedgerTableFontSize);
  name_extra_ = printer.TextWidth("123");
  column_width_ = printer.TextWidth("12,345,678") + 2 * kLedgerRuleGap;
  printer.SetFontSize(size);
}

double LedgerColumns::X(int n) const {
  if (n <= 0) return kColumnBaseX;
  return kColumnBaseX + name_extra_ + n * column_width_;
}

}  // namespace rokuvane
