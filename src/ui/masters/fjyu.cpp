// The employee master window: its opening, the registration of a record and its closing.

#include "ui/masters/fjyu.h"

#include "forms/employee_boxes.h"
#include "store/employee_file.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr char kCodeMissingMessage[] = "コードを入力してください。";
constexpr char kNameMissingMessage[] = "氏名を入力してください。";
constexpr char kAccountMissingMessage[] = "口座番号を入力してください。";
constexpr int kCashPayment = 0;

}  // namespace

Fjyu::~Fjyu() {
  // Records may have been written even when the window never closed the usual way.
  if (file_ && !closed_) session_.MarkEmployeeListStale();
}

void Fjyu::Load(std::int64_t record_to_edit) {
  file_.emplace(OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath())));
  // Without the rules the window still opens: the grades are then neither shown nor checked.
  Guarded(op_, [this] { rules_ = ReadSocialInsuranceRulesOf(session_.program_dir); });
  const std::int64_t count = CountEmployees(*file_);
  // A new record is always appended: one past the end would leave unwritten records between.
  const std::int64_t wanted = record_to_edit < 1 ? 1 : record_to_edit;
  cur_record_ = std::min<std::int64_t>(wanted, count + 1);
  navigator_->Fill(*file_);
  ReloadEmployee();
  if (count == 0) {
    navigator_->ShowNoRecords();
  } else if (cur_record_ > count) {
    navigator_->ShowNewRecordPosition(cur_record_);
  } else {
    ShowCurrentPosition();
  }
  FocusControl(Nama);
}

void Fjyu::ReloadEmployee() {
  employee_ = ReadEmployee(*file_, cur_record_);
  NormaliseEmployee(employee_);
  new_record_ = false;
  if (!IsUnwrittenEmployee(employee_)) {
    stored_ = employee_;
    ShowEmployee();
    return;
  }
  stored_.reset();
  // Never written: the defaults of a new employee. When other records exist, the code typed
  // must not be one of theirs.
  NewEmployeeDefaults();
  Code->setEnabled(true);
  new_record_ = CountEmployees(*file_) > 0;
}

bool Fjyu::StoreEmployee() {
  store_refused_ = true;
  if (!checks_.AllHold(focusWidget())) return false;
  if (Code->text().isEmpty()) {
    Say(kCodeMissingMessage);
    FocusControl(Code);
    return false;
  }
  if (IsBlank(Nama->text())) {
    Say(kNameMissingMessage);
    FocusControl(Nama);
    return false;
  }
  if (tabs_->PaymentMethod() != kCashPayment &&
      DigitsOfBox(KouzaBan->text().toStdString(), kHighestAccountNumber) == 0) {
    Say(kAccountMissingMessage);
    FocusControl(KouzaBan);
    return false;
  }
  if (!InsuranceTabHolds()) return false;
  EmployeeRecord employee = RecordFromControls();
  // A new save stamp would make every card of the employee ask to reload the master.
  if (!SameAsStored(employee)) {
    StampEmployee(employee, *session_.clock);
    WriteEmployee(*file_, cur_record_, employee);
    file_->Flush();
    stored_ = employee;
  }
  employee_ = employee;
  new_record_ = false;
  StoreInsurance(employee.Code);
  navigator_->Fill(*file_);
  Code->setEnabled(false);
  navigator_->SetNavigationEnabled(true);
  ShowCurrentPosition();
  store_refused_ = false;
  return true;
}

bool Fjyu::SameAsStored(const EmployeeRecord& employee) const {
  if (!stored_) return false;
  EmployeeRecord unstamped = employee;
  unstamped.Ver = stored_->Ver;
  unstamped.Kousin = stored_->Kousin;
  return EncodeEmployee(unstamped) == EncodeEmployee(*stored_);
}

void Fjyu::reject() { QDialog::reject(); }

void Fjyu::done(int result) {
  if (!closed_) {
    closed_ = true;
    session_.MarkEmployeeListStale();
    if (file_) file_->Close();
  }
  QDialog::done(result);
}

void Fjyu::Say(const std::string& text) { op_.Inform(text); }

void Fjyu::Guard(const std::function<void()>& handler) {
  // Nothing is handled before the opening or after the closing (a queued event).
  if (!file_ || !file_->is_open()) return;
  Guarded(op_, handler);
}

}  // namespace rokuvane
