// The record list of the employee master window and the ways between records: the list, the
// scroll bar, the register buttons, a new employee and the change of a code.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "forms/checks.h"
#include "forms/employee_boxes.h"
#include "store/employee_file.h"
#include "ui/masters/fjyu.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr char kAddRecordQuestion[] = "新しいレコードを追加しますか？";
constexpr char kCodeChangeTitle[] = "コードNo.の変更";

// The list and the scroll bar set by the program raise no choice of their own.
class ListSync {
 public:
  explicit ListSync(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~ListSync() { flag_ = was_; }
  ListSync(const ListSync&) = delete;
  ListSync& operator=(const ListSync&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

void Fjyu::FillEmployeeList() {
  ListSync sync(syncing_list_);
  NamaKen->clear();
  NamaKen->addItem(QText(kNewRecordEntry));
  const std::int64_t count = CountEmployees(*file_);
  list_records_.assign(1, 0);
  // One more than the records: a new record appended at the end is not listed yet.
  list_positions_.assign(static_cast<std::size_t>(count) + 2, 0);
  if (count == 0) {
    list_records_.push_back(1);
    HS1->setRange(0, 0);
    return;
  }
  for (const CodeOrderEntry& entry : BuildCodeOrder(*file_)) {
    NamaKen->addItem(QText(entry.text));
    list_positions_[static_cast<std::size_t>(entry.record_number)] =
        static_cast<int>(list_records_.size());
    list_records_.push_back(entry.record_number);
  }
  HS1->setRange(1, static_cast<int>(std::min<std::int64_t>(count, INT32_MAX)));
}

int Fjyu::PositionOf(std::int64_t record) const {
  if (record < 0 || record >= static_cast<std::int64_t>(list_positions_.size())) return 0;
  return list_positions_[static_cast<std::size_t>(record)];
}

void Fjyu::SelectListPosition(int position) {
  ListSync sync(syncing_list_);
  if (position >= 0 && position < NamaKen->count()) NamaKen->setCurrentRow(position);
  if (position >= HS1->minimum() && position <= HS1->maximum()) HS1->setValue(position);
}

void Fjyu::ShowRecordCounter() {
  Lab->setText(QStringLiteral("%1/%2").arg(HS1->value()).arg(HS1->maximum()));
}

void Fjyu::ShowNewRecordPosition() {
  ListSync sync(syncing_list_);
  const int last = static_cast<int>(std::min<std::int64_t>(cur_record_, INT32_MAX));
  HS1->setRange(1, last);
  HS1->setValue(last);
  NamaKen->setCurrentRow(0);
  ShowRecordCounter();
}

void Fjyu::SetNavigationEnabled(bool enabled) {
  NamaKen->setEnabled(enabled);
  HS1->setEnabled(enabled);
}

void Fjyu::OnListChosen(int position) {
  if (position == 0) {
    OnNewEmployee();
    return;
  }
  if (position < 0 || position >= static_cast<int>(list_records_.size())) return;
  GoToPosition(position, false);
}

void Fjyu::OnScrolled(int value) {
  ShowRecordCounter();
  if (value != PositionOf(cur_record_) && value >= 1 &&
      value < static_cast<int>(list_records_.size())) {
    GoToPosition(value, false);
  }
  SelectListPosition(PositionOf(cur_record_));
  ShowRecordCounter();
}

bool Fjyu::GoToPosition(int position, bool stored) {
  const std::int64_t record = list_records_[static_cast<std::size_t>(position)];
  if (!stored) {
    if (record == cur_record_) return true;
    if (!StoreEmployee()) {
      SelectListPosition(PositionOf(cur_record_));
      ShowRecordCounter();
      return false;
    }
  }
  cur_record_ = record;
  ReloadEmployee();
  SelectListPosition(position);
  ShowRecordCounter();
  Nama->setEnabled(true);
  FocusControl(Nama);
  return true;
}

void Fjyu::OnRegisterNext() {
  if (!StoreEmployee()) {
    store_refused_ = false;
    return;
  }
  SetNavigationEnabled(true);
  const int position = PositionOf(cur_record_);
  int next = position + 1;
  // After the last position the list starts again at the lowest code.
  if (position >= HS1->maximum() || next >= static_cast<int>(list_records_.size())) next = 1;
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
    SelectListPosition(PositionOf(cur_record_));
    return;
  }
  const MessageAnswer answer = op_.ShowMessage({kAddRecordQuestion, "", MessageButtons::kOkCancel,
                                                MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer != MessageAnswer::kOk) {
    SetNavigationEnabled(true);
    SelectListPosition(PositionOf(cur_record_));
    return;
  }
  cur_record_ = NextRecordNumber(*file_);
  stored_.reset();
  NewEmployeeDefaults();
  Code->setEnabled(true);
  ShowNewRecordPosition();
  const std::optional<std::int16_t> proposal = SuggestNewCode(*file_);
  Code->setText(proposal ? QString::number(*proposal) : QString());
  new_record_ = true;
  SetNavigationEnabled(false);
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
    SayCheck(range);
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
  if (old_code && cur_record_ <= CountEmployees(*file_) && session_.card_files.is_open()) {
    ChangeEmployeeCode(*file_, cur_record_, *old_code, new_code, session_.card_files,
                       *session_.clock);
  }
  employee_.Code = new_code;
  StoreEmployee();
}

}  // namespace rokuvane
