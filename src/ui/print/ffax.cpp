#include "ui/print/ffax.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "print/print_form_settings.h"
#include "print/printer_choice.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {

FFax::FFax(Operator& op, Printer& printer, std::filesystem::path settings_path,
           ShowPrinterProperties properties, QWidget* parent)
    : QDialog(parent),
      op_(op),
      printer_(printer),
      settings_path_(std::move(settings_path)),
      properties_(std::move(properties)) {
  setObjectName("FFax");
  setWindowTitle(QStringLiteral("FAX設定"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  ComPrn = Named(new QComboBox(this), "ComPrn");
  ComPrn->setMinimumWidth(260);
  Label4_0 = Named(new QLabel(this), "Label4(0)");
  Label4_0->setMinimumWidth(260);
  PrinDlg = Button("PrinDlg", "プロパティ", this);
  auto* hint = Named(Caption("FAXに使うプリンタドライバーを選択してください｡", this), "Label3(1)");
  CoOK = Button("CoOK", "O K  !", this);
  CoOK->setDefault(true);
  Command1 = Button("Command1", "ｷｬﾝｾﾙ", this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(hint, 0, 0, 1, 3);
  layout->addWidget(Caption("ドライバー：", this), 1, 0);
  layout->addWidget(ComPrn, 1, 1);
  layout->addWidget(PrinDlg, 1, 2);
  layout->addWidget(Caption("接続場所：", this), 2, 0);
  layout->addWidget(Label4_0, 2, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CoOK);
  buttons->addWidget(Command1);
  layout->addLayout(buttons, 3, 0, 1, 3);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  listed_ = ListedPrinters(printer_.Printers());
  for (const PrinterEntry& entry : listed_) ComPrn->addItem(QText(entry.DeviceName));
  ComPrn->setCurrentIndex(-1);
  if (auto chosen = PrinterPosition(listed_, ReadFaxPrinter(settings_path_))) {
    ComPrn->setCurrentIndex(static_cast<int>(*chosen));
    OnChosen(ComPrn->currentIndex());
  }

  connect(ComPrn, &QComboBox::activated, this, &FFax::OnChosen);
  connect(PrinDlg, &QPushButton::clicked, this,
          [this] { Guarded(op_, [this] { OnProperties(); }); });
  connect(CoOK, &QPushButton::clicked, this, [this] { Guarded(op_, [this] { OnOk(); }); });
  connect(Command1, &QPushButton::clicked, this, &FFax::reject);
  CentreOnScreen(*this);
}

void FFax::OnChosen(int index) {
  if (index < 0 || index >= static_cast<int>(listed_.size())) return;
  Label4_0->setText(QText(listed_[static_cast<std::size_t>(index)].Port));
}

void FFax::OnProperties() {
  if (ComPrn->currentIndex() < 0) return;
  printer_.SelectPrinter(StdText(ComPrn->currentText()));
  if (properties_) properties_(this, printer_.DeviceName());
}

void FFax::OnOk() {
  if (ComPrn->currentIndex() < 0) {
    op_.Inform(kChooseFaxDriverMessage);
    ComPrn->setFocus();
    return;
  }
  WriteFaxPrinter(settings_path_, StdText(ComPrn->currentText()));
  accept();
}

}  // namespace rokuvane
