#pragma once
// The keyboard discipline of the card's day grids, free of any widget: what a key typed into a
// stamp cell makes of the cell, and where the cell cursor goes after a complete stamp or Enter.
//
// Cells hold "hh:mm" on the 48-hour clock or nothing. Digits are typed without the colon: it is
// added after the second digit, a fifth digit starts the cell again, and a time whose hours pass
// 24 or whose minutes pass 59 is refused. A one-digit hour may be followed by its colon
// ("9:00" gives 09:00), and Enter finishes a time typed in part as the time it stands for
// ("900" gives 09:00, "17:" gives 17:00; TypedTimeText). Full-width digits and colons from an
// input method count as their ASCII forms.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

inline constexpr int kBackspaceKey = 8;
inline constexpr int kEnterKey = 13;

// Rows 1..16 and columns 1..4 of a day grid; tab 0 is the first grid, 1 the second.
inline constexpr int kFirstDayRow = 1;
inline constexpr int kLastDayRow = 16;
inline constexpr int kFirstStampColumn = 1;
inline constexpr int kLastStampColumn = 4;

struct CellKeyContext {
  int column = kFirstStampColumn;     // the cursor's column, 1..4
  bool enter_fills_standard = false;  // the company's "[Enter]で定時を入力する。" (Ret)
  std::string_view standard_start;    // the card's TeiST, for Enter in an empty arrival cell
  std::string_view standard_end;      // the card's TeiEN, for Enter in an empty leaving cell
  // A row beyond the end of the pay period takes no stamp; stamps an older file left there
  // can still be deleted.
  bool row_has_date = true;
};

struct CellKeyOutcome {
  bool beep = false;
  bool changed = false;  // the card now has changes (set even when the time is then refused)
  bool store = false;    // the cell and its stamp take `text`
  std::string text;
  bool advance = false;  // the cursor moves on (AdvanceCell)

  bool operator==(const CellKeyOutcome&) const = default;
};

// The key `key` (a character code: a digit, ":", kBackspaceKey, kEnterKey or anything else) typed
// into a cell holding `cell_text`. A time completed by a digit or by Enter is stored as
// "hh:mm" and moves on; one that is no time or is refused empties the cell with a beep and the
// cursor stays.
CellKeyOutcome ApplyCellKey(std::string_view cell_text, int key, const CellKeyContext& context);

struct CellPosition {
  int tab = 0;
  int row = kFirstDayRow;
  int col = kFirstStampColumn;

  bool operator==(const CellPosition&) const = default;
};

// Whether a row of a grid shows a day of the pay period (its day label is not empty).
using RowHasDate = std::function<bool(int tab, int row)>;

struct CellAdvance {
  // Rows of the starting grid that were finished on the way, in order: their day totals are
  // shown, and a bad one stops the move at that row.
  std::vector<int> finished_rows;
  CellPosition to;

  bool operator==(const CellAdvance&) const = default;
};

// The next cell after `from`: the next column, or column 1 of the next row after column 4;
// rows without a date are passed over; after the last row of the first grid (its
// `first_table_rows`, 15 or 16) row 1 of the second, and after the last row of the second grid
// (31 − first_table_rows) row 1 of the first.
CellAdvance AdvanceCell(CellPosition from, int first_table_rows, const RowHasDate& row_has_date);

}  // namespace rokuvane
