#include "ui/masters/fjyu_identity.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "forms/employee_boxes.h"
#include "forms/second_half.h"
#include "ui/masters/fjyu_fields.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr std::size_t kNameBytes = 30;
constexpr int kNumberBoxWidth = 56;
constexpr int kTimeBoxWidth = 56;

}  // namespace

EmployeeIdentityPanel::EmployeeIdentityPanel(Operator& op, const CompanyRecord& company,
                                             QWidget* parent)
    : QWidget(parent), company_(company) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);

  Code = NumberBox("Code", kNumberBoxWidth, this);
  Code->setMaxLength(11);
  Nama = FixedTextField(op, "Nama", kNameBytes, this);
  Nama->setMinimumWidth(180);
  Sei = List("Sei", {"男", "女"}, this);
  grid->addWidget(Caption("ｺｰﾄﾞ", this), 0, 0);
  grid->addWidget(Code, 0, 1);
  grid->addWidget(Caption("氏名", this), 0, 2);
  grid->addWidget(Nama, 0, 3, 1, 3);
  grid->addWidget(Caption("性別", this), 0, 6);
  grid->addWidget(Sei, 0, 7);

  ku = List("ku", {"固定", "日給", "時給"}, this);
  TeiST = TimeField("TeiST", kTimeBoxWidth, this);
  TeiEN = TimeField("TeiEN", kTimeBoxWidth, this);
  Fu = NumberBox("Fu", kNumberBoxWidth, this);
  grid->addWidget(Caption("給与区分", this), 1, 0);
  grid->addWidget(ku, 1, 1);
  grid->addWidget(Caption("定時", this), 1, 2);
  auto* standard = new QHBoxLayout;
  standard->addWidget(Caption("出勤", this));
  standard->addWidget(TeiST);
  standard->addWidget(Caption("退社", this));
  standard->addWidget(TeiEN);
  standard->addStretch();
  grid->addLayout(standard, 1, 3, 1, 3);
  grid->addWidget(Caption("扶養親族等", this), 1, 6);
  grid->addWidget(Fu, 1, 7);

  auto* table = Named(new QGroupBox(this), "FrameDan");
  Label7[0] = Named(Caption("ﾀｲﾑｶｰﾄﾞ 表", table), IndexedName("Label7", 0));
  CreateCardTable(table);
  dan_group_ = new QButtonGroup(this);
  dan_group_->addButton(Option1[0], 0);
  dan_group_->addButton(Option1[1], 1);
  auto* rows = new QHBoxLayout(table);
  rows->addWidget(Label7[0]);
  rows->addWidget(Option1[0]);
  rows->addWidget(Option1[1]);
  rows->addWidget(Dan);
  rows->addWidget(Label7[1]);
  rows->addStretch();
  grid->addWidget(table, 2, 0, 1, 6);

  CoGen = List("CoGen", {"甲欄", "乙欄", "しない"}, this);
  grid->addWidget(Caption("源泉徴収", this), 2, 6);
  grid->addWidget(CoGen, 2, 7);

  Roudo = CheckBox("Roudo", "労働保険対象者", this);
  Need = CheckBox("Need", "このｶｰﾄﾞを使用しない。", this);
  grid->addWidget(Roudo, 3, 0, 1, 3);
  grid->addWidget(Need, 3, 3, 1, 5);

  connect(Need, &QCheckBox::stateChanged, this, [this] { Nama->setEnabled(!Need->isChecked()); });
  connect(dan_group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) ShowTableRows(id == 0 ? 15 : 16);
  });
}

void EmployeeIdentityPanel::Show(const EmployeeRecord& e) {
  Code->setText(QString::number(e.Code));
  Nama->setText(QText(e.Nama.text));
  ShowListIndex(Sei, e.Sei);
  {
    // The window lays the pay class out once the whole record is shown.
    const QSignalBlocker blocker(ku);
    ShowListIndex(ku, e.ku);
  }
  TeiST->setText(QText(e.TeiST.text));
  TeiEN->setText(QText(e.TeiEN.text));
  Fu->setText(QString::number(e.Fu));
  ShowTableRows(e.Dan == 15 ? 15 : 16);
  ShowListIndex(CoGen, e.CoGen);
  ShowFlag(Roudo, e.Roudo);
  Need->setChecked(e.Need != 0);
  Code->setEnabled(false);
}

void EmployeeIdentityPanel::ReadInto(EmployeeRecord& e) const {
  // A code the box cannot change stays as stored, even a damaged one.
  if (Code->isEnabled()) e.Code = CodeOfBox(StdText(Code)).value_or(e.Code);
  e.Nama = StdText(Nama);
  ReadListIndex(Sei, e.Sei);
  ReadListIndex(ku, e.ku);
  e.TeiST = StdText(TeiST);
  e.TeiEN = StdText(TeiEN);
  e.Fu = Int16OfBox(StdText(Fu));
  e.Dan = Int16OfBox(StdText(Dan));
  e.Need = Need->isChecked() ? 1 : 0;
  ReadListIndex(CoGen, e.CoGen);
  e.Roudo = FlagOf(Roudo);
}

void EmployeeIdentityPanel::ShowTableRows(int dan) {
  const QSignalBlocker blocker(dan_group_);
  SetTableRows(dan);
  ShowSecondHalfStart();
}

void EmployeeIdentityPanel::ShowSecondHalfStart() {
  Label7[1]->setText(QText(SecondHalfLabel(company_.Sime, Int16OfBox(StdText(Dan)))));
}

}  // namespace rokuvane
