#include "print/ledger_columns.h"

#include <string>

namespace rokuvane {

LedgerColumns::LedgerColumns(Printer& printer, const LedgerLayout& layout)
    : count_(layout.columns) {
  const double size = printer.FontSize();
  printer.SetFontSize(layout.font_size);
  // The table fonts are fixed pitch: a digit is as wide as any half-width character.
  const double half = printer.TextWidth("0");
  first_width_ = layout.first_halves * half + 2 * kLedgerRuleGap;
  column_width_ = layout.figure_halves * half + 2 * kLedgerRuleGap;
  printer.SetFontSize(size);
}

double LedgerColumns::X(int n) const {
  if (n <= 0) return kColumnBaseX;
  return kColumnBaseX + first_width_ + (n - 1) * column_width_;
}

}  // namespace rokuvane
