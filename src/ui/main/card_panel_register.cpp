// The card panel's card state and what it allows the day grids, the registration and the moves
// on to the next card, and the deletion of cards.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "cards/card_creation.h"
#include "forms/card_entry.h"
#include "payroll/monthly.h"
#include "payroll/social_insurance.h"
#include "payroll_files/month_rules.h"
#include "store/card_insurance.h"
#include "store/datetime.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/folders.h"
#include "store/pay_class.h"
#include "store/rate_files.h"
#include "ui/main/card_panel.h"
#include "ui/main/fcho.h"
#include "ui/main/results_panel.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

constexpr char kFixedSalaryMessage[] = "固定給与者は、入力できません。";
constexpr char kPastChangeQuestion[] =
    "過去のデータは、変更するべきではありません。\rそれでも変更しますか？";
constexpr char kMasterReloadQuestion[] =
    "従業員マスターが変更されているようです。再読み込みしますか？";
constexpr char kClearCardQuestion[] = "このタイムカードデーターを消去して初期化しますか？";

// Shown once per start: a rate file without a period for the closing date gives a rate of 0.
std::string MissingRateMessage(const CalendarDate& insurance_date) {
  return "雇用保険料率の期間に、締日 " + FormatDate(insurance_date) +
         " を含むものがありません。\r雇用保険料は0円で計算しました。"
         "会社マスターで雇用保険料率を確認してください。";
}

}  // namespace

// ---- Card state ----

void CardPanel::SetCardChanged(bool changed, bool force) {
  const bool before = session_.year.CardChanged();
  host_.SetCardChanged(changed, force);
  if (force || before != session_.year.CardChanged()) ShowCardChangedState();
}

void CardPanel::ShowCardChangedState() {
  const bool changed = session_.year.CardChanged();
  Tuki->setEnabled(!changed);
  VSTuki->setEnabled(!changed);
  RefreshRegisterCaption();
}

bool CardPanel::ProtectedPaidMonth() const { return paid_month_ && !past_edit_allowed_; }

bool CardPanel::FixedSalaryCard() const {
  return has_card_ && PayClassOf(session_.year.card().ku) == PayClass::kFixed;
}

void CardPanel::RefreshRegisterCaption() {
  CoToroku->setText(QText(
      RegisterButtonCaption(register_focused_, session_.year.CardChanged(), ProtectedPaidMonth())));
}

// ---- What the card allows the day grids ----

bool CardPanel::TakesStamps() const {
  return has_card_ && !FixedSalaryCard() && !ProtectedPaidMonth();
}

bool CardPanel::AcceptGridFocus() {
  if (FixedSalaryCard() || (has_card_ && ProtectedPaidMonth())) {
    CoToroku->setEnabled(true);
    MoveFocus(CoToroku);
    return false;
  }
  return true;
}

void CardPanel::GridClicked(int g) {
  if (ProtectedPaidMonth()) {
    if (AllowPastEdit()) {
      days_->FocusGrid(g);
      CoToroku->setText("登録 > 次");
    } else {
      MoveFocus(CoToroku);
    }
  }
  if (FixedSalaryCard()) {
    session_.op->Beep();
    session_.op->Inform(kFixedSalaryMessage, MessageTitle());
    MoveFocus(CoToroku);
  }
}

void CardPanel::CardEdited() { SetCardChanged(true); }

// ---- Registering and moving on ----

bool CardPanel::RunComputeMonth() {
  const MonthRates rates = LoadMonthRules(session_.program_dir, session_.year.CompanyPath());
  const MonthResult result = ComputeMonth(session_.year.card(), session_.year.company(),
                                          session_.year.DataYear(), Month(), rates);
  if (!result.ok()) {
    days_->ShowBadRow(result.bad_line->table, result.bad_line->row, result.bad_line->message);
    return false;
  }
  results_->Show(session_.year.card());
  days_->ShowDayTotals();
  if (!rate_warning_shown_ && InsuranceRateMissing(session_.year.card(), session_.year.DataYear(),
                                                   Month(), rates.rate_periods)) {
    rate_warning_shown_ = true;
    session_.op->Inform(
        MissingRateMessage(InsuranceDate(session_.year.card(), session_.year.DataYear(), Month())),
        MessageTitle());
  }
  if (!rules_warning_shown_) {
    if (const auto text = WithholdingRulesWarning(
            rates.withholding,
            RateDate(session_.year.DataYear(), Month(), session_.year.company()))) {
      rules_warning_shown_ = true;
      session_.op->Inform(*text, MessageTitle());
    }
  }
  // A card that could not take its health insurance and pension is told every time; rates past
  // their known month once.
  if (result.insurance_problem) {
    session_.op->Inform(*result.insurance_problem, MessageTitle());
  } else if (const std::optional<CardInsurance> snapshot = CardInsuranceOf(session_.year.card());
             snapshot && !social_warning_shown_) {
    if (const auto text = SocialInsuranceRatesWarning(rates.social_insurance, rates.insurance,
                                                      snapshot->premium_month)) {
      social_warning_shown_ = true;
      session_.op->Inform(*text, MessageTitle());
    }
  }
  if (!insurance_warning_shown_ && session_.year.card().Koyo == 1) {
    if (!published_rates_) {
      try {
        published_rates_ = ReadPublishedInsuranceOf(session_.program_dir);
      } catch (const FileError&) {
        published_rates_ = PublishedInsurance{};
      }
    }
    if (const auto text = InsuranceRatesWarning(
            *published_rates_,
            InsuranceDate(session_.year.card(), session_.year.DataYear(), Month()))) {
      insurance_warning_shown_ = true;
      session_.op->Inform(*text, MessageTitle());
    }
  }
  return true;
}

void CardPanel::WriteShownCard() {
  CardRecord& card = session_.year.card();
  days_->CopyStampsInto(card);
  const std::int16_t code = CodeBoxValue(Code->text().toStdString()).value_or(card.Code);
  session_.year.RegisterCard(code, static_cast<std::int16_t>(Month()), shown_record_);
}

bool CardPanel::RegisterCard() {
  if (!has_card_) return true;
  // Whatever marked the card changed (the register button on a new fixed-salary card, the
  // adjustments dialog), a paid month is written only after its own question.
  if (ProtectedPaidMonth() && !AllowPastEdit()) return true;
  if (!RunComputeMonth()) return false;
  WriteShownCard();
  return true;
}

bool CardPanel::AllowPastEdit() {
  const MessageAnswer answer =
      session_.op->ShowMessage({kPastChangeQuestion, MessageTitle(), MessageButtons::kYesNo,
                                MessageIcon::kCritical, DefaultButton::kSecond});
  if (answer != MessageAnswer::kYes) return false;
  past_edit_allowed_ = true;
  CoKei->setEnabled(true);
  CoDataClr->setEnabled(true);
  return true;
}

void CardPanel::OfferMasterReload() {
  if (shown_record_ < 1) return;
  const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
  const EmployeeRecord employee = ReadEmployee(file, shown_record_);
  if (!MasterChangedSince(session_.year.card(), employee)) return;
  const MessageAnswer answer =
      session_.op->ShowMessage({kMasterReloadQuestion, MessageTitle(), MessageButtons::kYesNo,
                                MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer != MessageAnswer::kYes) return;
  const InsuranceMasters insurance = InsuranceMastersOf(employee);
  const InsuranceSnapshotSource source{insurance, session_.year.company()};
  RefreshSnapshot(session_.year.card(), employee, shown_record_, session_.year.DataYear(), &source);
  ShowCard();
}

InsuranceMasters CardPanel::InsuranceMastersOf(const EmployeeRecord& employee) const {
  return ReadInsuranceMasters(session_.program_dir, session_.year.CompanyPath(), employee.Code);
}

void CardPanel::OnRegisterFocus(bool focused) {
  register_focused_ = focused;
  // A new fixed-salary card has nothing to type: Enter on the button registers it. Only the
  // card is marked changed: the menus stay open, and what leaves the card asks about it.
  if (focused && FixedSalaryCard() && new_card_shown_) session_.year.SetCardChanged(true);
  RefreshRegisterCaption();
}

void CardPanel::OnRegister() {
  if (has_card_ && (!paid_month_ || past_edit_allowed_) && session_.year.CardChanged()) {
    OfferMasterReload();
    if (!RunComputeMonth()) return;
    WriteShownCard();
    SetCardChanged(false);
  }
  if (!LeaveCard()) return;
  const NextEntry next = NextNameEntry(SelectedNameEntry(), NamaKen->count());
  if (NamaKen->count() > 1) {
    if (next.through_entry_zero) {
      const QSignalBlocker blocker(NamaKen);
      NamaKen->setCurrentIndex(0);
    }
    SelectNameEntry(next.entry);
  }
  SetCardChanged(false, true);
  days_->FocusGrid(0);
  days_->ShowTab(0);
}

void CardPanel::OnRecalculate() {
  if (!has_card_) return;
  OfferMasterReload();
  SetCardChanged(true);
  if (!RunComputeMonth()) return;
  days_->CursorHome(0);
  days_->FocusGrid(0);
}

void CardPanel::OnAdjustments() {
  if (has_card_ && EditCardAdjustments(*session_.op, session_.year.card(), window())) {
    SetCardChanged(true);
  }
  MoveFocus(CoToroku);
  if (session_.year.CardChanged()) RunComputeMonth();
}

void CardPanel::OnClearCard() {
  const MessageAnswer answer =
      session_.op->ShowMessage({kClearCardQuestion, MessageTitle(), MessageButtons::kYesNo,
                                MessageIcon::kExclamation, DefaultButton::kSecond});
  if (answer == MessageAnswer::kYes && has_card_ && shown_record_ >= 1) {
    SetCardChanged(false);
    const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
    const EmployeeRecord employee = ReadEmployee(file, shown_record_);
    const InsuranceMasters insurance = InsuranceMastersOf(employee);
    session_.year.card() = CreateCard(employee, shown_record_, session_.year.company(), Month(),
                                      session_.year.DataYear(), &insurance);
    ShowCard();
    results_->Clear();
    WriteShownCard();
    SetCardChanged(false, true);
    days_->CursorHome(0);
  }
  days_->FocusGrid(0);
  days_->ShowTab(0);
}

bool CardPanel::LeaveCard() {
  if (!host_.AskSaveCard()) return false;
  has_card_ = false;
  past_edit_allowed_ = false;
  // The unlocked state first, so that the month box stays closed until an employee is chosen.
  SetCardChanged(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{Tuki, CoToroku, CoKei, CoTea}) {
    widget->setEnabled(false);
  }
  days_->Empty();
  results_->Clear();
  return true;
}

// ---- Deleting cards ----

void CardPanel::DeleteShownCard() {
  Guarded([&] {
    if (paid_month_) {
      const MessageAnswer paid = session_.op->ShowMessage(
          {PaidCardDeleteQuestion(), MessageTitle(), MessageButtons::kYesNo, MessageIcon::kCritical,
           DefaultButton::kSecond});
      if (paid == MessageAnswer::kNo) return;
    }
    const MessageAnswer sure =
        session_.op->ShowMessage({ShownCardDeleteQuestion(), MessageTitle(), MessageButtons::kYesNo,
                                  MessageIcon::kCritical, DefaultButton::kFirst});
    if (sure != MessageAnswer::kYes) return;
    RemoveAndReload(CardAtRecord(session_.year.CardRecordNo()));
  });
}

void CardPanel::DeleteMonthCards() {
  Guarded([&] {
    const int month = Month();
    if (MonthIsPaid(month)) {
      const MessageAnswer paid = session_.op->ShowMessage(
          {PaidMonthDeleteQuestion(month), MessageTitle(), MessageButtons::kYesNo,
           MessageIcon::kCritical, DefaultButton::kSecond});
      if (paid == MessageAnswer::kNo) return;
    }
    const MessageAnswer sure = session_.op->ShowMessage(
        {MonthDeleteQuestion(month), MessageTitle(), MessageButtons::kYesNo, MessageIcon::kCritical,
         DefaultButton::kFirst});
    if (sure != MessageAnswer::kYes) return;
    RemoveAndReload(CardsOfMonth(static_cast<std::int16_t>(month)));
  });
}

bool CardPanel::MonthIsPaid(int month) const {
  // In the start-up year the month chosen at start-up is the first unpaid one; another year's
  // months are paid once their pay date has passed.
  if (session_.year.DataYear() == session_.year.StartYear()) {
    return session_.year.StartMonth() > month;
  }
  return host_.PayDate(month) < session_.clock->Today();
}

void CardPanel::RemoveAndReload(const CardPredicate& remove) {
  WaitCursor wait(*session_.op);
  RemoveCards(session_.year.card_files(), remove,
              [this](double fraction) { ShowProgress(fraction); });
  // The shown card's changes went with it: the save question must not write it over whatever
  // card now holds its old record number.
  SetCardChanged(false, true);
  const int entry = SelectedNameEntry();
  {
    const QSignalBlocker blocker(NamaKen);
    NamaKen->setCurrentIndex(0);
  }
  SelectNameEntry(entry);
  ShowProgress(2);
}

void CardPanel::ShowProgress(double fraction) {
  BerLab[1]->setText(QText(ProgressText(fraction)));
  BerLab[1]->repaint();
}

}  // namespace rokuvane
