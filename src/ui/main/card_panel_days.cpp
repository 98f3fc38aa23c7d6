// The card panel's day grids, the state of the shown card, its registration and the moves on
// to the next card, and the deletion of cards.

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "forms/card_entry.h"
#include "forms/card_keys.h"
#include "payroll/daily.h"
#include "payroll/monthly.h"
#include "payroll/statement_rows.h"
#include "payroll/times.h"
#include "store/employee_file.h"
#include "store/folders.h"
#include "store/pay_class.h"
#include "store/rate_files.h"
#include "ui/main/card_panel.h"
#include "ui/main/day_grid.h"
#include "ui/main/fcho.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

// Carries one time card from the keys typed in the two day grids to the record written in the card
// files. OnGridKey puts each stored text into both the grid cell and session_.card, and
// AdvanceFrom totals the finished rows and moves the cursor on. Registering computes the month
// first, writes only when no day line is bad, then leaves the card and selects the next name-box
// entry. has_card_, paid_month_ and past_edit_allowed_ decide what the operator may do, while
// Session::CardChanged locks the month box. Moving the focus runs handlers that may move it again,
// so the order of these steps matters.
constexpr char kFixedSalaryMessage[] = "固定給与者は、入力できません。";
constexpr char kPastChangeQuestion[] =
    "過去のデータは、変更するべきではありません。\rそれでも変更しますか？";
constexpr char kMasterReloadQuestion[] =
    "従業員マスターが変更されているようです。再読み込みしますか？";
constexpr char kClearCardQuestion[] = "このタイムカードデーターを消去して初期化しますか？";

// Shown once per start: a rate file without a period for the pay date gives a rate of 0.
std::string MissingRateMessage(const CalendarDate& rate_date) {
  return "雇用保険料率の期間に、給与支払日 " + FormatRateDate(rate_date) +
         " を含むものがありません。\r雇用保険料は0円で計算しました。"
         "会社マスターで雇用保険料率を確認してください。";
}

}  // namespace

// ---- Card state ----

void CardPanel::SetCardChanged(bool changed, bool force) {
  // The host does nothing when the flag already has the value, so the flag is compared before and
  // after the call. Code that sets Session::CardChanged directly must pass `force` later to bring
  // the menus and the month box into line.
  const bool before = session_.CardChanged;
  host_.SetCardChanged(changed, force);
  if (force || before != session_.CardChanged) ShowCardChangedState();
}

// The month box stays locked while changes are unsaved, because WriteShownCard files the card
// under Month(): another month chosen in between would be written with this card's stamps.
void CardPanel::ShowCardChangedState() {
  const bool changed = session_.CardChanged;
  Tuki->setEnabled(!changed);
  VSTuki->setEnabled(!changed);
  RefreshRegisterCaption();
}

bool CardPanel::ProtectedPaidMonth() const { return paid_month_ && !past_edit_allowed_; }

// has_card_ is tested first, so the pay class of a card that was already left no longer counts.
bool CardPanel::FixedSalaryCard() const {
  return has_card_ && PayClassOf(session_.card.ku) == PayClass::kFixed;
}

void CardPanel::RefreshRegisterCaption() {
  CoToroku->setText(
      QText(RegisterButtonCaption(register_focused_, session_.CardChanged, ProtectedPaidMonth())));
}

// Changes the tab without the focus move that OnTabChanged makes for an operator's click:
// switching_tab_ stops that handler, and the focus handlers are paused until the page has changed.
void CardPanel::ShowTab(int tab) {
  if (SSTab1->currentIndex() == tab) return;
  switching_tab_ = true;
  focus_->SetPaused(true);
  SSTab1->setCurrentIndex(tab);
  focus_->SetPaused(false);
  switching_tab_ = false;
}

// ---- The day grids ----

void CardPanel::OnTabChanged(int tab) {
  if (switching_tab_ || tab < 0 || tab > 1) return;
  MoveFocus(Grid1[tab]);
}

// Sends the focus on to the register button when the card takes no input. The button is enabled
// first, because LeaveCard disables it and Qt gives no focus to a disabled widget.
void CardPanel::OnGridFocusIn(int g) {
  if (FixedSalaryCard() || (has_card_ && ProtectedPaidMonth())) {
    CoToroku->setEnabled(true);
    MoveFocus(CoToroku);
    return;
  }
  ShowTab(g);
  CurTab = g;
  CurCol = Grid1[g]->CursorCol();
  CurRow = Grid1[g]->CursorRow();
}

void CardPanel::OnGridClick(int g) {
  if (!has_card_) return;
  if (ProtectedPaidMonth()) {
    // A Yes sets past_edit_allowed_, so OnGridFocusIn now accepts the focus instead of sending it
    // back to the register button. The caption comes after the move, since the button refreshes
    // its own caption when it loses the focus.
    if (AllowPastEdit()) {
      MoveFocus(Grid1[g]);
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
  CurCol = Grid1[g]->CursorCol();
  CurRow = Grid1[g]->CursorRow();
}

void CardPanel::OnGridDoubleClick(int g) {
  if (!has_card_) return;
  const int r = Grid1[g]->CursorRow();
  // A slot without a date never becomes a holiday.
  if (!row_dated_[g][r]) return;
  // The mark toggles between 1 and 0, and a value other than 1 becomes 1. The label is then
  // derived again from the card, so that column 0 agrees with the new mark.
  std::int16_t& mark = session_.card.KyuHi[g][r];
  mark = mark == 1 ? 0 : 1;
  day_labels_[g][r] = CardDays(session_.card, DataYearNumber(), Month()).labels[g][r];
  Grid1[g]->SetCellText(r, 0, QText(day_labels_[g][r]));
  if (!session_.CardChanged) SetCardChanged(true);
}

// A row is totalled when the cursor leaves it: going from row 5 to row 6 totals row 5, while a
// move along row 5 totals nothing. A previous row of 0 is no day row and is passed over.
void CardPanel::OnGridCursorMoved(int g, int row, int col, int previous_row) {
  CurTab = g;
  CurRow = row;
  CurCol = col;
  if (row != previous_row && previous_row > 0) ShowDayTotal(g, previous_row);
}

void CardPanel::OnGridKey(int g, int key) {
  if (!has_card_ || FixedSalaryCard() || ProtectedPaidMonth()) {
    session_.op->Beep();
    return;
  }
  DayGrid* grid = Grid1[g];
  CurTab = g;
  if (key == kEnterKey) {
    // Enter works on the cell the panel last moved to.
    grid->SetCursor(CurRow, CurCol);
  } else {
    CurRow = grid->CursorRow();
    CurCol = grid->CursorCol();
  }
  // A cursor outside the stamp cells is brought to the nearest one before it indexes the card's
  // arrays.
  CurRow = std::clamp(CurRow, kFirstDayRow, kLastDayRow);
  CurCol = std::clamp(CurCol, kFirstStampColumn, kLastStampColumn);
  const std::string cell = grid->CellText(CurRow, CurCol).toStdString();
  const CardRecord& card = session_.card;
  CellKeyContext context{CurCol, session_.company.Ret != 0, card.TeiST.text, card.TeiEN.text};
  context.row_has_date = row_dated_[g][CurRow];
  // ApplyCellKey only decides; its outcome flags are carried out below, independently of each
  // other. A stored text goes to the grid and to Dakoku alike, so that a redraw from the card
  // keeps it.
  const CellKeyOutcome outcome = ApplyCellKey(cell, key, context);
  if (outcome.changed) SetCardChanged(true);
  if (outcome.store) {
    grid->SetCellText(CurRow, CurCol, QText(outcome.text));
    session_.card.Dakoku[g][CurRow][CurCol] = outcome.text;
  }
  if (outcome.beep) session_.op->Beep();
  if (outcome.advance) AdvanceFrom(g);
}

// Totals the rows that the step completes, then moves to the next cell. A failed total ends the
// method before the cursor is set, so the operator isn't carried past that row. Rows with an empty
// day label are reported to AdvanceCell as having no day.
void CardPanel::AdvanceFrom(int g) {
  const CellAdvance advance =
      AdvanceCell({g, CurRow, CurCol}, session_.card.Dan,
                  [this](int tab, int row) { return !day_labels_[tab][row].empty(); });
  for (int row : advance.finished_rows) {
    if (!ShowDayTotal(g, row)) return;
  }
  const CellPosition& to = advance.to;
  Grid1[to.tab]->SetCursor(to.row, to.col);
  CurTab = to.tab;
  CurRow = to.row;
  CurCol = to.col;
  // The target grid's cursor is already set here, because OnGridFocusIn reads CurRow and CurCol
  // back from it and also brings its tab to the front.
  if (to.tab != g) MoveFocus(Grid1[to.tab]);
}

// ---- Registering and moving on ----

bool CardPanel::RunComputeMonth() {
  // The rates are read from their files at each computation, so an edited rate file counts from
  // the next one.
  const MonthRates rates =
      ReadMonthRates(InCompanyFolder(session_.CompanyPath, kRatePeriodsFileName),
                     session_.program_dir / kGradedInsuranceFileName,
                     ReadWithholdingSources(session_.program_dir));
  const MonthResult result =
      ComputeMonth(session_.card, session_.company, DataYearNumber(), Month(), rates);
  // Callers that go on to write the card stop on this false, which keeps a month with a bad day
  // line out of the card files.
  if (!result.ok()) {
    ShowBadRow(result.bad_line->table, result.bad_line->row, result.bad_line->message);
    return false;
  }
  ShowResults();
  if (!rate_warning_shown_ && InsuranceRateMissing(session_.card, session_.company,
                                                   DataYearNumber(), Month(), rates.rate_periods)) {
    rate_warning_shown_ = true;
    session_.op->Inform(MissingRateMessage(RateDate(DataYearNumber(), Month(), session_.company)),
                        MessageTitle());
  }
  return true;
}

void CardPanel::WriteShownCard() {
  CardRecord& card = session_.card;
  // The grids are the source for the stamps here: whatever they show replaces Dakoku, so they must
  // already show this card.
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
        card.Dakoku[h][r][c] = Grid1[h]->CellText(r, c).toStdString();
      }
    }
  }
  // The card files follow the year folder; a card read from another year is never written
  // into this one.
  if (card_year_ != session_.DataYear) {
    throw std::logic_error("a card of " + card_year_ + " cannot be registered in " +
                           session_.DataYear);
  }
  // A code box without a usable number falls back to the code held in the card.
  const std::int16_t code = CodeBoxValue(Code->text().toStdString()).value_or(card.Code);
  WriteCard(session_.card_files, session_.CardRecordNo, card, code,
            static_cast<std::int16_t>(Month()), shown_record_);
}

// True means that the caller may go on, not that something was written: it is also returned
// without a card and when the operator refuses to change a paid month. Only a bad day line gives
// false.
bool CardPanel::RegisterCard() {
  if (!has_card_) return true;
  // Whatever marked the card changed (the register button on a new fixed-salary card, the
  // adjustments dialog), a paid month is written only after its own question.
  if (ProtectedPaidMonth() && !AllowPastEdit()) return true;
  if (!RunComputeMonth()) return false;
  WriteShownCard();
  return true;
}

// Any answer but Yes refuses, and No is the default button. LeaveCard takes the permission back,
// so it holds for one card only.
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
  const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.CompanyPath));
  const EmployeeRecord employee = ReadEmployee(file, shown_record_);
  if (!MasterChangedSince(session_.card, employee)) return;
  const MessageAnswer answer =
      session_.op->ShowMessage({kMasterReloadQuestion, MessageTitle(), MessageButtons::kYesNo,
                                MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer != MessageAnswer::kYes) return;
  // The snapshot is replaced before the callers compute, so the month is calculated with the
  // current master values. Labels and grids are then rebuilt from the card.
  RefreshSnapshot(session_.card, employee, shown_record_, DataYearNumber());
  BuildDayLabels();
  ShowCard();
}

// The flag is set directly rather than through SetCardChanged, so merely reaching the button
// doesn't lock the month box or the menus, yet OnRegister finds a card to write.
void CardPanel::OnRegisterFocus(bool focused) {
  register_focused_ = focused;
  // A new fixed-salary card has nothing to type: Enter on the button registers it.
  if (focused && FixedSalaryCard() && new_card_shown_) session_.CardChanged = true;
  RefreshRegisterCaption();
}

void CardPanel::OnRegister() {
  // A paid month without permission skips this block and goes to LeaveCard, whose save question
  // leads to RegisterCard and its own paid-month question.
  if (has_card_ && (!paid_month_ || past_edit_allowed_) && session_.CardChanged) {
    OfferMasterReload();
    if (!RunComputeMonth()) return;
    WriteShownCard();
    session_.CardChanged = false;
  }
  if (!LeaveCard()) return;
  const NextEntry next = NextNameEntry(SelectedNameEntry(), NamaKen->count());
  if (NamaKen->count() > 1) {
    if (next.through_entry_zero) {
      // Entry 0 is passed through silently; with signals on, the box would report it as a
      // selection.
      const QSignalBlocker blocker(NamaKen);
      NamaKen->setCurrentIndex(0);
    }
    SelectNameEntry(next.entry);
  }
  // Forced because the flag was cleared directly above. It has to precede the focus move, which
  // can end on the register button and mark a new fixed-salary card as changed again.
  SetCardChanged(false, true);
  MoveFocus(Grid1[0]);
  ShowTab(0);
}

void CardPanel::OnRecalculate() {
  if (!has_card_) return;
  OfferMasterReload();
  // Marked before computing, so the card still counts as changed when a bad line stops the
  // computation.
  SetCardChanged(true);
  if (!RunComputeMonth()) return;
  Grid1[0]->SetCursor(1, 1);
  MoveFocus(Grid1[0]);
}

void CardPanel::OnAdjustments() {
  if (has_card_ && EditCardAdjustments(*session_.op, session_.card, window())) {
    SetCardChanged(true);
  }
  // The focus moves before the computation, so that a bad line can take it to its own row
  // afterwards. The move may also mark a new fixed-salary card changed, which then gets computed
  // too.
  MoveFocus(CoToroku);
  if (session_.CardChanged) RunComputeMonth();
}

void CardPanel::OnClearCard() {
  const MessageAnswer answer =
      session_.op->ShowMessage({kClearCardQuestion, MessageTitle(), MessageButtons::kYesNo,
                                MessageIcon::kExclamation, DefaultButton::kSecond});
  if (answer == MessageAnswer::kYes && has_card_ && shown_record_ >= 1) {
    session_.CardChanged = false;
    const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.CompanyPath));
    const EmployeeRecord employee = ReadEmployee(file, shown_record_);
    session_.card =
        CreateCard(employee, shown_record_, session_.company, Month(), DataYearNumber());
    BuildDayLabels();
    // The new card must be on the grids before WriteShownCard, which copies the grid texts back
    // into it; otherwise the old stamps would return.
    ShowCard();
    ClearResults();
    WriteShownCard();
    SetCardChanged(false, true);
    Grid1[0]->SetCursor(1, 1);
  }
  MoveFocus(Grid1[0]);
  ShowTab(0);
}

bool CardPanel::LeaveCard() {
  // Asked while has_card_ is still true, because RegisterCard behind a Yes writes nothing without
  // a card.
  if (!host_.AskSaveCard()) return false;
  has_card_ = false;
  past_edit_allowed_ = false;
  // The unlocked state first, so that the month box stays closed until an employee is chosen.
  SetCardChanged(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{Tuki, CoToroku, CoKei, CoTea}) {
    widget->setEnabled(false);
  }
  EmptyGrids();
  ClearResults();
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
    RemoveAndReload(CardAtRecord(session_.CardRecordNo));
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

// With StartMonth 4 in the start-up year, months 1 to 3 are paid and 4 is not. In another year a
// month whose pay date is today still counts as unpaid.
bool CardPanel::MonthIsPaid(int month) const {
  // In the start-up year the month chosen at start-up is the first unpaid one; another year's
  // months are paid once their pay date has passed.
  if (DataYearNumber() == session_.StartYear) return session_.StartMonth > month;
  return host_.PayDate(month) < session_.clock->Today();
}

void CardPanel::RemoveAndReload(const CardPredicate& remove) {
  WaitCursor wait(*session_.op);
  RemoveCards(session_.card_files, remove, [this](double fraction) { ShowProgress(fraction); });
  // The shown card's changes went with it: the save question must not write it over whatever
  // card now holds its old record number.
  SetCardChanged(false, true);
  const int entry = SelectedNameEntry();
  {
    // SelectNameEntry ignores an entry that is already selected, so the box first goes to 0
    // unnoticed. The inner scope ends the blocking before the entry is chosen again and its card
    // loaded.
    const QSignalBlocker blocker(NamaKen);
    NamaKen->setCurrentIndex(0);
  }
  SelectNameEntry(entry);
  ShowProgress(2);
}

void CardPanel::ShowProgress(double fraction) {
  BerLab[1]->setText(QText(ProgressText(fraction)));
  // Painted at once, because the deletion runs inside a handler and the event loop gets no turn
  // until it ends.
  BerLab[1]->repaint();
}

}  // namespace rokuvane
