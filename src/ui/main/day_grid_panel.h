#pragma once
// The two day grids of the card on their tabs ("前半", "後半"), with each line's total beside
// it: the keys typed into the stamp cells, the cursor and the tab the focus is on, the holiday
// marks, and the lines' totals with the report of a bad line. What the card as a whole allows
// (whether it takes stamps, the paid-month question) is the DayGridHost's.

#include <QWidget>
#include <array>
#include <string>

#include "forms/card_entry.h"

class QLabel;
class QTabWidget;

namespace rokuvane {

struct CardRecord;
class Session;
class DayGrid;
class FocusEntry;

// What the day grids need from the card around them.
class DayGridHost {
 public:
  virtual ~DayGridHost() = default;

  // The card month the days belong to (1..12).
  virtual int Month() const = 0;
  // A card is on the surface.
  virtual bool HasCard() const = 0;
  // Keys may change the stamps: a card is shown, it is no fixed-salary card and no paid month
  // still protected.
  virtual bool TakesStamps() const = 0;
  // The focus came to a day grid. False when the card takes no stamps and the host has sent
  // the focus on.
  virtual bool AcceptGridFocus() = 0;
  // The operator clicked into day grid `g` of the shown card: a paid month asks first, a
  // fixed-salary card is refused.
  virtual void GridClicked(int g) = 0;
  // A key or a holiday mark changed the card.
  virtual void CardEdited() = 0;
};

class DayGridPanel : public QWidget {
  Q_OBJECT

 public:
  // The grids' focus handlers are given to `focus`, the focus entry of the whole card.
  DayGridPanel(Session& session, FocusEntry& focus, DayGridHost& host, QWidget* parent = nullptr);

  // The stamp headings and widths; cursors on row 1, column 1.
  void BuildGrids();
  // The days of the card being edited (CompanyYear::card), its stamps and each line's total (a bad
  // line is not reported here: see ReportFirstBadRow); cursors on row 1, column 1.
  void ShowCard(CardDayRows days);
  // No stamps and no totals.
  void Empty();
  // The stamp texts of the grids into `card`.
  void CopyStampsInto(CardRecord& card) const;

  // Shows the tab of grid `g` and moves the focus to the grid, with what that runs.
  void FocusGrid(int g);
  // Shows tab `tab` without moving the focus between controls.
  void ShowTab(int tab);
  // The cursor of grid `g` on row 1, column 1.
  void CursorHome(int g);

  // The first line of the card being edited with bad stamps, reported on its row; nothing when
  // none.
  void ReportFirstBadRow();
  // Every row's day total again, as the card's stamps now stand (after the month was computed,
  // a stamp corrected without finishing its row shows its total); no message.
  void ShowDayTotals();
  // Tells `message` with the focus on line `r` of grid `h`.
  void ShowBadRow(int h, int r, const std::string& message);

  // Controls, with their objectName the same (arrays with the index in parentheses).
  QTabWidget* SSTab1 = nullptr;       // tabs "前半" and "後半", one day grid each
  std::array<DayGrid*, 2> Grid1{};    // day grids of the first and second table
  std::array<QLabel*, 32> Lab_Fun{};  // [row + 16 * tab - 1]: the day total beside a row

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ConnectControls();
  // Sizes day grid h to show every row and column, and its totals column to match.
  void FitDayGrid(int h);
  // Puts each day-total label of grid h level with its row.
  void PlaceDayTotals(int h);

  void OnTabChanged(int tab);
  void OnGridFocusIn(int g);
  void OnGridClick(int g);
  void OnGridDoubleClick(int g);
  void OnGridCursorMoved(int g, int row, int col, int previous_row);
  void OnGridKey(int g, int key);
  void AdvanceFrom(int g);
  // The total beside line r of grid h; false for a bad line, which is reported when asked.
  bool ShowDayTotal(int h, int r, bool report_bad_row = true);

  Session& session_;
  FocusEntry& focus_;
  DayGridHost& host_;

  // The cell the keys work on: where the panel last put the cursor or the operator moved it.
  int CurRow = 1;
  int CurCol = 1;
  std::array<std::array<std::string, 17>, 2> day_labels_{};
  std::array<std::array<bool, 17>, 2> row_dated_{};
  std::array<QWidget*, 2> day_total_columns_{};
  bool switching_tab_ = false;
};

}  // namespace rokuvane
