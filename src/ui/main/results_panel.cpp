#include "ui/main/results_panel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "payroll/statement_rows.h"
#include "store/card_record.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kLabelTwips = 1415;
constexpr int kValueTwips = 1055;
// The results grid's texts are laid out for a fixed-pitch font a little wider than the
// classic one, so its columns are widened by this much.
constexpr double kWidthScale = 1.3;
constexpr int kRowHeight = 18;
// The least the grid shows on a small screen; the rest scroll under the fixed heading.
constexpr int kRowsInView = 22;
// What a daily or hourly statement takes, so the window opens as tall as that where the screen
// has room.
constexpr int kRowsWanted = 32;

int Pixels(int twips) { return twips / kTwipsPerPixel; }
int LabelWidth() { return static_cast<int>(Pixels(kLabelTwips) * kWidthScale); }
int ValueWidth() { return static_cast<int>(Pixels(kValueTwips) * kWidthScale); }

QTableWidgetItem* ResultItem(const std::string& text, Qt::Alignment alignment) {
  auto* item = new QTableWidgetItem(QText(text));
  item->setFlags(Qt::ItemIsEnabled);
  item->setTextAlignment(alignment);
  return item;
}

// A label wider than its column (a long deduction name) is drawn smaller rather than cut.
void FitLabel(QTableWidgetItem* item, const QFont& font, int width) {
  constexpr int kPadding = 8;
  constexpr qreal kSmallestPoints = 6;
  QFont fitted = font;
  while (QFontMetrics(fitted).horizontalAdvance(item->text()) > width - kPadding &&
         fitted.pointSizeF() > kSmallestPoints) {
    fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
  }
  if (fitted != font) item->setFont(fitted);
}

}  // namespace

ResultsPanel::ResultsPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("P1");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  G2 = new QTableWidget(2, 3, this);
  G2->setObjectName("G2");
  G2->verticalHeader()->hide();
  // The heading row stays in view while the statement scrolls: the grid's header shows it,
  // and row 0, which holds it as the grid's first row, is not shown a second time.
  G2->horizontalHeader()->setHighlightSections(false);
  G2->horizontalHeader()->setSectionsClickable(false);
  G2->horizontalHeader()->setFixedHeight(kRowHeight + 2);
  G2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  G2->setSelectionMode(QAbstractItemView::NoSelection);
  G2->setFocusPolicy(Qt::NoFocus);
  G2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  G2->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // The label column keeps its width and the two amount columns share what the panel has over,
  // so no column is ever cut and no blank strip is left beside them.
  G2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  G2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  G2->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  G2->horizontalHeader()->setMinimumSectionSize(ValueWidth());
  G2->setColumnWidth(0, LabelWidth());
  G2->setMinimumWidth(LabelWidth() + 2 * ValueWidth() + 2 * G2->frameWidth() +
                      G2->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  G2->setMinimumHeight(GridHeight(kRowsInView));
  layout->addWidget(G2);
}

int ResultsPanel::GridHeight(int rows) const {
  return rows * kRowHeight + G2->horizontalHeader()->height() + 2 * G2->frameWidth();
}

int ResultsPanel::WantedExtraHeight() const {
  return GridHeight(kRowsWanted) - GridHeight(kRowsInView);
}

void ResultsPanel::BuildHeading() {
  G2->setColumnWidth(0, LabelWidth());
  G2->setItem(0, 0, ResultItem("", Qt::AlignLeft | Qt::AlignVCenter));
  G2->setItem(0, 1, ResultItem("平･休日合計", Qt::AlignRight | Qt::AlignVCenter));
  G2->setItem(0, 2, ResultItem("←内 休日分", Qt::AlignCenter));
  auto heading = [this](int c) {
    auto* item = new QTableWidgetItem(G2->item(0, c)->text());
    item->setTextAlignment(Qt::Alignment(G2->item(0, c)->textAlignment()));
    G2->setHorizontalHeaderItem(c, item);
  };
  for (int c = 0; c < 3; ++c) heading(c);
  G2->setRowHidden(0, true);
  Clear();
}

void ResultsPanel::Clear() {
  G2->insertRow(1);
  G2->setRowCount(2);
  for (int c = 0; c < 3; ++c) {
    G2->setItem(1, c,
                ResultItem("", c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                      : Qt::AlignRight | Qt::AlignVCenter));
  }
}

void ResultsPanel::Show(const CardRecord& card) {
  Clear();
  const std::vector<StatementRow> rows = StatementRows(card);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (row >= G2->rowCount()) G2->insertRow(row);
    QTableWidgetItem* label = ResultItem(rows[i].label, Qt::AlignLeft | Qt::AlignVCenter);
    FitLabel(label, G2->font(), G2->columnWidth(0));
    G2->setItem(row, 0, label);
    G2->setItem(row, 1, ResultItem(rows[i].total, Qt::AlignRight | Qt::AlignVCenter));
    G2->setItem(row, 2, ResultItem(rows[i].holiday, Qt::AlignRight | Qt::AlignVCenter));
  }
}

}  // namespace rokuvane
