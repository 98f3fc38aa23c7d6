#pragma once
// The employee master window: creates, edits, renumbers and deactivates the employees of
// Jyugyo.mas one record at a time, with its own list of every record in code order. A record is
// written when the operator registers it or moves to another one. The file stays open while
// the window is; every closing marks the main window's employee list as stale.

#include <QDialog>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/employee_insurance.h"
#include "store/employee_record.h"
#include "store/record_file.h"
#include "store/social_insurance_rules.h"
#include "ui/masters/fjyu_day.h"
#include "ui/masters/fjyu_identity.h"
#include "ui/masters/fjyu_navigator.h"
#include "ui/masters/fjyu_pay.h"
#include "ui/masters/fjyu_tabs.h"
#include "ui/toolkit/check_list.h"

class QAction;
class QMenuBar;
class QPushButton;

namespace rokuvane {

class AmountBox;
class Operator;
class TextBox;
class Session;

// The window's controls are its panels' (fjyu_*.h), named here as the window's own.
class Fjyu : public QDialog,
             public EmployeeIdentityControls,
             public EmployeePayControls,
             public EmployeeMinutesControls,
             public BreakBoxes,
             public EmployeeTabControls,
             public EmployeeInsuranceControls,
             public EmployeeNavigatorControls {
  Q_OBJECT

 public:
  // Tabs of SSTab1.
  static constexpr int kAllowanceTab = EmployeeTabs::kAllowanceTab;
  static constexpr int kDeductionTab = EmployeeTabs::kDeductionTab;
  static constexpr int kPaymentTab = EmployeeTabs::kPaymentTab;
  static constexpr int kInsuranceTab = EmployeeTabs::kInsuranceTab;

  // Builds the controls and shows the company's names and defaults; nothing is read yet.
  explicit Fjyu(Session& session, QWidget* parent = nullptr);
  ~Fjyu() override;

  // The opening: opens Jyugyo.mas (kept open while the window is) and shows record
  // `record_to_edit` (MasterRecordToEdit; 1 when that is 0), or the defaults of a new employee
  // when that record has never been written. Throws FileError when the file cannot be read.
  void Load(std::int64_t record_to_edit = 0);

  // Window state, for the opener and for tests.
  std::int64_t CurRecord() const { return cur_record_; }
  bool NewRecord() const { return new_record_; }
  bool StoreRefused() const { return store_refused_; }
  const std::string& DayEnd() const { return day_end_; }
  // The record being edited as last read or written; fields without a control live only here.
  const EmployeeRecord& Employee() const { return employee_; }
  // Record number shown at each list position (position 0 is "新規レコード").
  const std::vector<std::int64_t>& ListRecords() const { return navigator_->ListRecords(); }
  // List position of each record (0: not listed).
  const std::vector<int>& ListPositions() const { return navigator_->ListPositions(); }

  // The employee's insurance settings as Jyugyo.ini holds them (as read or last written).
  const EmployeeInsurance& Insurance() const { return insurance_; }

  // Checks the controls and writes the current record, then rebuilds the list. A record that
  // would be written exactly as it was read (apart from its save stamps) is not written, so that
  // browsing leaves the cards' view of the master alone; the insurance settings go into
  // Jyugyo.ini, only when they changed. False, with StoreRefused set and nothing written, when a
  // check refused it.
  bool StoreEmployee();

  // The window's own controls, named as their objectName; the panels' are named the same way,
  // arrays as "Kyu(3)".
  QMenuBar* Menu = nullptr;           // the menu bar holding MCode
  QAction* MCode = nullptr;           // "コード変更"
  QPushButton* Comkyujitu = nullptr;  // "休日指定"
  QPushButton* Comkoutu = nullptr;    // "交通費設定"
  QPushButton* CoZanSin = nullptr;    // "残業・深夜設定"
  QPushButton* CoJikan = nullptr;     // the 48-hour clock explanation
  QPushButton* Command1 = nullptr;    // "登録 > 次"
  QPushButton* Command3 = nullptr;    // "登録 > 閉じる"
  QPushButton* Command2 = nullptr;    // "ｷｬﾝｾﾙ"
  QPushButton* CoHelp = nullptr;      // "? ﾍﾙﾌﾟ"

 public slots:
  // "ｷｬﾝｾﾙ", Escape and the close box: closes without writing the current record.
  void reject() override;
  // Every closing, whatever closes the window.
  void done(int result) override;

 protected:
  // Tab and Backtab reach the controls of the other tabs too, showing their tab first.
  bool focusNextPrevChild(bool next) override;

 private:
  // fjyu_build.cpp
  void BuildControls();
  void SetFocusOrder();
  void ConnectEvents();
  void ShowCompanyNames();

  // fjyu_show.cpp
  void ShowEmployee();
  void NewEmployeeDefaults();
  EmployeeRecord RecordFromControls() const;
  void OnPayClassChanged();

  // fjyu_checks.cpp
  void InstallChecks();
  bool LeaveCode();
  bool CodeHolds() const;
  bool LeaveRange(TextBox* box, std::int64_t lower, std::optional<std::int64_t> upper);
  bool LeaveRate(std::size_t i);
  bool LeaveBandEnd(std::size_t i);
  bool LeaveStandardStart();
  bool LeaveStandardEnd();
  bool LeaveBreakStart(std::size_t i);
  bool LeaveBreakEnd(std::size_t i);

  // fjyu_social.cpp
  void ReadInsurance();
  void ShowInsurance();
  void OnInsuranceMode();
  bool LeavePremiumMonth();
  bool LeaveStandard(AmountBox* box, StandardKind kind);
  bool StandardHolds(const AmountBox* box, StandardKind kind) const;
  void OnLookUpGrade();
  void OnRemoveMonth();
  // The tab's refusal before a registration: its message, the focus on its box.
  bool InsuranceTabHolds();
  void StoreInsurance(std::int16_t code);

  // fjyu_focus.cpp
  // Shows the control's tab when it has one, then gives it the focus.
  void FocusControl(QWidget* control, Qt::FocusReason reason = Qt::OtherFocusReason);
  void OnFocusGained(QWidget* control);

  // fjyu_list.cpp
  int PositionOf(std::int64_t record) const { return navigator_->PositionOf(record); }
  // The list and the scroll bar on the current record.
  void ShowCurrentPosition();
  void OnListChosen(int position);
  void OnScrolled(int value);
  // Registers the current record (unless `stored` already) and moves to the record at
  // `position`; false when the registration was refused.
  bool GoToPosition(int position, bool stored);
  void OnRegisterNext();
  void OnRegisterClose();
  void OnNewEmployee();
  void OnCodeChange();

  // fjyu_dialogs.cpp
  void OnPremiums();
  void OnHolidays();
  void OnCommuting();
  void OnMidnightClock();
  void OnKouzaEntered();

  // fjyu.cpp
  // Reads record CurRecord again, normalised as at opening, and shows it; a record never
  // written shows the defaults of a new employee.
  void ReloadEmployee();
  void Say(const std::string& text);
  // Whether `employee` equals, byte for byte apart from `Ver` and `Kousin`, the stored record as
  // it was read or last written.
  bool SameAsStored(const EmployeeRecord& employee) const;
  // Runs an event handler while the file is open; an error shows the error box.
  void Guard(const std::function<void()>& handler);

  Session& session_;
  Operator& op_;
  std::optional<RecordFile> file_;
  EmployeeRecord employee_;
  // Record CurRecord as read (normalised) or last written; nullopt while it is not in the file.
  std::optional<EmployeeRecord> stored_;
  std::int64_t cur_record_ = 1;
  bool new_record_ = false;
  bool store_refused_ = false;
  std::string day_end_ = "24:00";
  std::int32_t rate_on_entry_ = 0;  // RateOnEntry

  EmployeeIdentityPanel* identity_ = nullptr;
  EmployeePayPanel* pay_ = nullptr;
  EmployeeMinutesPanel* minutes_ = nullptr;
  EmployeeBreakPanel* breaks_ = nullptr;
  EmployeeTabs* tabs_ = nullptr;
  EmployeeNavigator* navigator_ = nullptr;
  EmployeeInsurancePage* insurance_page_ = nullptr;
  // The social-insurance rules of the program directory, for the grades; none when they could
  // not be read (reported at the opening).
  std::optional<SocialInsuranceRules> rules_;
  EmployeeInsurance insurance_;       // as Jyugyo.ini holds it for the employee shown
  EmployeeInsurance insurance_edit_;  // with the months "削除" took out since
  // The code the settings were read under; none for an employee not in the file yet.
  std::optional<std::int16_t> insurance_code_;
  // Jyugyo.ini could be read for the employee; when not (reported), the tab is left alone.
  bool insurance_readable_ = true;
  // A refused control is taken back first, on its tab.
  CheckList checks_{CheckList::RefusedOrder::kFirst, [this](QWidget& c) { FocusControl(&c); }};
  bool closed_ = false;
};

// Opens the employee master window modally on master record `record_to_edit`
// (MasterRecordToEdit: the main window's selected employee, 0 for the first record), as the main
// window does from its menu. An error while opening shows the error box.
void EditEmployeeMaster(Session& session, std::int64_t record_to_edit, QWidget* parent = nullptr);

}  // namespace rokuvane
