#pragma once
// The columns of the pay ledger's table: 18 columns of one amount each, column 0 wider by three
// digits for the name, and the edges of the ruled table around them.

#include "print/printer.h"

namespace rokuvane {

inline constexpr int kLedgerColumnCount = 18;
inline constexpr double kLedgerTableFontSize = 8;
inline constexpr double kColumnBaseX = 5;
// One millimetre left of the first text, as each column rule is left of its column's text.
inline constexpr double kTableLeft = kColumnBaseX - 1;
inline constexpr double kTableTop = 39;

class LedgerColumns {
 public:
  // Measures the column widths in the printer's current font at the table size; the printer's
  // font size is left as it was.
  explicit LedgerColumns(Printer& printer);

  // Where the text of column n starts; column 18 is the table's right edge.
  double X(int n) const;
  double TableRight() const { return X(kLedgerColumnCount); }
  // Where the rule left of column n runs.
  double RuleX(int n) const { return X(n) - 1; }
  void SetColumnX(Printer& printer, int n) const { printer.SetCurrentX(X(n)); }

 private:
  double name_extra_ = 0;    // width of "123"
  double column_width_ = 0;  // width of "1,234,567" plus 2 mm
};

}  // namespace rokuvane
