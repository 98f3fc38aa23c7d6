#include "ui/main/card_panel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "cards/card_creation.h"
#include "forms/card_entry.h"
#include "payroll/monthly.h"
#include "store/employee_file.h"
#include "store/pay_class.h"
#include "ui/main/results_panel.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr char kNotRegisteredMessage[] = "登録されていません。";

int ScrollValueOfMonth(int month) { return 13 - month; }
int MonthOfScrollValue(int value) { return 13 - value; }

}  // namespace

CardPanel::CardPanel(Session& session, CardHost& host, QWidget* parent)
    : QWidget(parent), session_(session), host_(host) {
  // Guarded as a whole: a handler's error ends the focus change where it stands. The day grids
  // give it their handlers as they are built.
  focus_ = new FocusEntry(*this, [this](const FocusEntry::Handler& follow) { Guarded(follow); });
  BuildControls();
  ConnectControls();
}

CardPanel::~CardPanel() = default;

// ---- Building ----

void CardPanel::BuildControls() {
  auto* outer = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  auto* code = Named(new TextBox(this), "Code");
  code->SetTakesNumbers(true);
  Code = code;
  Code->setAlignment(Qt::AlignRight);
  Code->setFixedWidth(60);
  NamaKen = List("NamaKen", {kNameSearchEntry}, this);
  NamaKen->setMinimumWidth(200);
  // The month is used for dates and searches, so the box holds nothing but 1..12 (or nothing
  // while it is being typed).
  Tuki = Named(new PatternBox("([1-9]|1[0-2])?", this), "Tuki");
  Tuki->setAlignment(Qt::AlignRight);
  Tuki->setFixedWidth(32);
  Tuki->setMaxLength(2);
  Tuki->setText("1");
  VSTuki = Named(new QScrollBar(Qt::Vertical, this), "VSTuki");
  // A Qt scroll bar's upper arrow lowers its value, so the bar holds 13 - month: 13 at the
  // bottom, 0 at the top, and the upper arrow goes to the next month.
  VSTuki->setRange(0, 13);
  VSTuki->setFixedHeight(Tuki->sizeHint().height());
  VSTuki->setValue(ScrollValueOfMonth(1));
  Label2[0] = Named(new QLabel(this), IndexedName("Label2", 0));
  Kyu = Named(new QLabel(this), "Kyu");
  Teiji = Named(new QLabel(this), "Teiji");
  Kongetu = Named(new QLabel(this), "Kongetu");
  top->addWidget(Code);
  top->addWidget(NamaKen);
  top->addWidget(Tuki);
  top->addWidget(VSTuki);
  top->addWidget(Label2[0]);
  top->addWidget(Kyu);
  top->addWidget(Teiji);
  top->addWidget(Kongetu);
  top->addStretch();
  outer->addLayout(top);

  auto* middle = new QHBoxLayout();
  days_ = new DayGridPanel(session_, *focus_, *this, this);
  results_ = new ResultsPanel(this);
  middle->addWidget(days_);
  middle->addWidget(results_, 1);
  outer->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout();
  CoToroku = Button("CoToroku", "登録 > 次", this);
  CoKei = Button("CoKei", "再計算", this);
  CoTea = Button("CoTea", "手当・控除・調整額>>", this);
  CoDataClr = Button("CoDataClr", "カードデータ初期化", this);
  for (QPushButton* button : {CoToroku, CoKei, CoTea, CoDataClr}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  outer->addLayout(buttons);
  // Nothing to register, recalculate or adjust before the first card.
  CoToroku->setEnabled(false);
  CoKei->setEnabled(false);
  CoTea->setEnabled(false);

  auto* status = new QHBoxLayout();
  for (int i = 0; i < 2; ++i) {
    BerLab[i] = Named(new QLabel(this), IndexedName("BerLab", i));
    BerLab[i]->setFrameShape(QFrame::Panel);
    BerLab[i]->setFrameShadow(QFrame::Sunken);
    BerLab[i]->setMinimumWidth(160);
    status->addWidget(BerLab[i]);
  }
  Cb1 = List("Cb1", {kBreakListHeading}, this);
  status->addWidget(Cb1);
  status->addStretch();
  outer->addLayout(status);
}

void CardPanel::ConnectControls() {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{Code, Tuki, CoToroku, CoKei, CoTea, CoDataClr}) {
    widget->installEventFilter(this);
  }
  ConnectFocus();
  connect(NamaKen, &QComboBox::activated, this,
          [this](int index) { Guarded([&] { OnNameSelected(index); }); });
  connect(VSTuki, &QScrollBar::valueChanged, this,
          [this](int value) { Guarded([&] { OnMonthScroll(value); }); });
  connect(CoToroku, &QPushButton::clicked, this, [this] { Guarded([&] { OnRegister(); }); });
  connect(CoKei, &QPushButton::clicked, this, [this] { Guarded([&] { OnRecalculate(); }); });
  connect(CoTea, &QPushButton::clicked, this, [this] { Guarded([&] { OnAdjustments(); }); });
  connect(CoDataClr, &QPushButton::clicked, this, [this] { Guarded([&] { OnClearCard(); }); });
  // The break list is for looking up only: it always returns to its heading.
  connect(Cb1, &QComboBox::activated, this, [this](int) { Cb1->setCurrentIndex(0); });
}

void CardPanel::BuildGrids() {
  days_->BuildGrids();
  results_->BuildHeading();
}

// ---- Errors ----

void CardPanel::Guarded(const std::function<void()>& handler) {
  rokuvane::Guarded(*session_.op, handler);
}

// The panel's messages carry no title of their own: the message box shows the program's.
std::string CardPanel::MessageTitle() const { return ""; }

// ---- The name box ----

void CardPanel::SetEmployeeNames(const std::vector<std::string>& names) {
  const QSignalBlocker blocker(NamaKen);
  NamaKen->clear();
  NamaKen->addItem(kNameSearchEntry);
  for (const std::string& name : names) NamaKen->addItem(QText(name));
  NamaKen->setCurrentIndex(0);
}

void CardPanel::SelectNameEntry(int index) {
  if (index < 0 || index >= NamaKen->count() || index == NamaKen->currentIndex()) return;
  {
    const QSignalBlocker blocker(NamaKen);
    NamaKen->setCurrentIndex(index);
  }
  OnNameSelected(index);
}

int CardPanel::SelectedNameEntry() const { return std::max(NamaKen->currentIndex(), 0); }

std::int16_t CardPanel::SelectedEmployeeRecord() const {
  const auto& records = host_.RecordByListIndex();
  const int entry = SelectedNameEntry();
  if (entry < 1 || entry >= static_cast<int>(records.size())) return 0;
  return records[entry];
}

// ---- The month box ----

int CardPanel::Month() const {
  bool ok = false;
  const int month = Tuki->text().toInt(&ok);
  return ok && month >= 1 && month <= 12 ? month : month_;
}

void CardPanel::SetMonth(int month) {
  if (month < 1 || month > 12) return;
  month_ = month;
  Tuki->setText(QString::number(month));
  const QSignalBlocker blocker(VSTuki);
  VSTuki->setValue(ScrollValueOfMonth(month));
}

// ---- Focus ----

void CardPanel::MoveFocus(QWidget* target) { focus_->MoveFocus(target); }

void CardPanel::ConnectFocus() {
  focus_->On(
      Code, [this] { OnCodeFocusIn(); }, [this] { OnCodeFocusOut(); });
  focus_->On(
      Tuki, [this] { OnMonthFocusIn(); }, [this] { OnMonthFocusOut(); });
  focus_->On(
      CoToroku, [this] { OnRegisterFocus(true); }, [this] { OnRegisterFocus(false); });
  focus_->On(NamaKen, {});
  focus_->On(VSTuki, {});
  focus_->On(CoKei, {});
  focus_->On(CoTea, {});
  focus_->On(CoDataClr, {});
  focus_->On(Cb1, {}, [this] { Cb1->setCurrentIndex(0); });
}

void CardPanel::FocusCodeBox() { MoveFocus(Code); }

void CardPanel::ReenterCard() {
  MoveFocus(Code);
  // Leaving the card disabled the month box; the code box's lookup opens it again.
  Tuki->setEnabled(true);
  MoveFocus(Tuki);
  days_->FocusGrid(0);
  days_->ShowTab(0);
}

void CardPanel::ClearCardOpened() { card_opened_ = false; }

bool CardPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (!enter) return QWidget::eventFilter(watched, event);
  if (watched == Code) {
    Guarded([&] { OnCodeEnter(); });
    return true;
  }
  if (watched == Tuki) {
    Guarded([&] { OnMonthEnter(); });
    return true;
  }
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    if (button->isEnabled()) button->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Choosing the employee ----

void CardPanel::OnCodeFocusIn() {
  Code->selectAll();
  if (!card_opened_) {
    card_opened_ = true;
    if (NamaKen->count() > 1) {
      // Through entry 0, so that entry 1 loads even when it was the one selected before.
      {
        const QSignalBlocker blocker(NamaKen);
        NamaKen->setCurrentIndex(0);
      }
      SelectNameEntry(1);
    } else {
      MoveFocus(Tuki);
      days_->FocusGrid(0);
      days_->ShowTab(0);
    }
    return;
  }
  LeaveCard();
}

void CardPanel::OnCodeFocusOut() {
  // A card whose save was abandoned is still being edited; the code box did not leave it.
  if (session_.year.CardChanged()) return;
  if (Code->text().trimmed().isEmpty()) return;
  const auto code = CodeBoxValue(Code->text().toStdString());
  const auto record = code ? FindEmployeeRecord(host_.CodeByRecord(), *code) : std::nullopt;
  if (!record) {
    session_.op->Inform(kNotRegisteredMessage, MessageTitle());
    {
      const QSignalBlocker blocker(NamaKen);
      NamaKen->setCurrentIndex(0);
    }
    SelectNameEntry(1);
    return;
  }
  if (const auto entry = FindNameEntry(host_.RecordByListIndex(), *record)) SelectNameEntry(*entry);
  Tuki->setEnabled(true);
  MoveFocus(Tuki);
}

void CardPanel::OnCodeEnter() {
  Tuki->setEnabled(true);
  MoveFocus(Tuki);
}

void CardPanel::OnNameSelected(int index) {
  if (index < 1) return;
  if (!host_.AskSaveCard()) {
    // The card stays, with its bad line focused; the box goes back to its employee.
    const auto entry = FindNameEntry(host_.RecordByListIndex(), shown_record_);
    const QSignalBlocker blocker(NamaKen);
    NamaKen->setCurrentIndex(entry.value_or(0));
    return;
  }
  const int record = SelectedEmployeeRecord();
  if (record >= 1) {
    const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
    const EmployeeRecord employee = ReadEmployee(file, record);
    const InsuranceMasters insurance = InsuranceMastersOf(employee);
    session_.year.card() = CreateCard(employee, record, session_.year.company(), Month(),
                                      session_.year.DataYear(), &insurance);
    shown_record_ = record;
    Code->setText(QString::number(employee.Code));
  }
  results_->Clear();
  Tuki->setEnabled(true);
  MoveFocus(Tuki);
  days_->FocusGrid(0);
  days_->ShowTab(0);
}

// ---- Choosing the month ----

void CardPanel::OnMonthFocusIn() {
  NamaKen->setEnabled(false);
  Tuki->selectAll();
  const QSignalBlocker blocker(VSTuki);
  VSTuki->setValue(ScrollValueOfMonth(Month()));
}

void CardPanel::OnMonthFocusOut() {
  if (loading_) return;
  MonthChosen();
}

void CardPanel::MonthChosen() {
  SetMonth(Month());
  pay_date_ = host_.PayDate(Month());
  LoadCardForMonth();
}

void CardPanel::OnMonthEnter() { days_->FocusGrid(0); }

void CardPanel::OnMonthScroll(int value) {
  int month = MonthOfScrollValue(value);
  if (month <= 0) month = 12;
  if (month > 12) month = 1;
  if (ScrollValueOfMonth(month) != value) {
    const QSignalBlocker blocker(VSTuki);
    VSTuki->setValue(ScrollValueOfMonth(month));
  }
  if (month == Month()) return;
  SetMonth(month);
  MonthChosen();
}

// ---- Loading and showing a card ----

void CardPanel::LoadCardForMonth() {
  if (loading_) return;
  loading_ = true;
  struct LoadingEnd {
    bool& flag;
    ~LoadingEnd() { flag = false; }
  } loading_end{loading_};
  WaitCursor wait(*session_.op);

  new_card_shown_ = true;
  for (QWidget* widget : std::initializer_list<QWidget*>{CoToroku, CoKei, CoTea, NamaKen}) {
    widget->setEnabled(true);
  }
  const int month = Month();
  pay_date_ = host_.PayDate(month);
  const CalendarDate today = session_.clock->Today();
  paid_month_ = pay_date_ < today;
  Kongetu->setText(QText(CardMonthText(pay_date_, today, session_.year.DataYear(), month,
                                       session_.year.StartMonth())));
  const bool protected_month = ProtectedPaidMonth();
  CoKei->setEnabled(!protected_month);
  CoDataClr->setEnabled(!protected_month);
  RefreshRegisterCaption();

  const int record = SelectedEmployeeRecord();
  if (record >= 1) {
    const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
    const EmployeeRecord employee = ReadEmployee(file, record);
    const InsuranceMasters insurance = InsuranceMastersOf(employee);
    OpenedCard opened = OpenCardForMonth(session_.year.card_files(), employee, record,
                                         session_.year.company(), static_cast<std::int16_t>(month),
                                         session_.year.DataYear(), CardIsBlank, &insurance);
    session_.year.OpenCard(std::move(opened.card), opened.record_no);
    shown_record_ = record;
    has_card_ = true;
    SetCardChanged(false, true);
    ShowCard();
    if (opened.stored) {
      results_->Show(session_.year.card());
      new_card_shown_ = false;
    } else {
      results_->Clear();
    }
  }
  days_->FocusGrid(0);
  // A stored line with bad stamps is reported once, on its row, when the card opens.
  if (has_card_) days_->ReportFirstBadRow();
}

void CardPanel::ShowCard() {
  const CardRecord& card = session_.year.card();
  CardDayRows days = CardDays(card, session_.year.DataYear(), Month());
  Label2[0]->setText(QText(days.closing_text));
  Kyu->setText(QText(std::string(PayClassName(card.ku))));
  Teiji->setText(QText(StandardTimesText(card)));
  BerLab[0]->setText(QText(CommutingText(card)));
  Cb1->clear();
  for (const std::string& entry : BreakListEntries(card)) Cb1->addItem(QText(entry));
  Cb1->setCurrentIndex(0);
  days_->ShowCard(std::move(days));
}

int CardPanel::WantedExtraHeight() const { return results_->WantedExtraHeight(); }

}  // namespace rokuvane
