#pragma once
// The columns of the pay ledger's table: 18 columns of one amount each, wide enough for eight
// digits with their separators ("12,345,678", a month's totals), column 0 wider by three digits
// for the name, and the edges of the ruled table around them.

#include "print/printer.h"

namespace rokuvane {

inline constexpr int kLedgerColumnCount = 18;
inline constexpr double kLedgerTableFontSize = 7.5;
inline constexpr double kColumnBaseX = 5;
// A column's rules stand this far left of its text and right of its widest text.
inline constexpr double kLedgerRuleGap = 0.8;
inline constexpr double kTableLeft = kColumnBaseX - kLedgerRuleGap;
inline constexpr double kTableTop = 39;

class LedgerColumns {
 public:
  // Measures the column widths in the printer's current font at the table size; the printer's
  // font size is left as it was.
  explicit LedgerColumns(Printer& printer);

  // Where the text of column n starts; column 18 is past the table's right edge.
  double X(int n) const;
  // The room of column n's texts, from X(n) to one gap before the rule on its right.
  double CellWidth(int n) const { return RuleX(n + 1) - X(n) - kLedgerRuleGap; }
  double TableRight() const { return RuleX(kLedgerColumnCount); }
  // Where the rule left of column n runs.
  double RuleX(int n) const { return X(n) - kLedgerRuleGap; }
  void SetColumnX(Printer& printer, int n) const { printer.SetCurrentX(X(n)); }

 private:
  double name_extra_ = 0;    // width of "123"
  double column_width_ = 0;  // width of "12,345,678" and a gap on both sides
};

}  // namespace rokuvane
