#include "forms/card_keys.h"

#include <algorithm>
#include <optional>

#include "cards/pay_period.h"
#include "forms/typed_text.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr std::size_t kFullStampLength = 5;  // "hh:mm"
constexpr int kHighestHour = 24;
constexpr int kHighestMinute = 59;
// The characters an input method in full-width mode sends for the digits and the colon.
constexpr int kFullWidthZero = 0xFF10;
constexpr int kFullWidthNine = 0xFF19;
constexpr int kFullWidthColon = 0xFF1A;

int HalfWidthKey(int key) {
  if (key >= kFullWidthZero && key <= kFullWidthNine) return '0' + (key - kFullWidthZero);
  if (key == kFullWidthColon) return ':';
  return key;
}

bool IsValidStamp(std::string_view text) {
  if (text.size() != kFullStampLength || text[2] != ':') return false;
  const double hours = NumericValue(text.substr(0, 2), kLeadingWholeNumber);
  const double minutes = NumericValue(text.substr(3, 2), kLeadingWholeNumber);
  return hours <= kHighestHour && minutes <= kHighestMinute;
}

// The cell holds all of a time: five characters, or a one-digit hour with its minutes ("9:00").
bool IsComplete(std::string_view text) {
  return text.size() >= kFullStampLength || (text.size() == 4 && text[1] == ':');
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A typed time as the stamp it stands for, or an empty cell and a beep when it is none.
void Settle(std::string text, CellKeyOutcome& outcome) {
  const std::optional<std::string> stamp = TypedTimeText(text);
  if (stamp && IsValidStamp(*stamp)) {
    outcome.text = *stamp;
    outcome.advance = true;
  } else {
    outcome.text.clear();
    outcome.beep = true;
  }
}

CellKeyOutcome TypeDigit(std::string_view cell_text, char digit) {
  CellKeyOutcome outcome;
  outcome.changed = true;
  outcome.store = true;
  std::string text(IsComplete(cell_text) ? std::string_view() : cell_text);
  text += digit;
  if (text.size() == 2 && AllDigits(text)) text += ':';
  if (IsComplete(text)) {
    Settle(std::move(text), outcome);
  } else {
    outcome.text = std::move(text);
  }
  return outcome;
}

// The colon after a one-digit hour ("9:"); the colon the cell already has after two digits is
// taken as typed. Anywhere else it is refused.
CellKeyOutcome TypeColon(std::string_view cell_text) {
  CellKeyOutcome outcome;
  if (!cell_text.empty() && cell_text.back() == ':' && !IsComplete(cell_text)) return outcome;
  if (cell_text.size() == 1 && AllDigits(cell_text)) {
    outcome.changed = true;
    outcome.store = true;
    outcome.text = std::string(cell_text) + ":";
    return outcome;
  }
  outcome.beep = true;
  return outcome;
}

CellKeyOutcome PressEnter(std::string_view cell_text, const CellKeyContext& context) {
  CellKeyOutcome outcome;
  outcome.advance = true;
  if (!cell_text.empty()) {
    // A time typed in part ("90:0" of 9, 0, 0; "9:"; "17:") is finished as the time it stands
    // for. A whole stamp, also one an older file left, is only passed over.
    if (!context.row_has_date || IsComplete(cell_text)) return outcome;
    outcome.advance = false;
    outcome.changed = true;
    outcome.store = true;
    Settle(std::string(cell_text), outcome);
    return outcome;
  }
  if (!context.enter_fills_standard) return outcome;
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
  key = HalfWidthKey(key);
  const bool digit = key >= '0' && key <= '9';
  if (digit && context.row_has_date) return TypeDigit(cell_text, static_cast<char>(key));
  if (key == ':' && context.row_has_date) return TypeColon(cell_text);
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
