#include "ui/masters/fkai_folder.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/simple_combo_box.h"

namespace rokuvane {

CompanyFolderPanel::CompanyFolderPanel(QWidget* parent)
    : QGroupBox(QText("会社別フォルダー"), parent) {
  setObjectName("FrameDir");
  auto* grid = new QGridLayout(this);
  CDir = Named(new SimpleComboBox(this), QText("CDir"));
  CDir->setMaximumHeight(96);
  CoHen = Button("CoHen", "会社ﾌｫﾙﾀﾞｰ変更", this);
  grid->addWidget(CDir, 0, 0, 2, 1);
  grid->addWidget(Caption("← 現在の会社　　フォルダー", this), 0, 1);
  grid->addWidget(CoHen, 1, 1);
  connect(CoHen, &QPushButton::clicked, this, &CompanyFolderPanel::ChangeAsked);
  connect(CDir, &SimpleComboBox::ItemDoubleClicked, this, &CompanyFolderPanel::ChangeAsked);
}

}  // namespace rokuvane
