#include "ui/main/fver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/version_text.h"
#include "store/settings.h"
#include "ui/main/logo.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {

FVer::FVer(QWidget* parent) : QDialog(parent) {
  setObjectName("FVer");
  setWindowTitle(QText("ﾊﾞｰｼﾞｮﾝ情報"));
  // A fixed border without minimize or maximize boxes.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  Picture2 = new QWidget(this);
  Picture2->setObjectName("Picture2");
  Picture2->setAutoFillBackground(true);
  QPalette white = Picture2->palette();
  white.setColor(QPalette::Window, Qt::white);
  Picture2->setPalette(white);
  Image1 = new LogoPicture(56, false, Picture2);
  Image1->setObjectName("Image1(1)");
  auto* picture = new QHBoxLayout(Picture2);
  picture->addWidget(Image1, 0, Qt::AlignCenter);

  Lab = new QLabel(QText(VersionLabelText(ProgramVersion)), this);
  Lab->setObjectName("Lab");
  Lab->setAlignment(Qt::AlignCenter);
  Lab->setAutoFillBackground(true);
  Lab->setMargin(12);
  QPalette yellow = Lab->palette();
  yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
  Lab->setPalette(yellow);

  CoOk = new QPushButton(QText("Ok"), this);
  CoOk->setObjectName("CoOk");
  CoOk->setDefault(true);
  connect(CoOk, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CoOk);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Picture2);
  layout->addWidget(Lab);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  PlaceInUpperThird(*this);
}

void FVer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceInUpperThird(*this);
}

void ShowVersionWindow(Operator& op, QWidget* parent) {
  FVer window(parent);
  op.ShowModal(window);
}

}  // namespace rokuvane
