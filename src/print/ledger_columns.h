#pragma once
// The columns of a pay ledger's table and the edges of the ruled table around them. Column 0
// (the name, or the month) has a width of its own; every other column holds one figure and is
// as wide as the figures of the layout: the pay ledger's eight digits with their separators
// ("12,345,678", a month's totals), the wage ledger's hours ("1234時間56分").

#include "print/printer.h"

namespace rokuvane {

inline constexpr double kLedgerTableFontSize = 7.5;
inline constexpr double kColumnBaseX = 5;
// A column's rules stand this far left of its text and right of its widest text.
inline constexpr double kLedgerRuleGap = 0.8;
inline constexpr double kTableLeft = kColumnBaseX - kLedgerRuleGap;
inline constexpr double kTableTop = 39;

struct LedgerLayout {
  int columns = 0;
  // The widths of a figure column and of column 0, in half-width characters of the table font.
  int figure_halves = 0;
  int first_halves = 0;
  double font_size = kLedgerTableFontSize;  // of the table's texts
};

// The pay ledger: 18 columns, column 0 three digits wider than the others.
inline constexpr LedgerLayout kPayLedgerLayout{18, 10, 13, kLedgerTableFontSize};
inline constexpr int kLedgerColumnCount = kPayLedgerLayout.columns;

class LedgerColumns {
 public:
  // Measures the column widths in the printer's current font at the layout's size; the
  // printer's font size is left as it was.
  LedgerColumns(Printer& printer, const LedgerLayout& layout = kPayLedgerLayout);

  int Count() const { return count_; }
  // Where the text of column n starts; column Count() is past the table's right edge.
  double X(int n) const;
  // The room of column n's texts, from X(n) to one gap before the rule on its right.
  double CellWidth(int n) const { return RuleX(n + 1) - X(n) - kLedgerRuleGap; }
  double TableRight() const { return RuleX(count_); }
  // Where the rule left of column n runs.
  double RuleX(int n) const { return X(n) - kLedgerRuleGap; }
  void SetColumnX(Printer& printer, int n) const { printer.SetCurrentX(X(n)); }

 private:
  int count_ = 0;
  double first_width_ = 0;   // column 0 with a gap on both sides
  double column_width_ = 0;  // a figure column with a gap on both sides
};

}  // namespace rokuvane
