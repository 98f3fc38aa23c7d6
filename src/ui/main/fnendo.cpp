#include "ui/main/fnendo.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>

#include "forms/folder_messages.h"
#include "store/folders.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/simple_combo_box.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {

FNendo::FNendo(Operator& op, const std::string& company_path, const std::string& data_year,
               QWidget* parent)
    : QDialog(parent), op_(op), data_year_(kYearCancelled) {
  setObjectName("FNendo");
  setWindowTitle(QStringLiteral("登録年度変更"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  CDir = new SimpleComboBox(this);
  CDir->setObjectName("CDir");
  CoOk = new QPushButton(QStringLiteral("OK"), this);
  CoOk->setObjectName("CoOk");
  CoOk->setDefault(true);
  CoCan = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  CoCan->setObjectName("CoCan");

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(CoOk);
  buttons->addWidget(CoCan);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(CDir);
  layout->addLayout(buttons);

  // Any sub-folder is listed, not only year folders; OK tells the years apart.
  CDir->SetItems(ListSubfolders(company_path));
  CDir->setText(QString::fromStdString(data_year));

  connect(CoOk, &QPushButton::clicked, this, &FNendo::OnOk);
  connect(CoCan, &QPushButton::clicked, this, &FNendo::reject);
  connect(CDir, &SimpleComboBox::ItemDoubleClicked, this, &FNendo::OnOk);

  CDir->setFocus();
}

void FNendo::OnOk() {
  std::optional<std::string> year = ChooseYear(CDir->text().toStdString());
  if (!year) {
    op_.Inform(kYearRangeMessage);
    CDir->setFocus();
    return;
  }
  data_year_ = *year;
  accept();
}

void FNendo::reject() {
  data_year_ = kYearCancelled;
  QDialog::reject();
}

void FNendo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on its first showing, once the style has given every control its final size.
  if (!event->spontaneous() && !centred_) {
    centred_ = true;
    CentreOnScreen(*this);
  }
}

std::string ChooseDataYear(Operator& op, const std::string& company_path,
                           const std::string& data_year, QWidget* parent) {
  FNendo dialog(op, company_path, data_year, parent);
  op.ShowModal(dialog);
  return dialog.DataYear();
}

}  // namespace rokuvane
