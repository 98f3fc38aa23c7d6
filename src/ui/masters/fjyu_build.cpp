// The controls of the employee master window, their places, their order and their events.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/company_form.h"
#include "store/pay_item_slots.h"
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

// A company name as the window shows it: without blanks at either end.
std::string Trimmed(const std::string& text) { return std::string(TrimBlanks(text)); }

}  // namespace

Fjyu::Fjyu(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), op_(*session.op) {
  setObjectName("Fjyu");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  day_end_ = session_.year.company().Shinya == 1 ? "48:00" : "24:00";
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

  // The panels' controls become the window's own names.
  identity_ = new EmployeeIdentityPanel(op_, session_.year.company(), this);
  EmployeeIdentityControls::operator=(*identity_);
  pay_ = new EmployeePayPanel(
      day_end_, [this] { return ku->currentIndex(); }, this);
  EmployeePayControls::operator=(*pay_);
  minutes_ = new EmployeeMinutesPanel(this);
  EmployeeMinutesControls::operator=(*minutes_);
  breaks_ = new EmployeeBreakPanel(this);
  BreakBoxes::operator=(*breaks_);
  tabs_ = new EmployeeTabs(op_, this);
  EmployeeTabControls::operator=(*tabs_);
  insurance_page_ = tabs_->InsurancePage();
  EmployeeInsuranceControls::operator=(*insurance_page_);
  navigator_ = new EmployeeNavigator(this);
  EmployeeNavigatorControls::operator=(*navigator_);

  auto* left = new QVBoxLayout;
  left->addWidget(identity_);
  left->addWidget(pay_);
  left->addWidget(minutes_);
  left->addStretch();

  auto* middle = new QVBoxLayout;
  middle->addWidget(breaks_);
  middle->addWidget(tabs_);
  middle->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(navigator_);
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
  order.insert(order.end(), {KenG, NenG, KouG[kPreTaxDeductionSlot], Koyo});
  order.insert(order.end(), KouG.begin(), KouG.begin() + kPreTaxDeductionSlot);
  order.insert(order.end(), Siha.begin(), Siha.end());
  order.insert(order.end(), {Kinyu, SitenBan, YokinSyu, KouzaBan, Ginkou, SitenMei, YokinSya});
  order.insert(order.end(), HokenKei.begin(), HokenKei.end());
  order.insert(order.end(), {KenKanyu, NenKanyu, KaiJogai, HoTuki,   KenHyo,   NenHyo,   Hosyu,
                             Bt_Tokyu, Rireki,   Bt_RiDel, NamaKen,  HS1,      ComSin,   Comkyujitu,
                             Comkoutu, CoZanSin, CoJikan,  Command1, Command3, Command2, CoHelp});
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  HS1->setFocusPolicy(Qt::StrongFocus);
}

void Fjyu::ConnectEvents() {
  auto guarded = [this](auto handler) { return [this, handler] { Guard(handler); }; };

  for (std::size_t i = 0; i < kTimeBands; ++i) {
    connect(Ti[i], &QLineEdit::textChanged, this, [this, i] {
      Guard([this, i] {
        if (pay_->UpdateBandsAfterChange(i)) op_.Beep();
      });
    });
  }
  connect(ku, &QComboBox::currentIndexChanged, this, guarded([this] { OnPayClassChanged(); }));

  connect(navigator_, &EmployeeNavigator::ListChosen, this, [this](int row) {
    if (row == PositionOf(cur_record_)) return;
    Guard([this, row] { OnListChosen(row); });
  });
  connect(navigator_, &EmployeeNavigator::Scrolled, this,
          [this](int value) { Guard([this, value] { OnScrolled(value); }); });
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
  connect(insurance_page_, &EmployeeInsurancePage::ModeChosen, this,
          guarded([this] { OnInsuranceMode(); }));
  connect(Bt_Tokyu, &QPushButton::clicked, this, guarded([this] { OnLookUpGrade(); }));
  connect(Bt_RiDel, &QPushButton::clicked, this, guarded([this] { OnRemoveMonth(); }));

  // Focus gained: the tab of the control, the rate on entry, the old account box.
  auto* focus = new FocusEntry(*this);
  std::vector<QWidget*> entered(Kyu.begin(), Kyu.end());
  for (int tab = 0; tab < tabs_->count(); ++tab) {
    for (QWidget* control : tabs_->widget(tab)->findChildren<QWidget*>()) {
      entered.push_back(control);
    }
  }
  for (QWidget* control : entered) focus->On(control, [this, control] { OnFocusGained(control); });
}

void Fjyu::ShowCompanyNames() {
  const CompanyRecord& company = session_.year.company();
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

void EditEmployeeMaster(Session& session, std::int64_t record_to_edit, QWidget* parent) {
  Fjyu window(session, parent);
  if (!Guarded(*session.op, [&] { window.Load(record_to_edit); })) {
    // Whatever the opening managed to do, the list is read again.
    session.MarkEmployeeListStale();
    return;
  }
  session.op->ShowModal(window);
}

}  // namespace rokuvane
