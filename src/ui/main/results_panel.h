#pragma once
// The pay results beside the day grids: a heading row, then the card's statement rows (the pay,
// the deductions and what is paid out), each with its month total and the holidays' part.

#include <QFrame>

class QTableWidget;

namespace rokuvane {

struct CardRecord;

class ResultsPanel : public QFrame {
  Q_OBJECT

 public:
  explicit ResultsPanel(QWidget* parent = nullptr);

  // The heading row and the column widths, with one empty row below.
  void BuildHeading();
  // The statement rows of `card`, as its last computation left them.
  void Show(const CardRecord& card);
  // Back to the heading and one empty row.
  void Clear();

  // How much taller than its least height the grid would show a long statement whole.
  int WantedExtraHeight() const;

  // The results grid, with its objectName the same.
  QTableWidget* G2 = nullptr;

 private:
  int GridHeight(int rows) const;
};

}  // namespace rokuvane
