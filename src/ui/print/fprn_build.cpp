// The controls of the print dialog and where they stand.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/print/fprn.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

QRadioButton* Option(const QString& name, const char* caption, QWidget* parent) {
  return Named(new QRadioButton(QText(caption), parent), name);
}

QCheckBox* Box(const QString& name, const char* caption, QWidget* parent) {
  return Named(new QCheckBox(QText(caption), parent), name);
}

QLabel* Shown(const QString& name, QWidget* parent, int min_width = 0) {
  auto* label = Named(new QLabel(parent), name);
  if (min_width > 0) label->setMinimumWidth(min_width);
  return label;
}

QButtonGroup* Exclusive(QWidget* owner, std::initializer_list<QRadioButton*> options) {
  auto* group = new QButtonGroup(owner);
  int id = 0;
  for (QRadioButton* option : options) group->addButton(option, id++);
  return group;
}

}  // namespace

void FPrn::BuildControls() {
  // The printer frame.
  Frame1_1 = Named(new QGroupBox(QStringLiteral("プリンタ"), this), "Frame1(1)");
  OpPrn[0] = Option(IndexedName("OpPrn", 0), "システムの規定プリンタ", Frame1_1);
  PrnDef = Shown("PrnDef", Frame1_1, 240);
  Label4_1 = Shown("Label4(1)", Frame1_1, 240);
  OpPrn[1] = Option(IndexedName("OpPrn", 1), "Rokuvaneのプリンタ", Frame1_1);
  ComPrn = Named(new QComboBox(Frame1_1), "ComPrn");
  ComPrn->setMinimumWidth(240);
  Label4_0 = Shown("Label4(0)", Frame1_1, 240);
  PrinDlg = Button("PrinDlg", "プロパティ", Frame1_1);
  op_prn_group_ = Exclusive(this, {OpPrn[0], OpPrn[1]});

  auto* printer = new QGridLayout(Frame1_1);
  printer->addWidget(OpPrn[0], 0, 0);
  printer->addWidget(PrnDef, 0, 2);
  printer->addWidget(Named(Caption("接続場所：", Frame1_1), "Label4(3)"), 1, 1);
  printer->addWidget(Label4_1, 1, 2);
  printer->addWidget(OpPrn[1], 2, 0);
  printer->addWidget(ComPrn, 2, 2);
  printer->addWidget(PrinDlg, 2, 3);
  printer->addWidget(Named(Caption("接続場所：", Frame1_1), "Label4(4)"), 3, 1);
  printer->addWidget(Label4_0, 3, 2);
  printer->addWidget(Named(Caption("プリンタを選択してください。", Frame1_1), "Label3(1)"), 4, 0, 1,
                     4);
  printer->setColumnStretch(2, 1);

  // The print items frame: the month with its items, or the personal ledgers.
  Frame1_0 = Named(new QGroupBox(QStringLiteral("印刷項目"), this), "Frame1(0)");
  Op1[0] = Option(IndexedName("Op1", 0), "", Frame1_0);
  Label2 = Shown("Label2", Frame1_0);
  Tuki = Named(new DigitsBox(op_, 2, Frame1_0), "Tuki");
  Tuki->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Tuki->setMaximumWidth(36);
  VSTuki = Named(new QScrollBar(Qt::Vertical, Frame1_0), "VSTuki");
  VSTuki->setRange(1, 12);
  // The upper arrow raises the month.
  VSTuki->setInvertedAppearance(true);
  VSTuki->setInvertedControls(true);
  VSTuki->setFixedHeight(Tuki->sizeHint().height());

  Frame2 = Named(new QFrame(Frame1_0), "Frame2");
  // Hidden for the personal ledgers, it keeps its place so the dialog does not jump.
  QSizePolicy keep_place = Frame2->sizePolicy();
  keep_place.setRetainSizeWhenHidden(true);
  Frame2->setSizePolicy(keep_place);
  Keisan = Box("Keisan", "給与計算表", Frame2);
  OpKeisan[0] = Option(IndexedName("OpKeisan", 0), "", Frame2);
  const char* const classes[] = {"固定給", "日給", "時給"};
  for (std::size_t i = 0; i < Check1.size(); ++i) {
    Check1[i] = Box(IndexedName("Check1", i), classes[i], Frame2);
  }
  OpKeisan[1] = Option(IndexedName("OpKeisan", 1), "選択者のみ", Frame2);
  CoSentaku[0] = Button("CoSentaku(0)", "選択", Frame2);
  Label4_2 = Shown("Label4(2)", Frame2, 90);
  Itiran = Box("Itiran", "給与支払　一覧表", Frame2);
  Transfer = Button("Transfer", "振込データ作成", Frame2);
  Transfer->setAutoDefault(false);
  Daicho = Box("Daicho", "給与台帳", Frame2);
  Command2 = Button("Command2", "規定値にする。", Frame2);
  op_keisan_group_ = Exclusive(this, {OpKeisan[0], OpKeisan[1]});

  Op1[1] = Option(IndexedName("Op1", 1), "一人別給与台帳", Frame1_0);
  CoSentaku[1] = Button("CoSentaku(1)", "選択", Frame1_0);
  Label4_5 = Shown("Label4(5)", Frame1_0, 90);
  op1_group_ = Exclusive(this, {Op1[0], Op1[1]});
  Houtei = Box("Houtei", "給与台帳を法定項目で印刷する（労働基準法108条）", Frame1_0);

  auto* month = new QHBoxLayout;
  month->addWidget(Op1[0]);
  month->addWidget(Label2);
  month->addWidget(Tuki);
  month->addWidget(VSTuki);
  month->addWidget(Named(Caption("月分", Frame1_0), "Label1(0)"));
  month->addStretch();

  auto* by_class = new QHBoxLayout;
  by_class->addWidget(OpKeisan[0]);
  for (QCheckBox* box : Check1) by_class->addWidget(box);
  by_class->addStretch();
  auto* selected = new QHBoxLayout;
  selected->addWidget(OpKeisan[1]);
  selected->addWidget(CoSentaku[0]);
  selected->addWidget(Label4_2);
  selected->addStretch();
  auto* items = new QGridLayout(Frame2);
  items->setContentsMargins(24, 0, 0, 0);
  items->addWidget(Keisan, 0, 0, 1, 2);
  items->addLayout(by_class, 1, 1);
  items->addLayout(selected, 2, 1);
  auto* payment_list = new QHBoxLayout;
  payment_list->addWidget(Itiran);
  payment_list->addWidget(Transfer);
  payment_list->addStretch();
  items->addLayout(payment_list, 3, 0, 1, 2);
  items->addWidget(Daicho, 4, 0, 1, 2);
  items->addWidget(Command2, 5, 1, Qt::AlignRight);
  items->setColumnMinimumWidth(0, 20);

  auto* personal = new QHBoxLayout;
  personal->addWidget(Op1[1]);
  personal->addWidget(CoSentaku[1]);
  personal->addWidget(Label4_5);
  personal->addStretch();

  auto* print_items = new QVBoxLayout(Frame1_0);
  print_items->addLayout(month);
  print_items->addWidget(Frame2);
  print_items->addLayout(personal);
  print_items->addWidget(Houtei);

  // Starting.
  CPrnSt = Button("CPrnSt", "印刷開始", this);
  CPrnSt->setDefault(true);
  CoFax = Button("CoFax", "FAX送信", this);
  CoFaxSet = Button("CoFaxSet", "設定", this);
  Command1 = Button("Command1", "ｷｬﾝｾﾙ", this);
  for (QPushButton* button : {CoFax, CoFaxSet, Command1}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CPrnSt);
  buttons->addSpacing(12);
  buttons->addWidget(CoFax);
  buttons->addWidget(CoFaxSet);
  buttons->addStretch();
  buttons->addWidget(Command1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1_1);
  layout->addWidget(Frame1_0);
  layout->addWidget(
      Named(Caption("プリンターにＡ４用紙をセットしてください。", this), "Label3(0)"));
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace rokuvane
