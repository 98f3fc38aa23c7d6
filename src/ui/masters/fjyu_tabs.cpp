#include "ui/masters/fjyu_tabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/employee_boxes.h"
#include "store/pay_item_slots.h"
#include "ui/masters/fjyu_fields.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr int kAmountBoxWidth = 96;
constexpr std::size_t kHolderBytes = 30;

}  // namespace

EmployeeTabs::EmployeeTabs(Operator& op, QWidget* parent) : QTabWidget(parent) {
  setObjectName("SSTab1");
  SSTab1 = this;
  addTab(BuildAllowances(), QText("各種手当"));
  addTab(BuildDeductions(), QText("控除項目"));
  addTab(BuildPayment(op), QText("支払方法"));
  insurance_page_ = new EmployeeInsurancePage(this);
  addTab(insurance_page_, QText("社会保険"));
}

QWidget* EmployeeTabs::BuildAllowances() {
  auto* allowances = new QWidget;
  auto* taxable = new QGroupBox(QText("課税扱い"), allowances);
  auto* non_taxable = new QGroupBox(QText("非課税扱い"), allowances);
  auto* taxable_grid = new QGridLayout(taxable);
  auto* non_taxable_grid = new QGridLayout(non_taxable);
  for (std::size_t i = 0; i < TeaG.size(); ++i) {
    const bool is_taxable = i < kFirstNonTaxableAllowanceSlot;
    QGroupBox* frame = is_taxable ? taxable : non_taxable;
    QGridLayout* grid = is_taxable ? taxable_grid : non_taxable_grid;
    const int row = static_cast<int>(is_taxable ? i : i - kFirstNonTaxableAllowanceSlot);
    Tea[i] = Named(new QLabel(frame), IndexedName("Tea", i));
    TeaG[i] = AmountField(IndexedName("TeaG", i), kAmountBoxWidth, frame);
    grid->addWidget(Tea[i], row, 0);
    grid->addWidget(TeaG[i], row, 1);
  }
  auto* layout = new QHBoxLayout(allowances);
  layout->addWidget(taxable);
  layout->addWidget(non_taxable, 0, Qt::AlignTop);
  return allowances;
}

QWidget* EmployeeTabs::BuildDeductions() {
  auto* deductions = new QWidget;
  auto* before_tax = new QGroupBox(QText("非課税扱い"), deductions);
  auto* after_tax = new QGroupBox(QText("課税扱い"), deductions);
  auto* before_grid = new QGridLayout(before_tax);
  KenG = AmountField("KenG", kAmountBoxWidth, before_tax);
  NenG = AmountField("NenG", kAmountBoxWidth, before_tax);
  Kou[kPreTaxDeductionSlot] =
      Named(new QLabel(before_tax), IndexedName("Kou", kPreTaxDeductionSlot));
  KouG[kPreTaxDeductionSlot] =
      AmountField(IndexedName("KouG", kPreTaxDeductionSlot), kAmountBoxWidth, before_tax);
  Koyo = CheckBox("Koyo", "控除する", before_tax);
  before_grid->addWidget(Caption("健康保険額", before_tax), 0, 0);
  before_grid->addWidget(KenG, 0, 1);
  before_grid->addWidget(Caption("厚生年金額", before_tax), 1, 0);
  before_grid->addWidget(NenG, 1, 1);
  before_grid->addWidget(Kou[kPreTaxDeductionSlot], 2, 0);
  before_grid->addWidget(KouG[kPreTaxDeductionSlot], 2, 1);
  before_grid->addWidget(Caption("雇用保険額", before_tax), 3, 0);
  before_grid->addWidget(Koyo, 3, 1);
  auto* after_grid = new QGridLayout(after_tax);
  for (std::size_t i = 0; i < kPreTaxDeductionSlot; ++i) {
    Kou[i] = Named(new QLabel(after_tax), IndexedName("Kou", i));
    KouG[i] = AmountField(IndexedName("KouG", i), kAmountBoxWidth, after_tax);
    after_grid->addWidget(Kou[i], static_cast<int>(i), 0);
    after_grid->addWidget(KouG[i], static_cast<int>(i), 1);
  }
  auto* layout = new QHBoxLayout(deductions);
  layout->addWidget(before_tax);
  layout->addWidget(after_tax, 0, Qt::AlignTop);
  return deductions;
}

QWidget* EmployeeTabs::BuildPayment(Operator& op) {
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

  auto* bank = new QGridLayout;
  CreateBankAccount(
      op, {.holder_bytes = kHolderBytes, .with_examples = true, .numbers_right_aligned = true},
      *bank, payment);
  Kouza = Named(new TextBox(payment), "Kouza");
  Kouza->setReadOnly(true);
  // Shown only: Tab passes it by, and a click is answered with why it cannot be edited.
  Kouza->setFocusPolicy(Qt::ClickFocus);
  QPalette grey = Kouza->palette();
  grey.setColor(QPalette::Base, grey.color(QPalette::Window));
  grey.setColor(QPalette::Text, grey.color(QPalette::PlaceholderText));
  Kouza->setPalette(grey);
  bank->addWidget(Caption("振込口座", payment), 6, 0);
  bank->addWidget(Kouza, 6, 1, 1, 3);

  auto* layout = new QHBoxLayout(payment);
  layout->addWidget(method, 0, Qt::AlignTop);
  layout->addLayout(bank);
  return payment;
}

void EmployeeTabs::Show(const EmployeeRecord& e) {
  for (std::size_t i = 0; i < TeaG.size(); ++i) {
    TeaG[i]->SetValue(e.TeaG[i]);
    KouG[i]->SetValue(e.KouG[i]);
  }
  KenG->SetValue(e.KenG);
  NenG->SetValue(e.NenG);
  Koyo->setChecked(e.Koyo != 0);
  ShowOption(siha_group_, e.Siha);
  Kinyu->setText(QText(DigitsBoxText(e.Kinyu, kBankCodeDigits)));
  SitenBan->setText(QText(DigitsBoxText(e.SitenBan, kBranchNumberDigits)));
  ShowListIndex(YokinSyu, e.YokinSyu - 1);
  KouzaBan->setText(QText(DigitsBoxText(e.KouzaBan, kAccountNumberDigits)));
  Ginkou->setText(QText(e.Ginkou.text));
  SitenMei->setText(QText(e.SitenMei.text));
  YokinSya->setText(QText(e.YokinSya.text));
  Kouza->setText(QText(e.Kouza.text));
}

void EmployeeTabs::ReadInto(EmployeeRecord& e) const {
  for (std::size_t i = 0; i < TeaG.size(); ++i) {
    e.TeaG[i] = TeaG[i]->Value();
    e.KouG[i] = KouG[i]->Value();
  }
  e.KenG = KenG->Value();
  e.NenG = NenG->Value();
  e.Koyo = Koyo->isChecked() ? 1 : 0;
  if (PaymentMethod() >= 0) e.Siha = static_cast<std::int16_t>(PaymentMethod());
  e.Kinyu = static_cast<std::int16_t>(DigitsOfBox(StdText(Kinyu), kHighestBankCode));
  e.SitenBan = static_cast<std::int16_t>(DigitsOfBox(StdText(SitenBan), kHighestBranchNumber));
  ReadListIndex(YokinSyu, e.YokinSyu, 1);
  e.KouzaBan = DigitsOfBox(StdText(KouzaBan), kHighestAccountNumber);
  e.Ginkou = StdText(Ginkou);
  e.SitenMei = StdText(SitenMei);
  e.YokinSya = StdText(YokinSya);
}

int EmployeeTabs::TabOf(const QWidget* control) const {
  for (int tab = 0; tab < count(); ++tab) {
    if (control != nullptr && widget(tab)->isAncestorOf(control)) return tab;
  }
  return -1;
}

int EmployeeTabs::PaymentMethod() const { return siha_group_->checkedId(); }

}  // namespace rokuvane
