#pragma once
// A text printed into a cell of a report: as it is when it fits, else smaller, so that it never
// runs into the next cell or over a rule. A name or a label that is still too long at the
// smallest size is cut at a whole character and ends in "…"; a figure is never cut (a cut
// figure would be a wrong one), it only grows smaller.

#include <string_view>

#include "print/printer.h"

namespace rokuvane {

enum class Overflow {
  kClip,    // names and labels: smaller down to the smallest size, then cut with "…"
  kShrink,  // figures (amounts, codes, accounts, times): as small as it takes
};

// Where the text stands in the cell: from its left edge, or ending at its right edge.
enum class Align { kLeft, kRight };

// A text is not made smaller than this share of its size, nor than kSmallestFittedPoints.
inline constexpr double kSmallestFittedShare = 0.5;
inline constexpr double kSmallestFittedPoints = 5;

// Prints `text` into the cell that starts at the current position and is `width` wide (in the
// printer's unit). A smaller text keeps the bottom of the line, so it stands on the same line as
// its neighbours. The font size in force and the current y are left as they were; the current x
// ends after the text.
void PrintFitted(Printer& printer, std::string_view text, double width,
                 Overflow overflow = Overflow::kClip, Align align = Align::kLeft);

}  // namespace rokuvane
