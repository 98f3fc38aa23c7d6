// The controls of the employee master window, their places, their order and their events.

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "forms/company_form.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/text_values.h"
#include "ui/masters/fjyu.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "従業員ﾏｽﾀｰ";
constexpr char kNotSetName[] = "=未設定=";
constexpr int kNameBytes = 30;
constexpr int kBankNameBytes = 15;
constexpr int kHolderBytes = 30;
constexpr int kNumberBoxWidth = 56;
constexpr int kAmountBoxWidth = 96;
constexpr int kTimeBoxWidth = 56;

// A company name as the window shows it: without blanks at either end.
std::string Trimmed(const std::string& text) { return std::string(TrimBlanks(text)); }

}  // namespace

Fjyu::Fjyu(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), op_(*session.op) {
  setObjectName("Fjyu");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  day_end_ = session_.company.Shinya == 1 ? "48:00" : "24:00";
  BuildControls();
  SetFocusOrder();
  InstallChecks();
  ConnectEvents();
  ShowCompanyNames();
  SSTab1->setCurrentIndex(kDeductionTab);
  CentreOnScreen(*this);
}

void Fjyu::BuildControls() {
  Menu = new QMenuBar(this);
  Menu->setObjectName("Menu");
  MCode = Named(new QAction(QText("コード変更"), this), "MCode");
  Menu->addAction(MCode);

  auto* left = new QVBoxLayout;
  left->addWidget(BuildIdentityPanel());
  left->addWidget(BuildPayPanel());
  left->addWidget(BuildDeductionMinutesPanel());
  left->addStretch();

  auto* middle = new QVBoxLayout;
  middle->addWidget(BuildBreakPanel());
  middle->addWidget(BuildTabs());
  middle->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(BuildRecordPanel());
  Comkyujitu = Button("Comkyujitu", "休日指定", this);
  Comkoutu = Button("Comkoutu", "交通費設定", this);
  CoZanSin = Button("CoZanSin", "残業・深夜設定", this);
  CoJikan = Button("CoJikan", "　　　＜　重　要　＞　　　　時間設定について", this);
  for (QPushButton* button : {Comkyujitu, Comkoutu, CoZanSin, CoJikan}) right->addWidget(button);
  right->addStretch();
  Command1 = Button("Command1", "登録 > 次", this);
  Command1->setDefault(true);
  Command3 = Button("Command3", "登録 > 閉じる", this);
  Command2 = Button("Command2", "ｷｬﾝｾﾙ", this);
  // Cancelling is no leaving of the box being typed in: a click does not run its check.
  Command2->setFocusPolicy(Qt::TabFocus);
  CoHelp = Button("CoHelp", "? ﾍﾙﾌﾟ", this);
  for (QPushButton* button : {Command1, Command3, Command2, CoHelp}) right->addWidget(button);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(right);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(Menu);
  layout->addLayout(columns);
}

QWidget* Fjyu::BuildIdentityPanel() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);

  Code = NumberBox("Code", kNumberBoxWidth, panel);
  Code->setMaxLength(11);
  Nama = Named(new FixedTextBox(op_, kNameBytes, panel), "Nama");
  Nama->setMinimumWidth(180);
  Sei = List("Sei", {"男", "女"}, panel);
  grid->addWidget(Caption("ｺｰﾄﾞ", panel), 0, 0);
  grid->addWidget(Code, 0, 1);
  grid->addWidget(Caption("氏名", panel), 0, 2);
  grid->addWidget(Nama, 0, 3, 1, 3);
  grid->addWidget(Caption("性別", panel), 0, 6);
  grid->addWidget(Sei, 0, 7);

  ku = List("ku", {"固定", "日給", "時給"}, panel);
  TeiST = TimeField("TeiST", kTimeBoxWidth, panel);
  TeiEN = TimeField("TeiEN", kTimeBoxWidth, panel);
  Fu = NumberBox("Fu", kNumberBoxWidth, panel);
  grid->addWidget(Caption("給与区分", panel), 1, 0);
  grid->addWidget(ku, 1, 1);
  grid->addWidget(Caption("定時", panel), 1, 2);
  auto* standard = new QHBoxLayout;
  standard->addWidget(Caption("出勤", panel));
  standard->addWidget(TeiST);
  standard->addWidget(Caption("退社", panel));
  standard->addWidget(TeiEN);
  standard->addStretch();
  grid->addLayout(standard, 1, 3, 1, 3);
  grid->addWidget(Caption("扶養親族等", panel), 1, 6);
  grid->addWidget(Fu, 1, 7);

  auto* table = Named(new QGroupBox(panel), "FrameDan");
  Label7[0] = Named(Caption("ﾀｲﾑｶｰﾄﾞ 表", table), IndexedName("Label7", 0));
  Option1[0] = Named(new QRadioButton(QText("15段"), table), IndexedName("Option1", 0));
  Option1[1] = Named(new QRadioButton(QText("16段"), table), IndexedName("Option1", 1));
  dan_group_ = new QButtonGroup(this);
  dan_group_->addButton(Option1[0], 0);
  dan_group_->addButton(Option1[1], 1);
  Dan = Named(new TextBox(table), "Dan");
  Dan->setVisible(false);
  Label7[1] = Named(Caption("後半始まり：16日", table), IndexedName("Label7", 1));
  auto* rows = new QHBoxLayout(table);
  rows->addWidget(Label7[0]);
  rows->addWidget(Option1[0]);
  rows->addWidget(Option1[1]);
  rows->addWidget(Dan);
  rows->addWidget(Label7[1]);
  rows->addStretch();
  grid->addWidget(table, 2, 0, 1, 6);

  CoGen = List("CoGen", {"甲欄", "乙欄", "しない"}, panel);
  grid->addWidget(Caption("源泉徴収", panel), 2, 6);
  grid->addWidget(CoGen, 2, 7);

  Roudo = Named(new QCheckBox(QText("労働保険対象者"), panel), "Roudo");
  Need = Named(new QCheckBox(QText("このｶｰﾄﾞを使用しない。"), panel), "Need");
  grid->addWidget(Roudo, 3, 0, 1, 3);
  grid->addWidget(Need, 3, 3, 1, 5);
  return panel;
}

QWidget* Fjyu::BuildPayPanel() {
  auto* frame = Named(new QGroupBox(QText("給　与"), this), "FramePay");
  auto* grid = new QGridLayout(frame);
  Label4 = Named(Caption("平　日", frame), "Label4");
  Label5 = Named(Caption("休　日", frame), "Label5");
  grid->addWidget(Label4, 0, 4, Qt::AlignHCenter);
  grid->addWidget(Label5, 0, 5, Qt::AlignHCenter);
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    const int row = static_cast<int>(i) + 1;
    Label2[i] = Named(new QLabel(frame), IndexedName("Label2", i));
    Label1[i] = Named(Caption(kFirstBandStart, frame), IndexedName("Label1", i));
    Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[i]->setMinimumWidth(56);
    Ti[i] = TimeField(IndexedName("Ti", i), kTimeBoxWidth, frame);
    Label3[i] = Named(Caption("まで", frame), IndexedName("Label3", i));
    Kyu[i] = AmountField(IndexedName("Kyu", i), kAmountBoxWidth, frame);
    KKyu[i] = AmountField(IndexedName("KKyu", i), kAmountBoxWidth, frame);
    grid->addWidget(Label2[i], row, 0);
    grid->addWidget(Label1[i], row, 1);
    grid->addWidget(Ti[i], row, 2);
    grid->addWidget(Label3[i], row, 3);
    grid->addWidget(Kyu[i], row, 4);
    grid->addWidget(KKyu[i], row, 5);
  }
  return frame;
}

QWidget* Fjyu::BuildDeductionMinutesPanel() {
  auto* frame = Named(new QGroupBox(QText("時給より"), this), "FrameSaji");
  auto* grid = new QGridLayout(frame);
  for (std::size_t i = 0; i < Saji.size(); ++i) {
    const int row = static_cast<int>(i);
    SajiNe[i] = Named(new QLabel(frame), IndexedName("SajiNe", i));
    Saji[i] = NumberBox(IndexedName("Saji", i), kNumberBoxWidth, frame);
    Saji[i]->setMaxLength(2);
    grid->addWidget(SajiNe[i], row, 0);
    grid->addWidget(Saji[i], row, 1);
    grid->addWidget(Caption(i == 0 ? "分差し引く" : "〃", frame), row, 2);
  }
  grid->setColumnStretch(3, 1);
  return frame;
}

QWidget* Fjyu::BuildBreakPanel() {
  auto* frame = Named(new QGroupBox(QText("休憩時間"), this), "FrameBreaks");
  auto* grid = new QGridLayout(frame);
  grid->addWidget(Caption("賃金支給", frame), 0, 1);
  grid->addWidget(Caption("開始", frame), 0, 2, Qt::AlignHCenter);
  grid->addWidget(Caption("終了", frame), 0, 4, Qt::AlignHCenter);
  for (std::size_t i = 0; i < KyuST.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    KyuSi[i] = Named(new QCheckBox(frame), IndexedName("KyuSi", i));
    KyuST[i] = TimeField(IndexedName("KyuST", i), kTimeBoxWidth, frame);
    KyuEN[i] = TimeField(IndexedName("KyuEN", i), kTimeBoxWidth, frame);
    grid->addWidget(new QLabel(QStringLiteral("(%1)").arg(i + 1), frame), row, 0);
    grid->addWidget(KyuSi[i], row, 1, Qt::AlignHCenter);
    grid->addWidget(KyuST[i], row, 2);
    grid->addWidget(Caption("～", frame), row, 3);
    grid->addWidget(KyuEN[i], row, 4);
  }
  return frame;
}

QWidget* Fjyu::BuildTabs() {
  SSTab1 = Named(new QTabWidget(this), "SSTab1");

  auto* allowances = new QWidget;
  auto* taxable = new QGroupBox(QText("課税扱い"), allowances);
  auto* non_taxable = new QGroupBox(QText("非課税扱い"), allowances);
  auto* taxable_grid = new QGridLayout(taxable);
  auto* non_taxable_grid = new QGridLayout(non_taxable);
  for (std::size_t i = 0; i < TeaG.size(); ++i) {
    QGroupBox* frame = i < 3 ? taxable : non_taxable;
    QGridLayout* grid = i < 3 ? taxable_grid : non_taxable_grid;
    const int row = static_cast<int>(i < 3 ? i : i - 3);
    Tea[i] = Named(new QLabel(frame), IndexedName("Tea", i));
    TeaG[i] = AmountField(IndexedName("TeaG", i), kAmountBoxWidth, frame);
    grid->addWidget(Tea[i], row, 0);
    grid->addWidget(TeaG[i], row, 1);
  }
  auto* allowance_layout = new QHBoxLayout(allowances);
  allowance_layout->addWidget(taxable);
  allowance_layout->addWidget(non_taxable, 0, Qt::AlignTop);

  auto* deductions = new QWidget;
  auto* before_tax = new QGroupBox(QText("非課税扱い"), deductions);
  auto* after_tax = new QGroupBox(QText("課税扱い"), deductions);
  auto* before_grid = new QGridLayout(before_tax);
  KenG = AmountField("KenG", kAmountBoxWidth, before_tax);
  NenG = AmountField("NenG", kAmountBoxWidth, before_tax);
  Kou[4] = Named(new QLabel(before_tax), IndexedName("Kou", 4));
  KouG[4] = AmountField(IndexedName("KouG", 4), kAmountBoxWidth, before_tax);
  Koyo = Named(new QCheckBox(QText("控除する"), before_tax), "Koyo");
  before_grid->addWidget(Caption("健康保険額", before_tax), 0, 0);
  before_grid->addWidget(KenG, 0, 1);
  before_grid->addWidget(Caption("厚生年金額", before_tax), 1, 0);
  before_grid->addWidget(NenG, 1, 1);
  before_grid->addWidget(Kou[4], 2, 0);
  before_grid->addWidget(KouG[4], 2, 1);
  before_grid->addWidget(Caption("雇用保険額", before_tax), 3, 0);
  before_grid->addWidget(Koyo, 3, 1);
  auto* after_grid = new QGridLayout(after_tax);
  for (std::size_t i = 0; i < 4; ++i) {
    Kou[i] = Named(new QLabel(after_tax), IndexedName("Kou", i));
    KouG[i] = AmountField(IndexedName("KouG", i), kAmountBoxWidth, after_tax);
    after_grid->addWidget(Kou[i], static_cast<int>(i), 0);
    after_grid->addWidget(KouG[i], static_cast<int>(i), 1);
  }
  auto* deduction_layout = new QHBoxLayout(deductions);
  deduction_layout->addWidget(before_tax);
  deduction_layout->addWidget(after_tax, 0, Qt::AlignTop);

  auto* payment = new QWidget;
  auto* method = new QGroupBox(QText("支払方法"), payment);
  auto* method_layout = new QVBoxLayout(method);
  siha_group_ = new QButtonGroup(this);
  const char* methods[] = {"現金", "銀行振込", "郵便振込"};
  for (std::size_t i = 0; i < Siha.size(); ++i) {
    Siha[i] = Named(new QRadioButton(QText(methods[i]), method), IndexedName("Siha", i));
    siha_group_->addButton(Siha[i], static_cast<int>(i));
    method_layout->addWidget(Siha[i]);
  }
  Siha[2]->setVisible(false);
  method_layout->addStretch();

  Kinyu = Named(new DigitsBox(op_, 4, payment), "Kinyu");
  SitenBan = Named(new DigitsBox(op_, 3, payment), "SitenBan");
  YokinSyu = List("YokinSyu", {"普通", "当座"}, payment);
  KouzaBan = Named(new DigitsBox(op_, 7, payment), "KouzaBan");
  for (TextBox* box : {Kinyu, SitenBan, KouzaBan}) {
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  Ginkou = Named(new FixedTextBox(op_, kBankNameBytes, payment), "Ginkou");
  SitenMei = Named(new FixedTextBox(op_, kBankNameBytes, payment), "SitenMei");
  YokinSya = Named(new FixedTextBox(op_, kHolderBytes, payment), "YokinSya");
  Kouza = Named(new TextBox(payment), "Kouza");
  Kouza->setReadOnly(true);
  // Shown only: Tab passes it by, and a click is answered with why it cannot be edited.
  Kouza->setFocusPolicy(Qt::ClickFocus);
  QPalette grey = Kouza->palette();
  grey.setColor(QPalette::Base, grey.color(QPalette::Window));
  grey.setColor(QPalette::Text, grey.color(QPalette::PlaceholderText));
  Kouza->setPalette(grey);

  auto* bank = new QGridLayout;
  bank->addWidget(Caption("金融機関ｺｰﾄﾞ", payment), 0, 0);
  bank->addWidget(Kinyu, 0, 1);
  bank->addWidget(Caption("支店番号", payment), 0, 2);
  bank->addWidget(SitenBan, 0, 3);
  bank->addWidget(YokinSyu, 1, 0);
  bank->addWidget(Caption("口座番号", payment), 1, 2);
  bank->addWidget(KouzaBan, 1, 3);
  bank->addWidget(Caption("↓半角ｶﾀｶﾅで　　　　↓入力してください。", payment), 2, 1, 1, 3);
  bank->addWidget(Caption("銀行名", payment), 3, 0);
  bank->addWidget(Ginkou, 3, 1, 1, 2);
  bank->addWidget(Caption("例：ﾆﾎﾝ", payment), 3, 3);
  bank->addWidget(Caption("支店名", payment), 4, 0);
  bank->addWidget(SitenMei, 4, 1, 1, 2);
  bank->addWidget(Caption("例：ﾎﾝﾃﾝ", payment), 4, 3);
  bank->addWidget(Caption("口座名義", payment), 5, 0);
  bank->addWidget(YokinSya, 5, 1, 1, 2);
  bank->addWidget(Caption("例：ﾔﾏﾀﾞ ﾀﾛｳ", payment), 5, 3);
  bank->addWidget(Caption("振込口座", payment), 6, 0);
  bank->addWidget(Kouza, 6, 1, 1, 3);
  auto* payment_layout = new QHBoxLayout(payment);
  payment_layout->addWidget(method, 0, Qt::AlignTop);
  payment_layout->addLayout(bank);

  SSTab1->addTab(allowances, QText("各種手当"));
  SSTab1->addTab(deductions, QText("控除項目"));
  SSTab1->addTab(payment, QText("支払方法"));
  tab_pages_ = {allowances, deductions, payment};
  return SSTab1;
}

QWidget* Fjyu::BuildRecordPanel() {
  auto* frame = Named(new QGroupBox(QText("レコード操作"), this), "FrameRecords");
  Lab = Named(new QLabel(frame), "Lab");
  Lab->setAlignment(Qt::AlignCenter);
  NamaKen = Named(new QListWidget(frame), "NamaKen");
  NamaKen->setMinimumHeight(160);
  HS1 = Named(new QScrollBar(Qt::Horizontal, frame), "HS1");
  HS1->setRange(0, 0);
  ComSin = Button("ComSin", "新規作成", frame);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(Lab);
  layout->addWidget(NamaKen);
  layout->addWidget(HS1);
  layout->addWidget(ComSin);
  return frame;
}

void Fjyu::SetFocusOrder() {
  std::vector<QWidget*> order = {Code, Nama,       Sei,        ku,    TeiST, TeiEN,
                                 Fu,   Option1[0], Option1[1], CoGen, Roudo, Need};
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    order.insert(order.end(), {Ti[i], Kyu[i], KKyu[i]});
  }
  order.insert(order.end(), Saji.begin(), Saji.end());
  for (std::size_t i = 0; i < KyuST.size(); ++i) {
    order.insert(order.end(), {KyuSi[i], KyuST[i], KyuEN[i]});
  }
  order.insert(order.end(), TeaG.begin(), TeaG.end());
  order.insert(order.end(), {KenG, NenG, KouG[4], Koyo, KouG[0], KouG[1], KouG[2], KouG[3]});
  order.insert(order.end(), Siha.begin(), Siha.end());
  order.insert(order.end(), {Kinyu, SitenBan, YokinSyu, KouzaBan, Ginkou, SitenMei, YokinSya,
                             NamaKen, HS1, ComSin, Comkyujitu, Comkoutu, CoZanSin, CoJikan,
                             Command1, Command3, Command2, CoHelp});
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  HS1->setFocusPolicy(Qt::StrongFocus);
}

void Fjyu::ConnectEvents() {
  auto guarded = [this](auto handler) { return [this, handler] { Guard(handler); }; };

  for (std::size_t i = 0; i < kTimeBands; ++i) {
    connect(Ti[i], &QLineEdit::textChanged, this,
            [this, i] { Guard([this, i] { UpdateBandsAfterChange(i); }); });
  }
  connect(ku, &QComboBox::currentIndexChanged, this, guarded([this] { OnPayClassChanged(); }));
  connect(Need, &QCheckBox::stateChanged, this, [this] { Nama->setEnabled(!Need->isChecked()); });
  connect(dan_group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) ShowTableRows(id == 0 ? 15 : 16);
  });

  connect(NamaKen, &QListWidget::currentRowChanged, this, [this] {
    if (syncing_list_) return;
    // Later, not inside the list's own change: the choice rebuilds the list.
    QTimer::singleShot(0, this, [this] {
      const int row = NamaKen->currentRow();
      if (syncing_list_ || row < 0 || row == PositionOf(cur_record_)) return;
      Guard([this, row] { OnListChosen(row); });
    });
  });
  connect(HS1, &QScrollBar::valueChanged, this, [this](int value) {
    if (syncing_list_) return;
    Guard([this, value] { OnScrolled(value); });
  });
  connect(ComSin, &QPushButton::clicked, this, guarded([this] { OnNewEmployee(); }));
  connect(Command1, &QPushButton::clicked, this, guarded([this] { OnRegisterNext(); }));
  connect(Command3, &QPushButton::clicked, this, guarded([this] { OnRegisterClose(); }));
  connect(Command2, &QPushButton::clicked, this, &Fjyu::reject);
  connect(CoHelp, &QPushButton::clicked, this, guarded([this] { op_.OpenHelp("7"); }));
  connect(MCode, &QAction::triggered, this, guarded([this] { OnCodeChange(); }));

  connect(CoZanSin, &QPushButton::clicked, this, guarded([this] { OnPremiums(); }));
  connect(Comkyujitu, &QPushButton::clicked, this, guarded([this] { OnHolidays(); }));
  connect(Comkoutu, &QPushButton::clicked, this, guarded([this] { OnCommuting(); }));
  connect(CoJikan, &QPushButton::clicked, this, guarded([this] { OnMidnightClock(); }));

  // Focus gained: the tab of the control, the rate on entry, the old account box.
  auto* focus = new FocusEntry(*this);
  std::vector<QWidget*> entered(Kyu.begin(), Kyu.end());
  for (QWidget* page : tab_pages_) {
    for (QWidget* control : page->findChildren<QWidget*>()) entered.push_back(control);
  }
  for (QWidget* control : entered) focus->On(control, [this, control] { OnFocusGained(control); });
}

void Fjyu::ShowCompanyNames() {
  const CompanyRecord& company = session_.company;
  for (std::size_t i = 0; i < Tea.size(); ++i) {
    const std::string tea = Trimmed(company.Tea[i].text);
    Tea[i]->setText(QText(tea.empty() ? kNotSetName : tea));
    TeaG[i]->setEnabled(!tea.empty());
    const std::string kou = Trimmed(company.Kou[i].text);
    Kou[i]->setText(QText(kou.empty() ? kNotSetName : kou));
    KouG[i]->setEnabled(!kou.empty());
  }
  for (std::size_t i = 0; i < SajiNe.size(); ++i) {
    const std::string name = Trimmed(SplitSajiNe(company.SajiNe[i].text).name);
    SajiNe[i]->setText(QText(name.empty() ? kNotSetName : name));
    Saji[i]->setEnabled(!name.empty());
  }
  Comkoutu->setEnabled(company.Koutu != 0);
  CoJikan->setVisible(company.Shinya == 1);
}

void EditEmployeeMaster(Session& session, QWidget* parent) {
  Fjyu window(session, parent);
  if (!Guarded(*session.op, [&] { window.Load(); })) {
    // Whatever the opening managed to do, the list is read again.
    session.EmployeeListStale = true;
    return;
  }
  session.op->ShowModal(window);
}

}  // namespace rokuvane
