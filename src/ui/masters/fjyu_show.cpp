// The employee master window between record and controls: showing a record, the defaults of a
// new employee and the record the controls hold, each panel its own part.

#include <QComboBox>
#include <QPushButton>

#include "store/employee_file.h"
#include "ui/masters/fjyu.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

void Fjyu::ShowEmployee() {
  identity_->Show(employee_);
  pay_->Show(employee_);
  minutes_->Show(employee_);
  breaks_->Show(employee_);
  tabs_->Show(employee_);
  OnPayClassChanged();
  ReadInsurance();
}

void Fjyu::NewEmployeeDefaults() {
  // Op and CheckSyuku are taken over from the record shown before.
  employee_ = NewEmployeeRecord(session_.year.company(), employee_);
  ShowEmployee();
  Code->clear();
  Nama->clear();
  new_record_ = false;
  pay_->LayoutPayClass();
}

EmployeeRecord Fjyu::RecordFromControls() const {
  EmployeeRecord e = employee_;
  identity_->ReadInto(e);
  pay_->ReadInto(e);
  minutes_->ReadInto(e);
  breaks_->ReadInto(e);
  tabs_->ReadInto(e);
  return e;
}

void Fjyu::OnPayClassChanged() {
  pay_->LayoutPayClass();
  CoZanSin->setEnabled(ku->currentText() == QText("時給"));
}

}  // namespace rokuvane
