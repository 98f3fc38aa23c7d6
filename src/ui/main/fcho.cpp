#include "ui/main/fcho.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "store/card_record.h"
#include "store/pay_item_slots.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

// The layouts give the amount boxes their width.
constexpr int kAnyWidth = QWIDGETSIZE_MAX;

QGroupBox* NewFrame(int index, const char* caption, QWidget* parent) {
  auto* frame = new QGroupBox(QText(caption), parent);
  frame->setObjectName(IndexedName("Frame1", index));
  return frame;
}

// The tabs in their order, and the one the dialog opens on.
constexpr int kAllowancesTab = 0;
constexpr int kDeductionsTab = 1;
constexpr int kAdjustmentsTab = 2;

}  // namespace

FCho::FCho(Operator& op, const CardAdjustments& shown, QWidget* parent)
    : QDialog(parent), op_(op), shown_(shown) {
  setObjectName("FCho");
  setWindowTitle(QStringLiteral("手当・控除・調整額"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  QWidget* allowances = BuildAllowancesTab();
  QWidget* deductions = BuildDeductionsTab();
  QWidget* adjustments = BuildAdjustmentsTab();
  // Filled before the pages go into the tabs: a page the tabs hide would keep the size it had
  // before its names were put in.
  Fill(shown);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->insertTab(kAllowancesTab, allowances, QStringLiteral("各種手当"));
  SSTab1->insertTab(kDeductionsTab, deductions, QStringLiteral("控除項目"));
  SSTab1->insertTab(kAdjustmentsTab, adjustments, QStringLiteral("調整額"));
  SSTab1->setCurrentIndex(kDeductionsTab);

  Command1 = new QPushButton(QStringLiteral("登　録"), this);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Command2->setObjectName("Command2");
  // Neither button is the default: Enter in an amount box must not register the card.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSTab1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Entering the insurance amount only says why it is fixed, and goes on to its switch.
  auto* focus = new FocusEntry(*this);
  focus->On(KoyoG, [this, focus] {
    op_.Inform(kKoyoGFixedMessage);
    focus->MoveFocus(Koyo);
  });

  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  if (shown.insurance_computed) {
    Koyo->setFocus();
  } else {
    KenG->setFocus();
  }
}

QWidget* FCho::BuildAllowancesTab() {
  auto* page = new QWidget;
  Frame1[0] = NewFrame(0, "課税扱い", page);
  Frame1[1] = NewFrame(1, "非課税扱い", page);
  auto* taxable = new QGridLayout(Frame1[0]);
  auto* non_taxable = new QGridLayout(Frame1[1]);
  for (int i = 0; i < kAdjustmentSlots; ++i) {
    const bool is_taxable = i < kFirstNonTaxableAllowanceSlot;
    QGroupBox* frame = is_taxable ? Frame1[0] : Frame1[1];
    QGridLayout* grid = is_taxable ? taxable : non_taxable;
    int row = is_taxable ? i : i - kFirstNonTaxableAllowanceSlot;
    Tea[i] = Named(new QLabel(frame), IndexedName("Tea", i));
    TeaG[i] = AmountField(IndexedName("TeaG", i), kAnyWidth, frame);
    grid->addWidget(Tea[i], row, 0);
    grid->addWidget(TeaG[i], row, 1);
  }
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(Frame1[0]);
  layout->addWidget(Frame1[1], 0, Qt::AlignTop);
  return page;
}

QWidget* FCho::BuildDeductionsTab() {
  auto* page = new QWidget;
  Frame1[2] = NewFrame(2, "非課税扱い", page);
  Frame1[3] = NewFrame(3, "課税扱い", page);

  auto* insurance = new QGridLayout(Frame1[2]);
  Label12 = Named(new QLabel(QStringLiteral("健康保険額"), Frame1[2]), "Label12");
  KenG = AmountField("KenG", kAnyWidth, Frame1[2]);
  Label13 = Named(new QLabel(QStringLiteral("厚生年金額"), Frame1[2]), "Label13");
  NenG = AmountField("NenG", kAnyWidth, Frame1[2]);
  Label14 = Named(new QLabel(QStringLiteral("雇用保険額"), Frame1[2]), "Label14");
  KoyoG = AmountField("KoyoG", kAnyWidth, Frame1[2]);
  // The computation works the amount out; the operator only says whether it is deducted.
  KoyoG->setReadOnly(true);
  Koyo = new QCheckBox(QStringLiteral("控除する"), Frame1[2]);
  Koyo->setObjectName("Koyo");
  Kou[kPreTaxDeductionSlot] =
      Named(new QLabel(Frame1[2]), IndexedName("Kou", kPreTaxDeductionSlot));
  KouG[kPreTaxDeductionSlot] =
      AmountField(IndexedName("KouG", kPreTaxDeductionSlot), kAnyWidth, Frame1[2]);
  insurance->addWidget(Label12, 0, 0);
  insurance->addWidget(KenG, 0, 1);
  insurance->addWidget(Label13, 1, 0);
  insurance->addWidget(NenG, 1, 1);
  insurance->addWidget(Label14, 2, 0);
  insurance->addWidget(KoyoG, 2, 1);
  insurance->addWidget(Koyo, 2, 2);
  insurance->addWidget(Kou[kPreTaxDeductionSlot], 3, 0);
  insurance->addWidget(KouG[kPreTaxDeductionSlot], 3, 1);

  auto* after_tax = new QGridLayout(Frame1[3]);
  for (int i = 0; i < kPreTaxDeductionSlot; ++i) {
    Kou[i] = Named(new QLabel(Frame1[3]), IndexedName("Kou", i));
    KouG[i] = AmountField(IndexedName("KouG", i), kAnyWidth, Frame1[3]);
    after_tax->addWidget(Kou[i], i, 0);
    after_tax->addWidget(KouG[i], i, 1);
  }

  auto* layout = new QHBoxLayout(page);
  layout->addWidget(Frame1[2], 0, Qt::AlignTop);
  layout->addWidget(Frame1[3], 0, Qt::AlignTop);
  return page;
}

QWidget* FCho::BuildAdjustmentsTab() {
  auto* page = new QWidget;
  Label16 = Named(new QLabel(QStringLiteral("課税調整額"), page), "Label16");
  ChoKa = AmountField("ChoKa", kAnyWidth, page);
  Label17 = Named(new QLabel(QStringLiteral("非課税調整額"), page), "Label17");
  ChoHi = AmountField("ChoHi", kAnyWidth, page);
  // An adjustment corrects the month in either direction.
  ChoKa->SetNegativeAllowed(true);
  ChoHi->SetNegativeAllowed(true);
  auto* layout = new QGridLayout(page);
  layout->addWidget(Label16, 0, 0);
  layout->addWidget(ChoKa, 0, 1);
  layout->addWidget(Label17, 1, 0);
  layout->addWidget(ChoHi, 1, 1);
  layout->setRowStretch(2, 1);
  return page;
}

void FCho::Fill(const CardAdjustments& shown) {
  auto fill_slot = [](QLabel* label, AmountBox* box, const std::string& name, std::int32_t yen) {
    label->setText(QText(ShownSlotName(name)));
    box->SetValue(yen);
    box->setEnabled(SlotIsSet(name));
  };
  for (int i = 0; i < kAdjustmentSlots; ++i) {
    fill_slot(Tea[i], TeaG[i], shown.Tea[i], shown.TeaG[i]);
    fill_slot(Kou[i], KouG[i], shown.Kou[i], shown.KouG[i]);
  }
  // A damaged card may hold a negative amount; it is shown, and can be typed over.
  KenG->SetValue(shown.KenG);
  NenG->SetValue(shown.NenG);
  KenG->setEnabled(!shown.insurance_computed);
  NenG->setEnabled(!shown.insurance_computed);
  KoyoG->SetValue(shown.KoyoG);
  Koyo->setChecked(shown.Koyo);
  ChoKa->SetValue(shown.ChoKa);
  ChoHi->SetValue(shown.ChoHi);
}

CardAdjustments FCho::Adjustments() const {
  auto amount = [](const AmountBox* box) { return AdjustmentAmount(StdText(box)); };
  CardAdjustments adjustments = shown_;
  for (int i = 0; i < kAdjustmentSlots; ++i) {
    adjustments.TeaG[i] = amount(TeaG[i]);
    adjustments.KouG[i] = amount(KouG[i]);
  }
  adjustments.KenG = amount(KenG);
  adjustments.NenG = amount(NenG);
  adjustments.Koyo = Koyo->isChecked();
  adjustments.ChoKa = amount(ChoKa);
  adjustments.ChoHi = amount(ChoHi);
  return adjustments;
}

void FCho::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on its first showing, once the style has given every control its final size.
  if (!event->spontaneous() && !centred_) {
    centred_ = true;
    CentreOnScreen(*this);
  }
}

bool EditCardAdjustments(Operator& op, CardRecord& card, QWidget* parent) {
  FCho dialog(op, AdjustmentsOf(card), parent);
  if (op.ShowModal(dialog) != QDialog::Accepted) return false;
  StoreAdjustments(card, dialog.Adjustments());
  return true;
}

}  // namespace rokuvane
