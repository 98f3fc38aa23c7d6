// The record list of the employee master window and the ways between records: the list, the
// scroll bar, the register buttons, a new employee and the change of a code.

#include <QPushButton>

#include "forms/checks.h"
#include "forms/employee_boxes.h"
#include "store/employee_file.h"
#include "ui/masters/fjyu.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr char kAddRecordQuestion[] = "新しいレコードを追加しますか？";
constexpr char kCodeChangeTitle[] = "コードNo.の変更";

}  // namespace

void Fjyu::ShowCurrentPosition() {
  navigator_->Select(PositionOf(cur_record_));
  navigator_->ShowCounter();
}

void Fjyu::OnListChosen(int position) {
  if (position == 0) {
    OnNewEmployee();
    return;
  }
  if (!navigator_->ListsRecord(position)) return;
  GoToPosition(position, false);
}

void Fjyu::OnScrolled(int value) {
  navigator_->ShowCounter();
  if (value != PositionOf(cur_record_) && navigator_->ListsRecord(value)) {
    GoToPosition(value, false);
  }
  ShowCurrentPosition();
}

bool Fjyu::GoToPosition(int position, bool stored) {
  const std::int64_t record = navigator_->RecordAt(position);
  if (!stored) {
    if (record == cur_record_) return true;
    if (!StoreEmployee()) {
      ShowCurrentPosition();
      return false;
    }
  }
  cur_record_ = record;
  ReloadEmployee();
  navigator_->Select(position);
  navigator_->ShowCounter();
  Nama->setEnabled(true);
  FocusControl(Nama);
  return true;
}

void Fjyu::OnRegisterNext() {
  if (!StoreEmployee()) {
    store_refused_ = false;
    return;
  }
  navigator_->SetNavigationEnabled(true);
  const int position = PositionOf(cur_record_);
  int next = position + 1;
  // After the last position the list starts again at the lowest code.
  if (position >= navigator_->LastPosition() || !navigator_->ListsRecord(next)) next = 1;
  GoToPosition(next, true);
}

void Fjyu::OnRegisterClose() {
  if (!StoreEmployee()) {
    store_refused_ = false;
    return;
  }
  accept();
}

void Fjyu::OnNewEmployee() {
  if (!StoreEmployee()) {
    navigator_->Select(PositionOf(cur_record_));
    return;
  }
  const MessageAnswer answer = op_.ShowMessage({kAddRecordQuestion, "", MessageButtons::kOkCancel,
                                                MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer != MessageAnswer::kOk) {
    navigator_->SetNavigationEnabled(true);
    navigator_->Select(PositionOf(cur_record_));
    return;
  }
  cur_record_ = NextRecordNumber(*file_);
  stored_.reset();
  NewEmployeeDefaults();
  Code->setEnabled(true);
  navigator_->ShowNewRecordPosition(cur_record_);
  const std::optional<std::int16_t> proposal = SuggestNewCode(*file_);
  Code->setText(proposal ? QString::number(*proposal) : QString());
  new_record_ = true;
  navigator_->SetNavigationEnabled(false);
  FocusControl(Nama);
}

void Fjyu::OnCodeChange() {
  const QString kept = Code->text();
  const std::string answer =
      op_.InputBox("　今のコード:[ " + kept.toStdString() + " ]を入力されたコードに変更します。",
                   kCodeChangeTitle, kept.toStdString());
  Code->setText(QText(answer));
  auto restore = [&] { Code->setText(kept); };
  // An empty answer is also Cancel.
  if (answer.empty()) {
    restore();
    return;
  }
  // Anything but a code the record can hold is answered, never dropped in silence.
  const RangeCheckResult range = CheckRange(answer, kLowestEmployeeCode, kHighestEmployeeCode);
  if (!range.passed) {
    SayIfRefused(op_, range);
    restore();
    return;
  }
  // Inside the range the text rounds to a code.
  const std::int16_t typed = CodeOfBox(answer).value_or(0);
  const CodeChangeCheck check = CheckCodeChange(*file_, typed);
  std::int16_t new_code = 0;
  switch (check.outcome) {
    case CodeChangeCheck::Outcome::kAbandon:
      restore();
      return;
    case CodeChangeCheck::Outcome::kTaken:
      if (op_.ShowMessage({check.message, "", MessageButtons::kOkCancel, MessageIcon::kCritical,
                           DefaultButton::kFirst}) != MessageAnswer::kOk) {
        restore();
        return;
      }
      new_code = check.suggestion;
      break;
    case CodeChangeCheck::Outcome::kFree:
      new_code = typed;
      break;
  }
  Code->setText(QString::number(new_code));
  // Only a stored employee has cards, and only with a year open; a code that names no
  // employee must not take over the cards that happen to hold it.
  const std::optional<std::int16_t> old_code = CodeOfBox(kept.toStdString());
  if (old_code && cur_record_ <= CountEmployees(*file_) && session_.year.card_files().is_open()) {
    ChangeEmployeeCode(*file_, cur_record_, *old_code, new_code, session_.year.card_files(),
                       *session_.clock);
  }
  employee_.Code = new_code;
  StoreEmployee();
}

}  // namespace rokuvane
