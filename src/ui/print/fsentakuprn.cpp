#include "ui/print/fsentakuprn.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

QListWidget* EmployeeListBox(const char* name, QWidget* parent) {
  auto* list = Named(new QListWidget(parent), QText(name));
  list->setSortingEnabled(true);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setMinimumSize(220, 260);
  return list;
}

}  // namespace

FSentakuPrn::FSentakuPrn(const std::vector<EmployeeEntry>& employees, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FSentakuPrn");
  setWindowTitle(QStringLiteral("選択者印刷"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  ListALL = EmployeeListBox("ListALL", this);
  ListSentaku = EmployeeListBox("ListSentaku", this);
  CoTuikaALL = Button("CoTuikaALL", "全て追加 >>", this);
  CoTuika = Button("CoTuika", "追加 >", this);
  CoSakujyo = Button("CoSakujyo", "< 削除", this);
  CoSakujyoALL = Button("CoSakujyoALL", "<< 全て削除", this);
  CoSets = Button("CoSets", "Ok ! ｾｯﾄ", this);
  CoCan = Button("CoCan", "ｷｬﾝｾﾙ", this);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* button : {CoTuikaALL, CoTuika, CoSakujyo, CoSakujyoALL}) {
    moves->addWidget(button);
  }
  moves->addStretch();
  moves->addWidget(CoSets);
  moves->addWidget(CoCan);
  auto* layout = new QGridLayout(this);
  layout->addWidget(Caption("印刷しない従業員", this), 0, 0);
  layout->addWidget(Caption("印刷する従業員", this), 0, 2);
  layout->addWidget(ListALL, 1, 0);
  layout->addLayout(moves, 1, 1);
  layout->addWidget(ListSentaku, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (const EmployeeEntry& entry : PaddedEntries(employees)) {
    auto* item = new QListWidgetItem(QText(entry.text));
    item->setData(Qt::UserRole, entry.code);
    ListSentaku->addItem(item);
  }
  StoreSelection();
  UpdateSetButton();

  connect(CoTuika, &QPushButton::clicked, this, [this] { Move(ListALL, ListSentaku, false); });
  connect(CoSakujyo, &QPushButton::clicked, this, [this] { Move(ListSentaku, ListALL, false); });
  connect(CoTuikaALL, &QPushButton::clicked, this, [this] { Move(ListALL, ListSentaku, true); });
  connect(CoSakujyoALL, &QPushButton::clicked, this, [this] { Move(ListSentaku, ListALL, true); });
  connect(ListALL, &QListWidget::itemDoubleClicked, this,
          [this] { Move(ListALL, ListSentaku, false); });
  connect(ListSentaku, &QListWidget::itemDoubleClicked, this,
          [this] { Move(ListSentaku, ListALL, false); });
  connect(CoSets, &QPushButton::clicked, this, [this] {
    StoreSelection();
    accept();
  });
  connect(CoCan, &QPushButton::clicked, this, &FSentakuPrn::reject);
  CentreOnScreen(*this);
}

void FSentakuPrn::Move(QListWidget* from, QListWidget* to, bool all) {
  // From the end, so the rows still to look at keep their numbers.
  for (int row = from->count() - 1; row >= 0; --row) {
    if (!all && !from->item(row)->isSelected()) continue;
    QListWidgetItem* item = from->takeItem(row);
    item->setSelected(false);
    to->addItem(item);
  }
  if (from->count() > 0) {
    from->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  }
  UpdateSetButton();
}

void FSentakuPrn::StoreSelection() {
  selected_codes_.clear();
  for (int row = 0; row < ListSentaku->count(); ++row) {
    selected_codes_.push_back(
        static_cast<std::int16_t>(ListSentaku->item(row)->data(Qt::UserRole).toInt()));
  }
}

void FSentakuPrn::UpdateSetButton() { CoSets->setEnabled(ListSentaku->count() > 0); }

void FSentakuPrn::reject() {
  Move(ListALL, ListSentaku, true);
  StoreSelection();
  QDialog::reject();
}

}  // namespace rokuvane
