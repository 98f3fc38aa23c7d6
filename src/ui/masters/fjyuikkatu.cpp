#include "ui/masters/fjyuikkatu.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/toolkit/operator.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {

FJyuIkkatu::FJyuIkkatu(QWidget* parent) : QDialog(parent) {
  setObjectName("FJyuIkkatu");
  setWindowTitle(QStringLiteral("従業員マスターへ一括登録"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Label1 = new QLabel(QStringLiteral("一括登録する項目の範囲を選択してください。"), this);
  Label1->setObjectName("Label1");
  Option1[0] = new QRadioButton(QStringLiteral("以前の規定値のままの項目のみ"), this);
  Option1[0]->setObjectName("Option1(0)");
  Label2 = new QLabel(QStringLiteral("(規定値から変更されている項目は除く。)"), this);
  Label2->setObjectName("Label2");
  Option1[1] = new QRadioButton(QStringLiteral("全ての項目"), this);
  Option1[1]->setObjectName("Option1(1)");
  auto* options = new QButtonGroup(this);
  options->addButton(Option1[0]);
  options->addButton(Option1[1]);
  Option1[0]->setChecked(true);

  Command1 = new QPushButton(QStringLiteral("一括登録する"), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command2->setObjectName("Command2");

  auto* note = new QHBoxLayout;
  note->addSpacing(24);
  note->addWidget(Label2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Option1[0]);
  layout->addLayout(note);
  layout->addWidget(Option1[1]);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command1, &QPushButton::clicked, this, &FJyuIkkatu::accept);
  connect(Command2, &QPushButton::clicked, this, &FJyuIkkatu::reject);
  CentreOnScreen(*this);
}

BatchScope FJyuIkkatu::Scope() const {
  return Option1[1]->isChecked() ? BatchScope::kAll : BatchScope::kOnlyUnchanged;
}

void FJyuIkkatu::accept() {
  confirmed_ = true;
  QDialog::accept();
}

void FJyuIkkatu::reject() {
  confirmed_ = false;
  QDialog::reject();
}

std::optional<BatchScope> ChooseBatchScope(Operator& op, QWidget* parent) {
  FJyuIkkatu dialog(parent);
  op.ShowModal(dialog);
  if (!dialog.Confirmed()) return std::nullopt;
  return dialog.Scope();
}

}  // namespace rokuvane
