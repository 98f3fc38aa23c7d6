#include "ui/masters/fkumiai.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "forms/checks.h"
#include "forms/insurance_settings_form.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "健康保険組合の保険料率";
constexpr int kGridWidth = 640;
constexpr int kGridHeight = 180;

}  // namespace

FKumiai::FKumiai(Operator& op, const std::vector<UnionRates>& periods, const YearMonth& today,
                 QWidget* parent)
    : QDialog(parent), op_(op), today_(today) {
  setObjectName("FKumiai");
  setWindowTitle(QText(kCaption));
  Grid1 = Named(new QTableWidget(0, static_cast<int>(kUnionRateColumns), this), QText("Grid1"));
  QStringList headings;
  for (const char* heading : kUnionRateHeadings) headings << QText(heading);
  Grid1->setHorizontalHeaderLabels(headings);
  Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Grid1->verticalHeader()->setVisible(false);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing into a cell starts editing it, as in a box; Tab walks the cells.
  Grid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed);
  Grid1->setMinimumSize(kGridWidth, kGridHeight);
  Bt_Add = Button("Bt_Add", "追加", this);
  Bt_Del = Button("Bt_Del", "削除", this);
  Bt_OK = Button("Bt_OK", "OK", this);
  Bt_OK->setDefault(true);
  Bt_Can = Button("Bt_Can", "キャンセル", this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Bt_Add);
  buttons->addWidget(Bt_Del);
  buttons->addStretch();
  buttons->addWidget(Bt_OK);
  buttons->addWidget(Bt_Can);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Caption("適用開始の月分から、次の行の月分の前月まで適用されます。", this));
  layout->addWidget(Grid1);
  layout->addLayout(buttons);

  connect(Bt_Add, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(Bt_Del, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(Bt_OK, &QPushButton::clicked, this, &FKumiai::accept);
  connect(Bt_Can, &QPushButton::clicked, this, &FKumiai::reject);

  ShowRows(periods);
  if (periods.empty()) OnAdd();
  CentreOnScreen(*this);
}

namespace {

void ShowRow(QTableWidget& grid, int r, const UnionRateTexts& row) {
  const std::string* cells[] = {&row.from, &row.health, &row.care, &row.support, &row.share};
  for (std::size_t c = 0; c < kUnionRateColumns; ++c) {
    auto* item = new QTableWidgetItem(QText(*cells[c]));
    item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    grid.setItem(r, static_cast<int>(c), item);
  }
}

std::vector<UnionRateTexts> RowsOf(const QTableWidget& grid) {
  std::vector<UnionRateTexts> rows;
  for (int r = 0; r < grid.rowCount(); ++r) {
    auto cell = [&grid, r](int c) {
      const QTableWidgetItem* item = grid.item(r, c);
      return item == nullptr ? std::string() : StdText(item->text());
    };
    rows.push_back({cell(0), cell(1), cell(2), cell(3), cell(4)});
  }
  return rows;
}

}  // namespace

void FKumiai::ShowRows(const std::vector<UnionRates>& periods) {
  const std::vector<UnionRateTexts> rows = UnionRateTextsOf(periods);
  Grid1->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) ShowRow(*Grid1, static_cast<int>(r), rows[r]);
  if (!rows.empty()) Grid1->setCurrentCell(static_cast<int>(rows.size()) - 1, 0);
}

void FKumiai::OnAdd() {
  // The new period follows the newest of what the rows hold, when they can be read.
  const UnionRatesRead read = ReadUnionRateTexts(RowsOf(*Grid1));
  const int r = Grid1->rowCount();
  Grid1->insertRow(r);
  ShowRow(*Grid1, r,
          NewUnionRateTexts(read.passed ? read.periods : std::vector<UnionRates>{}, today_));
  Grid1->setCurrentCell(r, 0);
  Grid1->setFocus(Qt::OtherFocusReason);
}

void FKumiai::OnDelete() {
  const int r = Grid1->currentRow();
  if (r < 0) return;
  Grid1->removeRow(r);
  Grid1->setFocus(Qt::OtherFocusReason);
}

void FKumiai::accept() {
  // A cell being edited takes what was typed when its editor loses the focus.
  Bt_OK->setFocus(Qt::OtherFocusReason);
  const UnionRatesRead read = ReadUnionRateTexts(RowsOf(*Grid1));
  if (!read.passed) {
    CheckResult refused;
    refused.passed = false;
    refused.message = read.message;
    refused.title = std::string(kInputErrorTitle);
    refused.critical = true;
    SayIfRefused(op_, refused);
    Grid1->setCurrentCell(static_cast<int>(read.row), static_cast<int>(read.column));
    Grid1->setFocus(Qt::OtherFocusReason);
    return;
  }
  taken_ = read.periods;
  QDialog::accept();
}

std::optional<std::vector<UnionRates>> EditUnionRates(Operator& op,
                                                      const std::vector<UnionRates>& periods,
                                                      const YearMonth& today, QWidget* parent) {
  FKumiai dialog(op, periods, today, parent);
  op.ShowModal(dialog);
  return dialog.Taken();
}

}  // namespace rokuvane
