#include "ui/main/day_grid.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace rokuvane {
namespace {

constexpr int kRowHeight = 20;

bool IsStampCell(int row, int col) {
  return row >= 1 && row < DayGrid::kRows && col >= 1 && col < DayGrid::kColumns;
}

}  // namespace

DayGrid::DayGrid(QWidget* parent) : QTableWidget(kRows, kColumns, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab leaves the grid, as it leaves any other control.
  setTabKeyNavigation(false);
  setFocusPolicy(Qt::StrongFocus);

  const QBrush fixed_background = palette().button();
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      auto* item = new QTableWidgetItem();
      if (IsStampCell(row, col)) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignCenter);
      } else {
        // Headings and day labels: never the cursor's cell.
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(fixed_background);
        item->setForeground(palette().buttonText());
        item->setTextAlignment(Qt::AlignCenter);
      }
      setItem(row, col, item);
    }
  }
  SetCursor(1, 1);

  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int previous_row, int previous_col) {
            if (placing_cursor_ || !IsStampCell(row, col)) return;
            emit CursorMoved(row, col, previous_row, previous_col);
          });
}

QTableWidgetItem* DayGrid::Cell(int row, int col) const {
  if (row < 0 || row >= kRows || col < 0 || col >= kColumns) return nullptr;
  return item(row, col);
}

QString DayGrid::CellText(int row, int col) const {
  const QTableWidgetItem* cell = Cell(row, col);
  return cell ? cell->text() : QString();
}

void DayGrid::SetCellText(int row, int col, const QString& text) {
  if (QTableWidgetItem* cell = Cell(row, col)) cell->setText(text);
}

int DayGrid::CursorRow() const { return std::max(currentRow(), 1); }
int DayGrid::CursorCol() const { return std::max(currentColumn(), 1); }

void DayGrid::SetCursor(int row, int col) {
  placing_cursor_ = true;
  setCurrentCell(std::clamp(row, 1, kRows - 1), std::clamp(col, 1, kColumns - 1));
  placing_cursor_ = false;
}

void DayGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
      emit KeyTyped(8);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit KeyTyped(13);
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      event->ignore();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      QTableWidget::keyPressEvent(event);
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (text.isEmpty()) {
    event->ignore();
    return;
  }
  emit KeyTyped(static_cast<int>(text.at(0).unicode()));
}

void DayGrid::inputMethodEvent(QInputMethodEvent* event) {
  const QString committed = event->commitString();
  event->accept();
  for (QChar c : committed) emit KeyTyped(static_cast<int>(c.unicode()));
}

void DayGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && index.column() == 0 && index.row() >= 1) {
    // A day label takes the cursor to its row; the column stays.
    setCurrentCell(index.row(), CursorCol());
    return;
  }
  if (index.isValid() && !IsStampCell(index.row(), index.column())) return;
  QTableWidget::mousePressEvent(event);
}

void DayGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit Clicked();
}

void DayGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && index.column() == 0 && index.row() >= 1) {
    setCurrentCell(index.row(), CursorCol());
  }
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace rokuvane
