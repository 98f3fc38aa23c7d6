#include "ui/main/day_grid_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "forms/card_keys.h"
#include "payroll/daily.h"
#include "payroll/times.h"
#include "ui/main/day_grid.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

constexpr int kDayLabelColumnWidth = 510 / 15;  // 510 twips, at 15 twips a pixel
constexpr int kStampColumnWidth = 52;
constexpr int kDayTotalWidth = 48;

const char* const kStampHeadings[] = {"出 勤", "外 出", "再 入", "退 出"};

// Lab_Fun holds the totals of both grids: rows 1..16 of grid h at 16 * h + row - 1.
int DayTotalIndex(int h, int r) { return r + 16 * h - 1; }

}  // namespace

DayGridPanel::DayGridPanel(Session& session, FocusEntry& focus, DayGridHost& host, QWidget* parent)
    : QWidget(parent), session_(session), focus_(focus), host_(host) {
  BuildControls();
  ConnectControls();
}

// ---- Building ----

void DayGridPanel::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  for (int h = 0; h < 2; ++h) {
    auto* page = new QWidget(SSTab1);
    auto* page_layout = new QHBoxLayout(page);
    Grid1[h] = new DayGrid(page);
    Grid1[h]->setObjectName(IndexedName("Grid1", h));
    // The totals column is as tall as the grid and both keep to the top of the page, so that a
    // label placed at its row's offset stays level with the row however tall the page grows.
    // The labels are placed by hand rather than by a layout, so a hidden one leaves its row
    // empty instead of pulling the rows below it up.
    day_total_columns_[h] = new QWidget(page);
    day_total_columns_[h]->setFixedWidth(kDayTotalWidth);
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      const int index = DayTotalIndex(h, r);
      Lab_Fun[index] = new QLabel(day_total_columns_[h]);
      Lab_Fun[index]->setObjectName(IndexedName("Lab_Fun", index));
      Lab_Fun[index]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Lab_Fun[index]->hide();
    }
    page_layout->addWidget(Grid1[h], 0, Qt::AlignTop);
    page_layout->addWidget(day_total_columns_[h], 0, Qt::AlignTop);
    page_layout->addStretch();
    SSTab1->addTab(page, h == 0 ? "前半" : "後半");
    FitDayGrid(h);
    Grid1[h]->viewport()->installEventFilter(this);
    connect(Grid1[h]->verticalHeader(), &QHeaderView::sectionResized, this,
            [this, h] { PlaceDayTotals(h); });
    connect(Grid1[h]->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, h] { PlaceDayTotals(h); });
  }
  layout->addWidget(SSTab1);
}

void DayGridPanel::ConnectControls() {
  Operator& op = *session_.op;
  connect(SSTab1, &QTabWidget::currentChanged, this,
          [this, &op](int tab) { Guarded(op, [&] { OnTabChanged(tab); }); });
  for (int g = 0; g < 2; ++g) {
    connect(Grid1[g], &DayGrid::KeyTyped, this,
            [this, &op, g](int key) { Guarded(op, [&] { OnGridKey(g, key); }); });
    connect(Grid1[g], &DayGrid::CursorMoved, this,
            [this, &op, g](int row, int col, int previous_row, int) {
              Guarded(op, [&] { OnGridCursorMoved(g, row, col, previous_row); });
            });
    connect(Grid1[g], &DayGrid::Clicked, this,
            [this, &op, g] { Guarded(op, [&] { OnGridClick(g); }); });
    connect(Grid1[g], &DayGrid::DoubleClicked, this,
            [this, &op, g] { Guarded(op, [&] { OnGridDoubleClick(g); }); });
  }
  focus_.On(Grid1[0], [this] { OnGridFocusIn(0); });
  focus_.On(Grid1[1], [this] { OnGridFocusIn(1); });
  // The tab bar hands the focus on to the grid of its tab.
  focus_.On(SSTab1, [this] { FocusGrid(SSTab1->currentIndex() == 1 ? 1 : 0); });
}

void DayGridPanel::FitDayGrid(int h) {
  DayGrid* grid = Grid1[h];
  grid->setColumnWidth(0, kDayLabelColumnWidth);
  for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
    grid->setColumnWidth(c, kStampColumnWidth);
  }
  // Every row in view: the grid never scrolls, so a row's offset is fixed.
  int width = 2 * grid->frameWidth();
  for (int c = 0; c < DayGrid::kColumns; ++c) width += grid->columnWidth(c);
  int height = 2 * grid->frameWidth();
  for (int r = 0; r < DayGrid::kRows; ++r) height += grid->rowHeight(r);
  grid->setFixedSize(width, height);
  day_total_columns_[h]->setFixedHeight(height);
  PlaceDayTotals(h);
}

void DayGridPanel::PlaceDayTotals(int h) {
  DayGrid* grid = Grid1[h];
  for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
    const int top = grid->viewport()->mapTo(grid, QPoint(0, grid->rowViewportPosition(r))).y();
    Lab_Fun[DayTotalIndex(h, r)]->setGeometry(0, top, kDayTotalWidth, grid->rowHeight(r));
  }
}

bool DayGridPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
      event->type() == QEvent::Show) {
    // The grid lays out its viewport late: the hidden headers leave it offset until it is
    // shown, and a move made while it was hidden may arrive before its final place.
    for (int h = 0; h < 2; ++h) {
      if (Grid1[h] != nullptr && watched == Grid1[h]->viewport()) PlaceDayTotals(h);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DayGridPanel::BuildGrids() {
  for (int h = 0; h < 2; ++h) {
    for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
      Grid1[h]->SetCellText(0, c, kStampHeadings[c - 1]);
    }
    Grid1[h]->SetCursor(1, 1);
    FitDayGrid(h);
  }
}

// ---- The card's days ----

void DayGridPanel::ShowCard(CardDayRows days) {
  day_labels_ = std::move(days.labels);
  row_dated_ = days.dated;
  const CardRecord& card = session_.year.card();
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      Grid1[h]->SetCellText(r, 0, QText(day_labels_[h][r]));
      for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
        const std::string& stamp = card.Dakoku[h][r][c].text;
        Grid1[h]->SetCellText(r, c,
                              stamp.find(':') != std::string::npos ? QText(stamp) : QString());
      }
      // A bad line is reported once for the whole card (ReportFirstBadRow), not per line.
      ShowDayTotal(h, r, false);
    }
  }
  for (DayGrid* grid : Grid1) grid->SetCursor(1, 1);
  CurRow = 1;
  CurCol = 1;
}

void DayGridPanel::Empty() {
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
        Grid1[h]->SetCellText(r, c, QString());
      }
      Lab_Fun[DayTotalIndex(h, r)]->hide();
    }
    Grid1[h]->SetCursor(1, 1);
  }
}

void DayGridPanel::CopyStampsInto(CardRecord& card) const {
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
        card.Dakoku[h][r][c] = StdText(Grid1[h]->CellText(r, c));
      }
    }
  }
}

// ---- Totals and bad lines ----

bool DayGridPanel::ShowDayTotal(int h, int r, bool report_bad_row) {
  if (h < 0 || h > 1 || r < kFirstDayRow || r > kLastDayRow) return true;
  QLabel* label = Lab_Fun[DayTotalIndex(h, r)];
  const DayTotal total = ComputeDayTotal(session_.year.card(), session_.year.company(),
                                         session_.year.DataYear(), host_.Month(), h, r);
  switch (total.kind) {
    case DayTotal::Kind::kHidden:
      label->hide();
      return true;
    case DayTotal::Kind::kMinutes:
      label->setText(QText(MinutesToClock(total.minutes)));
      label->show();
      return true;
    case DayTotal::Kind::kBadRow:
      label->hide();
      if (report_bad_row) {
        ShowBadRow(
            h, r,
            BadRowMessage(session_.year.card(), session_.year.DataYear(), host_.Month(), h, r));
      }
      return false;
  }
  return true;
}

void DayGridPanel::ShowDayTotals() {
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) ShowDayTotal(h, r, false);
  }
}

void DayGridPanel::ReportFirstBadRow() {
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      const DayTotal total = ComputeDayTotal(session_.year.card(), session_.year.company(),
                                             session_.year.DataYear(), host_.Month(), h, r);
      if (total.kind == DayTotal::Kind::kBadRow) {
        ShowBadRow(
            h, r,
            BadRowMessage(session_.year.card(), session_.year.DataYear(), host_.Month(), h, r));
        return;
      }
    }
  }
}

void DayGridPanel::ShowBadRow(int h, int r, const std::string& message) {
  h = h == 1 ? 1 : 0;
  ShowTab(h);
  Grid1[h]->SetCursor(r, kFirstStampColumn);
  CurRow = Grid1[h]->CursorRow();
  CurCol = kFirstStampColumn;
  FocusGrid(h);
  // No title of its own: the message box shows the program's.
  session_.op->Inform(message, "");
}

// ---- Focus and tabs ----

void DayGridPanel::FocusGrid(int g) {
  ShowTab(g);
  focus_.MoveFocus(Grid1[g]);
}

void DayGridPanel::ShowTab(int tab) {
  if (SSTab1->currentIndex() == tab) return;
  switching_tab_ = true;
  focus_.SetPaused(true);
  SSTab1->setCurrentIndex(tab);
  focus_.SetPaused(false);
  switching_tab_ = false;
}

void DayGridPanel::CursorHome(int g) { Grid1[g]->SetCursor(1, 1); }

void DayGridPanel::OnTabChanged(int tab) {
  if (switching_tab_ || tab < 0 || tab > 1) return;
  FocusGrid(tab);
}

void DayGridPanel::OnGridFocusIn(int g) {
  if (!host_.AcceptGridFocus()) return;
  ShowTab(g);
  CurCol = Grid1[g]->CursorCol();
  CurRow = Grid1[g]->CursorRow();
}

// ---- The operator's moves and keys ----

void DayGridPanel::OnGridClick(int g) {
  if (!host_.HasCard()) return;
  host_.GridClicked(g);
  CurCol = Grid1[g]->CursorCol();
  CurRow = Grid1[g]->CursorRow();
}

void DayGridPanel::OnGridDoubleClick(int g) {
  if (!host_.HasCard()) return;
  const int r = Grid1[g]->CursorRow();
  // A slot without a date never becomes a holiday.
  if (!row_dated_[g][r]) return;
  std::int16_t& mark = session_.year.card().KyuHi[g][r];
  mark = mark == 1 ? 0 : 1;
  day_labels_[g][r] =
      CardDays(session_.year.card(), session_.year.DataYear(), host_.Month()).labels[g][r];
  Grid1[g]->SetCellText(r, 0, QText(day_labels_[g][r]));
  host_.CardEdited();
}

void DayGridPanel::OnGridCursorMoved(int g, int row, int col, int previous_row) {
  CurRow = row;
  CurCol = col;
  if (row != previous_row && previous_row > 0) ShowDayTotal(g, previous_row);
}

void DayGridPanel::OnGridKey(int g, int key) {
  if (!host_.TakesStamps()) {
    session_.op->Beep();
    return;
  }
  DayGrid* grid = Grid1[g];
  if (key == kEnterKey) {
    // Enter works on the cell the panel last moved to.
    grid->SetCursor(CurRow, CurCol);
  } else {
    CurRow = grid->CursorRow();
    CurCol = grid->CursorCol();
  }
  CurRow = std::clamp(CurRow, kFirstDayRow, kLastDayRow);
  CurCol = std::clamp(CurCol, kFirstStampColumn, kLastStampColumn);
  const std::string cell = StdText(grid->CellText(CurRow, CurCol));
  const CardRecord& card = session_.year.card();
  CellKeyContext context{CurCol, session_.year.company().Ret != 0, card.TeiST.text,
                         card.TeiEN.text};
  context.row_has_date = row_dated_[g][CurRow];
  const CellKeyOutcome outcome = ApplyCellKey(cell, key, context);
  if (outcome.changed) host_.CardEdited();
  if (outcome.store) {
    grid->SetCellText(CurRow, CurCol, QText(outcome.text));
    session_.year.card().Dakoku[g][CurRow][CurCol] = outcome.text;
  }
  if (outcome.beep) session_.op->Beep();
  if (outcome.advance) AdvanceFrom(g);
}

void DayGridPanel::AdvanceFrom(int g) {
  const CellAdvance advance =
      AdvanceCell({g, CurRow, CurCol}, session_.year.card().Dan,
                  [this](int tab, int row) { return !day_labels_[tab][row].empty(); });
  for (int row : advance.finished_rows) {
    if (!ShowDayTotal(g, row)) return;
  }
  const CellPosition& to = advance.to;
  Grid1[to.tab]->SetCursor(to.row, to.col);
  CurRow = to.row;
  CurCol = to.col;
  if (to.tab != g) FocusGrid(to.tab);
}

}  // namespace rokuvane
