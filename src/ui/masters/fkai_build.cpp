// The controls of the company master window and their places.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "forms/company_form.h"
#include "ui/masters/fkai.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/simple_combo_box.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "会社マスター";
constexpr int kSajiNeNameBytes = 19;  // the field's first byte holds the "+" or "-"
constexpr int kBreakRowsShown = 4;
constexpr int kNumberBoxWidth = 48;
constexpr int kBreakBoxWidth = 60;
constexpr std::size_t kHolderBytes = 40;

}  // namespace

void Fkai::BuildControls() {
  setObjectName("Fkai");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* left = new QVBoxLayout;
  left->addWidget(BuildNamesPanel());
  left->addWidget(BuildRoundingPanel());
  left->addStretch();

  auto* middle = new QVBoxLayout;
  middle->addWidget(BuildDefaultsPanel());
  middle->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(BuildSwitchesPanel());
  right->addWidget(BuildBankPanel());
  right->addWidget(BuildFolderPanel());
  Command1 = Button("Command1", "登録", this);
  Command1->setDefault(true);
  Command2 = Button("Command2", "ｷｬﾝｾﾙ", this);
  CoHelp = Button("CoHelp", "? ﾍﾙﾌﾟ", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CoHelp);
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  right->addLayout(buttons);
  right->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addLayout(right);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The hidden box keeps the form's value that has no control of its own.
  Koyo = Named(new TextBox(this), QText("Koyo"));
  Koyo->setVisible(false);
}

QWidget* Fkai::BuildNamesPanel() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;

  Sya = FixedTextField(op_, QText("Sya"), 40, panel);
  grid->addWidget(Caption("社名", panel), row, 0);
  grid->addWidget(Sya, row++, 1, 1, 3);

  Sime = NumberBox(QText("Sime"), kNumberBoxWidth, panel);
  Sime->setText(QText("20"));
  grid->addWidget(Caption("締日", panel), row, 0);
  grid->addWidget(Sime, row, 1);
  grid->addWidget(Caption("末日は31日で入力", panel), row++, 2, 1, 2);

  GinFuriHi = NumberBox(QText("GinFuriHi"), kNumberBoxWidth, panel);
  GinFuriHi->setText(QText("25"));
  KyuSiha[0] = Named(new QRadioButton(QText("当月"), panel), QText("KyuSiha(0)"));
  KyuSiha[1] = Named(new QRadioButton(QText("翌月"), panel), QText("KyuSiha(1)"));
  KyuSiha[0]->setChecked(true);
  grid->addWidget(Caption("給与支払日", panel), row, 0);
  grid->addWidget(GinFuriHi, row, 1);
  grid->addWidget(KyuSiha[0], row, 2);
  grid->addWidget(KyuSiha[1], row++, 3);

  Tan = FixedTextField(op_, QText("Tan"), 30, panel);
  grid->addWidget(Caption("担当", panel), row, 0);
  grid->addWidget(Tan, row++, 1, 1, 3);

  auto* names = new QGroupBox(panel);
  auto* names_grid = new QGridLayout(names);
  const char* tea_captions[] = {"課税手当名1", "課税手当名2", "課税手当名3", "非課税手当名1",
                                "非課税手当名2"};
  const char* kou_captions[] = {"課税控除名1", "課税控除名2", "課税控除名3", "課税控除名4",
                                "非課税控除名"};
  for (int i = 0; i < 5; ++i) {
    Tea[i] = FixedTextField(op_, IndexedName("Tea", i), 20, names);
    Kou[i] = FixedTextField(op_, IndexedName("Kou", i), 20, names);
    names_grid->addWidget(Caption(tea_captions[i], names), i, 0);
    names_grid->addWidget(Tea[i], i, 1);
    names_grid->addWidget(Caption(kou_captions[i], names), i, 2);
    names_grid->addWidget(Kou[i], i, 3);
  }
  names_grid->addWidget(Caption("入", names), 5, 2, Qt::AlignRight);
  names_grid->addWidget(Caption("出", names), 5, 3);
  for (int i = 0; i < 3; ++i) {
    SajiNe[i] = FixedTextField(op_, IndexedName("SajiNe", i), kSajiNeNameBytes, names);
    OpST1[i] = Named(new QRadioButton(names), IndexedName("OpST1", i));
    OpST1[i + 3] = Named(new QRadioButton(names), IndexedName("OpST1", i + 3));
    // Each row's pair is one choice.
    auto* pair = new QButtonGroup(names);
    pair->addButton(OpST1[i]);
    pair->addButton(OpST1[i + 3]);
    OpST1[i + 3]->setChecked(true);
    names_grid->addWidget(Caption(i == 0   ? "無条件差引名1"
                                  : i == 1 ? "無条件差引名2"
                                           : "無条件差引名3",
                                  names),
                          6 + i, 0);
    names_grid->addWidget(SajiNe[i], 6 + i, 1);
    names_grid->addWidget(OpST1[i], 6 + i, 2, Qt::AlignRight);
    names_grid->addWidget(OpST1[i + 3], 6 + i, 3);
  }
  grid->addWidget(names, row++, 0, 1, 4);
  return panel;
}

QWidget* Fkai::BuildRoundingPanel() {
  auto* frame = Named(new QGroupBox(QText("入力時間の繰上げ・繰下げ"), this), QText("FrameKuri"));
  auto* grid = new QGridLayout(frame);

  TeyuST = NumberBox(QText("TeyuST"), kNumberBoxWidth, frame);
  TeyuST->setText(QText("10"));
  TeyuEN = NumberBox(QText("TeyuEN"), kNumberBoxWidth, frame);
  grid->addWidget(Caption("定時出勤より", frame), 0, 0);
  grid->addWidget(TeyuST, 0, 1);
  grid->addWidget(Caption("分以前内は定時へ繰上げ", frame), 0, 2, 1, 2);
  grid->addWidget(Caption("定時退社より", frame), 1, 0);
  grid->addWidget(TeyuEN, 1, 1);
  grid->addWidget(Caption("分以降内は定時へ繰下げ", frame), 1, 2, 1, 2);

  KijyuF = NumberBox(QText("KijyuF"), kNumberBoxWidth, frame);
  VSc1 = Named(new QScrollBar(Qt::Vertical, frame), QText("VSc1"));
  // A spin bar: its upper arrow, the Up key and the wheel count the minute up. A scroll bar
  // counts down that way, so it runs from -30 at the top to 0 and the minute is its value
  // negated.
  VSc1->setRange(-30, 0);
  VSc1->setFixedHeight(KijyuF->sizeHint().height());
  auto* base = new QHBoxLayout;
  base->addWidget(Caption("毎時", frame));
  base->addWidget(KijyuF);
  base->addWidget(VSc1);
  base->addWidget(Caption("分を", frame));
  base->addWidget(Caption("基準に", frame));
  base->addStretch();
  grid->addLayout(base, 2, 0, 1, 4);

  KuriFS = List("KuriFS", {"0", "5", "10", "15", "20", "30"}, frame);
  KuriFE = List("KuriFE", {"0", "5", "10", "15", "20", "30"}, frame);
  grid->addWidget(Caption("入り時間", frame), 3, 0);
  grid->addWidget(KuriFS, 3, 1);
  grid->addWidget(Caption("分間隔で繰上げ", frame), 3, 2, 1, 2);
  grid->addWidget(Caption("出時間", frame), 4, 0);
  grid->addWidget(KuriFE, 4, 1);
  grid->addWidget(Caption("分間隔で繰下げ", frame), 4, 2, 1, 2);

  auto* insurance = Named(new QGroupBox(QText("雇用保険料のうち被保険者（従業員）の負担率"), this),
                          QText("FrameKoyo"));
  auto* rate = new QGridLayout(insurance);
  Label6[3] = Named(new QLabel(QText("8888/88/88から"), insurance), QText("Label6(3)"));
  Label6[2] = Named(new QLabel(QText("給与所得×1000分の"), insurance), QText("Label6(2)"));
  Label6[4] = Named(new QLabel(QText("88"), insurance), QText("Label6(4)"));
  Bt_KoSet = Button("Bt_KoSet", "設定", insurance);
  auto* rate_row = new QHBoxLayout;
  rate_row->addWidget(Label6[3]);
  rate_row->addWidget(Label6[2]);
  rate_row->addWidget(Label6[4]);
  rate_row->addStretch();
  rate_row->addWidget(Bt_KoSet);
  rate->addLayout(rate_row, 0, 0, 1, 2);
  // The company settings beside the rate; the Tab key reaches them after "設定".
  Jigyo = Named(new QComboBox(insurance), QText("Jigyo"));
  for (const char* text : kBusinessTypeTexts) Jigyo->addItem(QText(text));
  KoyoHasu = Named(new QComboBox(insurance), QText("KoyoHasu"));
  for (const char* text : kShareRoundingTexts) KoyoHasu->addItem(QText(text));
  rate->addWidget(Caption("事業の種類", insurance), 1, 0);
  rate->addWidget(Jigyo, 1, 1);
  rate->addWidget(Caption("被保険者負担分の端数", insurance), 2, 0);
  rate->addWidget(KoyoHasu, 2, 1);

  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(frame);
  column->addWidget(insurance);
  return panel;
}

QWidget* Fkai::BuildDefaultsPanel() {
  auto* frame = Named(new QGroupBox(QText("従業員マスター用の規定値"), this), QText("FrameKitei"));
  auto* column = new QVBoxLayout(frame);

  CoJyuTou = Button("CoJyuTou", "従業員マスターへ一括登録", frame);
  column->addWidget(CoJyuTou);

  auto* rows = new QHBoxLayout;
  rows->addWidget(Caption("ﾀｲﾑｶｰﾄﾞ表段数", frame));
  CreateCardTable(frame);
  Option1[1]->setChecked(true);
  rows->addWidget(Option1[0]);
  rows->addWidget(Option1[1]);
  rows->addWidget(Label7[1]);
  rows->addStretch();
  column->addLayout(rows);

  auto* standard = Named(new QGroupBox(QText("定時時間"), frame), QText("FrameTei"));
  auto* standard_row = new QHBoxLayout(standard);
  TeiST = Named(new TimeBox(standard), QText("TeiST"));
  TeiST->setText(QText("08:00"));
  TeiEN = Named(new TimeBox(standard), QText("TeiEN"));
  TeiEN->setText(QText("16:00"));
  standard_row->addWidget(Caption("出勤", standard));
  standard_row->addWidget(TeiST);
  standard_row->addWidget(Caption("退社", standard));
  standard_row->addWidget(TeiEN);
  column->addWidget(standard);

  auto* deductions = Named(new QGroupBox(QText("無条件差引"), frame), QText("FrameSa"));
  auto* deduction_grid = new QGridLayout(deductions);
  for (int i = 0; i < 3; ++i) {
    LabSa[i] = Named(new QLabel(deductions), IndexedName("LabSa", i));
    SajiNeF[i] = NumberBox(IndexedName("SajiNeF", i), kNumberBoxWidth, deductions);
    deduction_grid->addWidget(LabSa[i], i, 0);
    deduction_grid->addWidget(SajiNeF[i], i, 1);
    deduction_grid->addWidget(Caption("分", deductions), i, 2);
  }
  column->addWidget(deductions);

  column->addWidget(BuildBreakPanel());

  ComKyujitu = Button("ComKyujitu", "休日設定", frame);
  ComKoutu = Button("ComKoutu", "交通費設定", frame);
  Command3 = Button("Command3", "残業・深夜設定", frame);
  auto* dialogs = new QHBoxLayout;
  dialogs->addWidget(ComKyujitu);
  dialogs->addWidget(ComKoutu);
  dialogs->addWidget(Command3);
  column->addLayout(dialogs);
  return frame;
}

QWidget* Fkai::BuildBreakPanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(Caption(" 賃金支給  開始　　　 終了", panel));

  auto* rows = new QWidget;
  auto* grid = new QGridLayout(rows);
  const char* row_captions[] = {"休憩１", "休憩２", "休憩３", "休憩４",
                                "休憩５", "休憩６", "休憩７", "休憩８"};
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    CreateBreak(i, kBreakBoxWidth, rows);
    const int row = static_cast<int>(i);
    grid->addWidget(Caption(row_captions[i], rows), row, 0);
    grid->addWidget(KyuSi[i], row, 1);
    grid->addWidget(KyuST[i], row, 2);
    grid->addWidget(KyuEN[i], row, 3);
  }

  BreakPanel = Named(new QScrollArea(panel), QText("BreakPanel"));
  VSc2 = Named(new QScrollBar(Qt::Vertical, BreakPanel), QText("VSc2"));
  BreakPanel->setVerticalScrollBar(VSc2);
  BreakPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BreakPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  BreakPanel->setWidget(rows);
  BreakPanel->setWidgetResizable(true);
  // A few rows at a time; the bar reaches the others.
  const int row_height = rows->sizeHint().height() / static_cast<int>(kBreakCount);
  BreakPanel->setFixedHeight(row_height * kBreakRowsShown + 2 * BreakPanel->frameWidth());
  BreakPanel->setMinimumWidth(rows->sizeHint().width() + VSc2->sizeHint().width() +
                              2 * BreakPanel->frameWidth());
  column->addWidget(BreakPanel);
  return panel;
}

QWidget* Fkai::BuildSwitchesPanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  Koutu = CheckBox(QText("Koutu"), "交通費計算を使用する。", panel);
  Gen12 = CheckBox(QText("Gen12"), "12月は源泉所得税を計算しない。", panel);
  Gen12->setChecked(true);
  Shinya = CheckBox(QText("Shinya"), "深夜0:00を超える場合がある。", panel);
  CoJikan = Button("CoJikan", "従業員ﾏｽﾀｰの時間指定について", panel);
  CoJikan->setVisible(false);
  Ret = CheckBox(QText("Ret"), "[Enter]で定時を入力する。", panel);
  column->addWidget(Koutu);
  column->addWidget(Gen12);
  column->addWidget(Shinya);
  column->addWidget(CoJikan);
  column->addWidget(Ret);

  auto* lists = new QGridLayout;
  Com_Hasu = List("Com_Hasu", {"四捨五入", "切捨て", "切り上げ"}, panel);
  CoGenHyou = List("CoGenHyou", {"源泉徴収表表引き", "電子計算機用特例"}, panel);
  lists->addWidget(Caption("時給端数処理", panel), 0, 0);
  lists->addWidget(Com_Hasu, 0, 1);
  lists->addWidget(Caption("源泉税　計算方法", panel), 1, 0);
  lists->addWidget(CoGenHyou, 1, 1);
  column->addLayout(lists);
  return panel;
}

QWidget* Fkai::BuildBankPanel() {
  auto* frame = Named(new QGroupBox(QText("給与決済口座情報"), this), QText("FrameKouza"));
  auto* grid = new QGridLayout(frame);
  CreateBankAccount(op_, {.holder_bytes = kHolderBytes}, *grid, frame);
  return frame;
}

QWidget* Fkai::BuildFolderPanel() {
  auto* frame = Named(new QGroupBox(QText("会社別フォルダー"), this), QText("FrameDir"));
  auto* grid = new QGridLayout(frame);
  CDir = Named(new SimpleComboBox(frame), QText("CDir"));
  CDir->setMaximumHeight(96);
  CoHen = Button("CoHen", "会社ﾌｫﾙﾀﾞｰ変更", frame);
  grid->addWidget(CDir, 0, 0, 2, 1);
  grid->addWidget(Caption("← 現在の会社　　フォルダー", frame), 0, 1);
  grid->addWidget(CoHen, 1, 1);
  return frame;
}

}  // namespace rokuvane
