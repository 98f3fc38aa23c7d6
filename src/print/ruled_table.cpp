#include "print/ruled_table.h"

#include <cmath>
#include <string>

namespace rokuvane {

namespace {
constexpr double kCellMargin = 0.5;
constexpr double kRuleGap = 1;
}  // namespace

RuledTable::RuledTable(Printer& printer, double left, double top,
                       const std::vector<int>& column_blanks)
    : printer_(printer),
      top_(top),
      row_h_(std::round(printer.TextHeight(" ") + kRuleGap)),
      edges_{left} {
  for (int blanks : column_blanks) {
    edges_.push_back(edges_.back() + printer.TextWidth(std::string(blanks, ' ')) + kRuleGap);
  }
}

void RuledTable::Cell(int row, int column, std::string_view text, Overflow overflow) {
  const double left = edges_.at(column);
  const double right = edges_.at(column + 1);
  printer_.SetCurrentX(left + kCellMargin);
  printer_.SetCurrentY(top_ + row * row_h_ + kCellMargin);
  PrintFitted(printer_, text, right - left - 2 * kCellMargin, overflow);
}

void RuledTable::Rule(int rows) {
  if (rows < 1) return;
  const double bottom = top_ + rows * row_h_;
  for (double x : edges_) printer_.Line(x, top_, x, bottom);
  for (int r = 0; r <= rows; ++r) {
    const double y = top_ + r * row_h_;
    printer_.Line(edges_.front(), y, edges_.back(), y);
  }
}

}  // namespace rokuvane
