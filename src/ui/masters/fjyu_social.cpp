// The tab "社会保険" of the employee master window: the employee's insurance settings read from
// and written to Jyugyo.ini beside the record, their checks and the grade look-up.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "forms/employee_insurance_form.h"
#include "store/employee_details.h"
#include "ui/masters/fjyu.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

void Fjyu::ReadInsurance() {
  insurance_ = EmployeeInsurance{};
  insurance_code_.reset();
  insurance_readable_ = true;
  if (stored_) {
    const std::int16_t code = employee_.Code;
    insurance_readable_ = Guarded(op_, [&] {
      const EmployeeDetails details =
          EmployeeDetails::Read(EmployeeDetailsPath(session_.year.CompanyPath()));
      insurance_ = EmployeeInsuranceOf(details, code);
    });
    insurance_code_ = code;
  }
  insurance_edit_ = insurance_;
  ShowInsurance();
}

void Fjyu::ShowInsurance() {
  insurance_page_->Show(insurance_edit_, rules_ ? &*rules_ : nullptr);
  insurance_page_->setEnabled(insurance_readable_);
  OnInsuranceMode();
}

void Fjyu::OnInsuranceMode() {
  // Computed from the 標準報酬月額, the typed amounts are not deducted: they stay as they are in
  // the record for an older release.
  const bool typed = insurance_page_->ChosenMode() == InsuranceMode::kTyped;
  KenG->setEnabled(typed);
  NenG->setEnabled(typed);
}

bool Fjyu::LeavePremiumMonth() {
  const MonthBoxCheck check = CheckPremiumMonthBox(StdText(HoTuki));
  SetTextIfChanged(HoTuki, check.field_text);
  insurance_page_->ShowGrades();
  return SayIfRefused(op_, check.result);
}

bool Fjyu::LeaveStandard(AmountBox* box, StandardKind kind) {
  const RangeCheckResult range = CheckRange(StdText(box), kAmountRange);
  SetTextIfChanged(box, range.field_text);
  if (!SayIfRefused(op_, range)) return false;
  return SayIfRefused(op_, CheckStandardAmount(box->Value(), kind, insurance_page_->Grades()));
}

bool Fjyu::StandardHolds(const AmountBox* box, StandardKind kind) const {
  return CheckRange(StdText(box), kAmountRange).passed &&
         CheckStandardAmount(box->Value(), kind, insurance_page_->Grades()).passed;
}

void Fjyu::OnLookUpGrade() {
  const std::string found = insurance_page_->LookUp();
  if (!found.empty()) Say("報酬月額 " + StdText(Hosyu) + " 円は、" + found + "です。");
  FocusControl(KenHyo);
}

void Fjyu::OnRemoveMonth() {
  if (!insurance_page_->RemoveChosenMonth(insurance_edit_)) return;
  ShowInsurance();
  FocusControl(Rireki);
}

bool Fjyu::InsuranceTabHolds() {
  if (!insurance_readable_) return true;
  const InsuranceTabProblem problem = InsuranceTabProblemOf(insurance_page_->Texts());
  if (problem.box == InsuranceBox::kNone) return true;
  Say(problem.message);
  FocusControl(problem.box == InsuranceBox::kMonth    ? static_cast<QWidget*>(HoTuki)
               : problem.box == InsuranceBox::kHealth ? KenHyo
                                                      : NenHyo);
  return false;
}

void Fjyu::StoreInsurance(std::int16_t code) {
  if (!insurance_readable_) return;
  const EmployeeInsurance chosen = ReadInsuranceTexts(insurance_edit_, insurance_page_->Texts());
  const bool same_code = insurance_code_ == code;
  if (same_code && chosen == insurance_) return;
  const std::filesystem::path path = EmployeeDetailsPath(session_.year.CompanyPath());
  // As the file is now, with what others wrote into it since.
  const EmployeeDetails on_disk = EmployeeDetails::Read(path);
  EmployeeDetails edited = on_disk;
  // A changed code takes the settings along: the old code names nobody any more.
  if (!same_code && insurance_code_) SetEmployeeInsurance(edited, *insurance_code_, {});
  SetEmployeeInsurance(edited, code, chosen);
  if (!(edited == on_disk)) edited.Write(path);
  insurance_ = chosen;
  insurance_edit_ = chosen;
  insurance_code_ = code;
}

}  // namespace rokuvane
