#pragma once
// A table of ruled cells on a report page. Each column is as wide as a number of blanks in the
// printer's current font plus 1 mm, each row one text line plus 1 mm in whole millimetres, and a
// cell's text starts half a millimetre inside its top left corner and stays half a millimetre
// inside its right edge (PrintFitted: smaller, or cut, never into the next cell). The rules are
// drawn once the rows of a page are known, so a table that runs over a page is ruled page by page.

#include <string_view>
#include <vector>

#include "print/fitted_text.h"
#include "print/printer.h"

namespace rokuvane {

class RuledTable {
 public:
  // Measures the columns and the row height in the printer's current font.
  RuledTable(Printer& printer, double left, double top, const std::vector<int>& column_blanks);

  double Top() const { return top_; }
  // Where the table goes on, on a new page.
  void SetTop(double top) { top_ = top; }
  double RowH() const { return row_h_; }
  // x(0) .. x(last): the left edge of every column and the right edge of the last one.
  const std::vector<double>& Edges() const { return edges_; }

  // Prints `text` in row `row`, column `column`; the current y stays on that row.
  void Cell(int row, int column, std::string_view text, Overflow overflow = Overflow::kClip);
  // Rules the first `rows` rows from the top: a vertical line at every column edge, then a
  // horizontal line at every row edge across the table. The current position ends at the bottom
  // right corner. No rows, no rules.
  void Rule(int rows);

 private:
  Printer& printer_;
  double top_;
  double row_h_;
  std::vector<double> edges_;
};

}  // namespace rokuvane
