#pragma once
// The employee master window: creates, edits, renumbers and deactivates the employees of
// Jyugyo.mas one record at a time, with its own list of every record in code order. A record is
// written when the operator registers it or moves to another one. The file stays open while
// the window is; every closing marks the main window's employee list as stale.

#include <QDialog>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/time_bands.h"
#include "store/employee_record.h"
#include "store/record_file.h"
#include "ui/toolkit/check_list.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace rokuvane {

class AmountBox;
class FixedTextBox;
class Operator;
class TextBox;
class TimeBox;
struct BreakTexts;
struct CheckResult;
struct Session;

class Fjyu : public QDialog {
  Q_OBJECT

 public:
  // Tabs of SSTab1.
  static constexpr int kAllowanceTab = 0;  // "各種手当"
  static constexpr int kDeductionTab = 1;  // "控除項目"
  static constexpr int kPaymentTab = 2;    // "支払方法"

  // Builds the controls and shows the company's names and defaults; nothing is read yet.
  explicit Fjyu(Session& session, QWidget* parent = nullptr);
  ~Fjyu() override;

  // The opening: opens Jyugyo.mas (kept open while the window is) and shows record
  // Session::MasterRecordToEdit (1 when that is 0), or the defaults of a new employee when that
  // record has never been written. Throws FileError when the file cannot be read.
  void Load();

  // Window state, for the opener and for tests.
  std::int64_t CurRecord() const { return cur_record_; }
  bool NewRecord() const { return new_record_; }
  bool StoreRefused() const { return store_refused_; }
  const std::string& DayEnd() const { return day_end_; }
  // The record being edited as last read or written; fields without a control live only here.
  const EmployeeRecord& Employee() const { return employee_; }
  // Record number shown at each list position (position 0 is "新規レコード").
  const std::vector<std::int64_t>& ListRecords() const { return list_records_; }
  // List position of each record (0: not listed).
  const std::vector<int>& ListPositions() const { return list_positions_; }

  // Checks the controls and writes the current record, then rebuilds the list. A record that
  // would be written exactly as it was read (apart from its save stamps) is not written, so that
  // browsing leaves the cards' view of the master alone. False, with StoreRefused set and nothing
  // written, when a check refused it.
  bool StoreEmployee();

  // Controls, named as their objectName; arrays as "Kyu(3)".
  QMenuBar* Menu = nullptr;
  QAction* MCode = nullptr;  // "コード変更"
  TextBox* Code = nullptr;
  FixedTextBox* Nama = nullptr;
  QComboBox* Sei = nullptr;
  QComboBox* ku = nullptr;
  TimeBox* TeiST = nullptr;
  TimeBox* TeiEN = nullptr;
  TextBox* Fu = nullptr;
  std::array<QRadioButton*, 2> Option1{};  // "15段", "16段"
  TextBox* Dan = nullptr;                  // hidden
  std::array<QLabel*, 2> Label7{};  // 0: "ﾀｲﾑｶｰﾄﾞ 表", 1: first day of the second half
  QComboBox* CoGen = nullptr;
  QCheckBox* Roudo = nullptr;
  QCheckBox* Need = nullptr;
  std::array<QLabel*, kTimeBands> Label1{};  // band starts
  std::array<TimeBox*, kTimeBands> Ti{};
  std::array<QLabel*, kTimeBands> Label3{};  // "まで"
  std::array<QLabel*, kTimeBands> Label2{};  // row captions of the fixed and daily classes
  std::array<AmountBox*, kTimeBands> Kyu{};
  std::array<AmountBox*, kTimeBands> KKyu{};
  QLabel* Label4 = nullptr;  // "平　日"
  QLabel* Label5 = nullptr;  // "休　日"
  std::array<TextBox*, 3> Saji{};
  std::array<QLabel*, 3> SajiNe{};
  std::array<QCheckBox*, 8> KyuSi{};
  std::array<TimeBox*, 8> KyuST{};
  std::array<TimeBox*, 8> KyuEN{};
  QTabWidget* SSTab1 = nullptr;
  std::array<QLabel*, 5> Tea{};
  std::array<AmountBox*, 5> TeaG{};
  std::array<QLabel*, 5> Kou{};
  std::array<AmountBox*, 5> KouG{};
  AmountBox* KenG = nullptr;
  AmountBox* NenG = nullptr;
  QCheckBox* Koyo = nullptr;
  std::array<QRadioButton*, 3> Siha{};  // "現金", "銀行振込", "郵便振込" (hidden)
  TextBox* Kinyu = nullptr;
  TextBox* SitenBan = nullptr;
  QComboBox* YokinSyu = nullptr;
  TextBox* KouzaBan = nullptr;
  FixedTextBox* Ginkou = nullptr;
  FixedTextBox* SitenMei = nullptr;
  FixedTextBox* YokinSya = nullptr;
  TextBox* Kouza = nullptr;  // read-only
  QLabel* Lab = nullptr;
  QListWidget* NamaKen = nullptr;
  QScrollBar* HS1 = nullptr;
  QPushButton* ComSin = nullptr;      // "新規作成"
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
  QWidget* BuildIdentityPanel();
  QWidget* BuildPayPanel();
  QWidget* BuildDeductionMinutesPanel();
  QWidget* BuildBreakPanel();
  QWidget* BuildTabs();
  QWidget* BuildRecordPanel();
  void SetFocusOrder();
  void ConnectEvents();
  void ShowCompanyNames();

  // fjyu_show.cpp
  void ShowEmployee();
  void NewEmployeeDefaults();
  EmployeeRecord RecordFromControls() const;
  void ShowBands(const TimeBands& bands);
  TimeBands BandsShown() const;
  void UpdateBandsAfterChange(std::size_t i);
  void LayoutPayClass();
  void OnPayClassChanged();
  void ShowTableRows(int dan);
  void ShowSecondHalfStart();

  // fjyu_checks.cpp
  void InstallChecks();
  bool LeaveCode();
  bool CodeHolds() const;
  bool LeaveRange(TextBox* box, std::int64_t lower, std::optional<std::int64_t> upper);
  bool LeaveRate(std::size_t i);
  bool LeaveBandEnd(std::size_t i);
  bool LeaveStandardStart();
  bool LeaveStandardEnd();
  BreakTexts Breaks() const;
  bool LeaveBreakStart(std::size_t i);
  bool LeaveBreakEnd(std::size_t i);
  bool LeaveBankText(FixedTextBox* box);
  // Shows a failed check's message with its title and icon.
  void SayCheck(const CheckResult& result);

  // fjyu_focus.cpp
  int TabOf(const QWidget* control) const;
  // Shows the control's tab when it has one, then gives it the focus.
  void FocusControl(QWidget* control, Qt::FocusReason reason = Qt::OtherFocusReason);
  void OnFocusGained(QWidget* control);

  // fjyu_list.cpp
  void FillEmployeeList();
  int PositionOf(std::int64_t record) const;
  void SelectListPosition(int position);
  void ShowRecordCounter();
  // The scroll bar and the counter on a record not yet written, one past the last.
  void ShowNewRecordPosition();
  void SetNavigationEnabled(bool enabled);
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

  std::vector<std::int64_t> list_records_;
  std::vector<int> list_positions_;

  QButtonGroup* siha_group_ = nullptr;
  QButtonGroup* dan_group_ = nullptr;
  std::vector<QWidget*> tab_pages_;
  // A refused control is taken back first, on its tab.
  CheckList checks_{CheckList::RefusedOrder::kFirst, [this](QWidget& c) { FocusControl(&c); }};
  bool showing_ = false;       // controls are being filled by the program
  bool syncing_list_ = false;  // the list and scroll bar are being set by the program
  bool closed_ = false;
};

// Opens the employee master window modally on Session::MasterRecordToEdit, as the main window
// does from its menu and at start-up. An error while opening shows the error box.
void EditEmployeeMaster(Session& session, QWidget* parent = nullptr);

}  // namespace rokuvane
