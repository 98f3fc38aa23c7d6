#pragma once
// One day grid of the card: 17 rows and 5 columns, row 0 the headings and column 0 the day
// labels, rows 1..16 and columns 1..4 the stamp cells. The grid does not edit its cells itself:
// it hands every typed key to its owner, which decides what the cell becomes, and reports the
// cursor moves, clicks and double clicks the operator makes.

#include <QString>
#include <QTableWidget>

namespace rokuvane {

class DayGrid : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kRows = 17;
  static constexpr int kColumns = 5;

  explicit DayGrid(QWidget* parent = nullptr);

  QString CellText(int row, int col) const;
  void SetCellText(int row, int col, const QString& text);

  int CursorRow() const;
  int CursorCol() const;
  // Puts the cursor on a stamp cell; a move made here is not reported as the operator's.
  void SetCursor(int row, int col);

 signals:
  // A character key (a digit, 8 for Backspace, 13 for Enter, or any other character code).
  void KeyTyped(int key);
  // The operator moved the cursor (keys or mouse).
  void CursorMoved(int row, int col, int previous_row, int previous_col);
  void Clicked();
  void DoubleClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Text an input method commits (full-width digits typed in its Japanese mode) comes as keys.
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QTableWidgetItem* Cell(int row, int col) const;

  bool placing_cursor_ = false;
};

}  // namespace rokuvane
