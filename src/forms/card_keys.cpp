#include "forms/card_keys.h"

#include <algorithm>

#include "store/pay_period.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr std::size_t kFullStampLength = 5;  // "hh:mm"
constexpr int kHighestHour = 24;
constexpr int kHighestMinute = 59;

bool IsValidStamp(std::string_view text) {
  const double hours = NumericValue(text.substr(0, 2), kLeadingWholeNumber);
  const double minutes = NumericValue(text.substr(3, 2), kLeadingWholeNumber);
  return hours <= kHighestHour && minutes <= kHighestMinute;
}

CellKeyOutcome TypeDigit(std::string_view cell_text, char digit) {
  CellKeyOutcome outcome;
  outcome.changed = true;
  outcome.store = true;
  std::string text(cell_text.size() >= kFullStampLength ? std::string_view() : cell_text);
  text += digit;
  if (text.size() == 2) text += ':';
  if (text.size() == kFullStampLength) {
    if (IsValidStamp(text)) {
      outcome.advance = true;
    } else {
      outcome.beep = true;
      text.clear();
    }
  }
  outcome.text = std::move(text);
  return outcome;
}

CellKeyOutcome PressEnter(std::string_view cell_text, const CellKeyContext& context) {
  CellKeyOutcome outcome;
  outcome.advance = true;
  if (!context.enter_fills_standard || !cell_text.empty()) return outcome;
  if (context.column == kFirstStampColumn) {
    outcome.text = std::string(context.standard_start);
  } else if (context.column == kLastStampColumn) {
    outcome.text = std::string(context.standard_end);
  } else {
    return outcome;
  }
  if (!context.row_has_date) {
    outcome.text.clear();
    outcome.beep = true;
    return outcome;
  }
  outcome.changed = true;
  outcome.store = true;
  return outcome;
}

}  // namespace

CellKeyOutcome ApplyCellKey(std::string_view cell_text, int key, const CellKeyContext& context) {
  if (key == kBackspaceKey) {
    CellKeyOutcome outcome;
    outcome.changed = true;
    outcome.store = true;
    return outcome;
  }
  if (key == kEnterKey) return PressEnter(cell_text, context);
  const bool digit = key >= '0' && key <= '9';
  if (digit && context.row_has_date) return TypeDigit(cell_text, static_cast<char>(key));
  CellKeyOutcome refused;
  refused.beep = true;
  return refused;
}

CellAdvance AdvanceCell(CellPosition from, int first_table_rows, const RowHasDate& row_has_date) {
  const int first_rows = EffectiveFirstTableRows(first_table_rows);
  const int tab = from.tab == 1 ? 1 : 0;
  const int last_row = tab == 0 ? first_rows : kPaySlots - first_rows;
  int row = std::clamp(from.row, kFirstDayRow, kLastDayRow);
  int col = std::clamp(from.col, kFirstStampColumn, kLastStampColumn);

  CellAdvance advance;
  // Each pass either ends or moves down a row, so the rows of one grid bound the loop.
  for (;;) {
    const int finished = row;
    const bool row_done = col == kLastStampColumn;
    ++col;
    if (row_done) {
      ++row;
      col = kFirstStampColumn;
      advance.finished_rows.push_back(finished);
    }
    if (row > last_row) {
      advance.to = {1 - tab, kFirstDayRow, kFirstStampColumn};
      return advance;
    }
    if (row_has_date && !row_has_date(tab, row)) {
      col = kLastStampColumn;
      continue;
    }
    advance.to = {tab, row, col};
    return advance;
  }
}

}  // namespace rokuvane
