#include "ui/print/fprn.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>

#include "print/print_form_settings.h"
#include "print/printer_choice.h"
#include "print/sheet_options.h"
#include "store/text_values.h"
#include "ui/print/fsentakuprn.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {

namespace {

constexpr char kCaption[] = "印刷";

int MonthNumber(const TextBox* box) {
  return static_cast<int>(NumericValue(StdText(box), kLeadingWholeNumber));
}

}  // namespace

FPrn::FPrn(Session& session, Operator& op, Printer& printer, int month,
           std::vector<EmployeeEntry> employees, ReportBodies bodies,
           ShowPrinterProperties properties, QWidget* parent)
    : QDialog(parent),
      session_(session),
      op_(op),
      printer_(printer),
      employees_(std::move(employees)),
      bodies_(std::move(bodies)),
      properties_(std::move(properties)) {
  setObjectName("FPrn");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();
  focus_ =
      new FocusEntry(*this, [this](const FocusEntry::Handler& handler) { Guarded(op_, handler); });
  Load(month);
  Connect();
  CentreOnScreen(*this);
}

FPrn::~FPrn() = default;

void FPrn::Connect() {
  // Printer and file errors of a handler are shown with the error box, and the dialog goes on.
  auto guarded = [this](std::function<void()> handler) {
    return [this, handler] { Guarded(op_, handler); };
  };
  for (int i = 0; i < 2; ++i) {
    connect(OpPrn[i], &QRadioButton::clicked, this, guarded([this, i] { ChooseOpPrn(i); }));
    connect(Op1[i], &QRadioButton::clicked, this, [this, i] { ChooseOp1(i); });
    connect(OpKeisan[i], &QRadioButton::clicked, this, [this, i] { ChooseOpKeisan(i); });
    connect(CoSentaku[i], &QPushButton::clicked, this, guarded([this, i] { OnSelect(i); }));
  }
  connect(ComPrn, &QComboBox::activated, this,
          [this](int index) { Guarded(op_, [this, index] { OnComPrnChosen(index); }); });
  connect(PrinDlg, &QPushButton::clicked, this, guarded([this] { OnProperties(); }));
  connect(VSTuki, &QScrollBar::valueChanged, this, &FPrn::OnSpinner);
  connect(Tuki, &QLineEdit::textEdited, this, [this] { ChooseOp1(0); });
  Label2->installEventFilter(this);
  focus_->On(Tuki, {}, [this] { OnTukiLeft(); });
  connect(Keisan, &QCheckBox::clicked, this, &FPrn::ApplySheetEnabling);
  for (QCheckBox* box : {Check1[0], Check1[1], Check1[2], Itiran, Daicho, Houtei}) {
    connect(box, &QCheckBox::clicked, this, &FPrn::FocusStart);
  }
  connect(Command2, &QPushButton::clicked, this, guarded([this] { StoreDefaults(); }));
  connect(Transfer, &QPushButton::clicked, this, guarded([this] { OnTransfer(); }));
  connect(CPrnSt, &QPushButton::clicked, this, guarded([this] { StartPrinting(); }));
  connect(CoFax, &QPushButton::clicked, this, &FPrn::OnFax);
  connect(CoFaxSet, &QPushButton::clicked, this, guarded([this] { OnFaxSettings(); }));
  connect(Command1, &QPushButton::clicked, this, &FPrn::reject);
}

void FPrn::Load(int month) {
  Label2->setText(QText(session_.year.DataYearText() + "年"));
  Tuki->setText(QString::number(month));
  ChooseOp1(0);
  selected_codes_ = EntryCodes(employees_);
  ShowSelectionCount();
  PrnDef->setText(QText(session_.DefaultPrinterName()));
  Label4_1->setText(QText(session_.DefaultPrinterPort()));

  const PrintItemChoices items = LoadPrintItemChoices(session_.settings_path);
  Keisan->setChecked(items.Keisan);
  OpKeisan[static_cast<int>(items.OpKeisan)]->setChecked(true);
  for (std::size_t i = 0; i < Check1.size(); ++i) Check1[i]->setChecked(items.Check1[i]);
  Itiran->setChecked(items.Itiran);
  Daicho->setChecked(items.Daicho);
  Houtei->setChecked(items.Houtei);

  // A printer that fails here leaves the dialog open with what was loaded.
  Guarded(op_, [this] { LoadPrinters(); });

  VSTuki->setValue(month >= 1 && month <= 12 ? month : 1);
  ApplySheetEnabling();
}

void FPrn::LoadPrinters() {
  listed_ = ListedPrinters(printer_.Printers());
  for (const PrinterEntry& entry : listed_) ComPrn->addItem(QText(entry.DeviceName));
  ComPrn->setCurrentIndex(-1);
  const PrinterChoice saved = ReadPrinterChoice(session_.settings_path);
  if (auto position = PrinterPosition(listed_, saved.Printer, printer_.DeviceName())) {
    ComPrn->setCurrentIndex(static_cast<int>(*position));
    OnComPrnChosen(ComPrn->currentIndex());
  }
  ChooseOpPrn(saved.OpPrn ? 1 : 0);
}

void FPrn::ChooseOpPrn(int i) {
  OpPrn[i]->setChecked(true);
  SwitchPrinter();
}

void FPrn::SwitchPrinter() {
  // No printer of that name: the current one stays.
  if (OpPrn[1]->isChecked()) {
    printer_.SelectPrinter(StdText(ComPrn->currentText()));
  } else {
    printer_.SelectPrinter(session_.DefaultPrinterName());
  }
}

void FPrn::OnComPrnChosen(int index) {
  if (index < 0 || index >= static_cast<int>(listed_.size())) return;
  const PrinterEntry& entry = listed_[static_cast<std::size_t>(index)];
  if (auto warning =
          SharedPortWarning(entry, session_.DefaultPrinterName(), session_.DefaultPrinterPort())) {
    op_.Inform(*warning);
  }
  if (OpPrn[1]->isChecked()) {
    printer_.SelectPrinter(entry.DeviceName);
  } else {
    ChooseOpPrn(1);
  }
  Label4_0->setText(QText(entry.Port));
}

void FPrn::OnProperties() {
  if (ComPrn->currentIndex() < 0) return;
  if (properties_) properties_(this, printer_.DeviceName());
}

void FPrn::ChooseOp1(int i) {
  Op1[i]->setChecked(true);
  Frame2->setVisible(i == 0);
}

void FPrn::ChooseOpKeisan(int i) {
  OpKeisan[i]->setChecked(true);
  ApplySheetEnabling();
  if (!isVisible()) return;
  focus_->MoveFocus(i == 1 ? static_cast<QWidget*>(CoSentaku[0]) : CPrnSt);
}

void FPrn::ApplySheetEnabling() {
  const SheetScope scope =
      OpKeisan[1]->isChecked() ? SheetScope::kSelected : SheetScope::kPayClasses;
  const SheetOptionsEnabled enabled = SheetOptionsEnabling(Keisan->isChecked(), scope);
  for (QCheckBox* box : Check1) box->setEnabled(enabled.Check1);
  for (QRadioButton* option : OpKeisan) option->setEnabled(enabled.OpKeisan);
  if (enabled.Selection) {
    CoSentaku[0]->setEnabled(*enabled.Selection);
    Label4_2->setEnabled(*enabled.Selection);
  }
}

void FPrn::OnSpinner(int value) {
  if (value == MonthNumber(Tuki)) return;
  Tuki->setText(QString::number(value));
  FocusStart();
}

void FPrn::OnTukiLeft() {
  const int typed = MonthNumber(Tuki);
  // A month the spinner cannot hold waits for the check before printing.
  if (typed >= VSTuki->minimum() && typed <= VSTuki->maximum() && typed != VSTuki->value()) {
    VSTuki->setValue(typed);
  }
}

bool FPrn::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonPress) ChooseOp1(0);
  return QDialog::eventFilter(watched, event);
}

PrintItemChoices FPrn::ItemChoices() const {
  PrintItemChoices items;
  for (std::size_t i = 0; i < Check1.size(); ++i) items.Check1[i] = Check1[i]->isChecked();
  items.Itiran = Itiran->isChecked();
  items.Daicho = Daicho->isChecked();
  items.Keisan = Keisan->isChecked();
  items.OpKeisan = OpKeisan[0]->isChecked() ? SheetScope::kPayClasses : SheetScope::kSelected;
  items.Houtei = Houtei->isChecked();
  return items;
}

void FPrn::StoreDefaults() {
  StorePrintItemChoices(session_.settings_path, ItemChoices());
  FocusStart();
}

FSentakuPrn& FPrn::SelectionWindow() {
  if (!selection_) selection_ = std::make_unique<FSentakuPrn>(employees_, this);
  return *selection_;
}

void FPrn::OnSelect(int i) {
  FSentakuPrn& selection = SelectionWindow();
  op_.ShowModal(selection);
  selected_codes_ = selection.SelectedCodes();
  ShowSelectionCount();
  if (i == 0) {
    ChooseOpKeisan(1);
  } else {
    ChooseOp1(1);
  }
  FocusStart();
}

void FPrn::ShowSelectionCount() {
  const QString count = QText(std::to_string(selected_codes_.size()) + "名選択中");
  Label4_2->setText(count);
  Label4_5->setText(count);
}

void FPrn::FocusStart() {
  if (isVisible()) focus_->MoveFocus(CPrnSt);
}

void FPrn::done(int result) {
  WritePrinterChoice(session_.settings_path,
                     {StdText(ComPrn->currentText()), OpPrn[1]->isChecked()});
  Guarded(op_, [this] { printer_.TrackDefault(); });
  QDialog::done(result);
}

void ShowPrintDialog(Session& session, Operator& op, Printer& printer, int month,
                     const std::vector<EmployeeEntry>& employees, const ReportBodies& bodies,
                     const ShowPrinterProperties& properties, QWidget* parent) {
  const bool found_default = Guarded(op, [&] {
    printer.TrackDefault();
    session.SetDefaultPrinter(printer.DeviceName(), printer.Port());
  });
  if (!found_default) return;
  FPrn dialog(session, op, printer, month, employees, bodies, properties, parent);
  op.ShowModal(dialog);
}

}  // namespace rokuvane
