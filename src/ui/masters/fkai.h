#pragma once
// The company master window: edits the single record of kaisya.mas, the defaults that new
// employees and new cards take, and the company's bank account; from it the operator reaches
// the default dialogs, the insurance rate periods, the batch registration into every employee
// and the change of company folder.

#include <QDialog>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/company_record.h"
#include "store/company_settings.h"
#include "store/record_file.h"
#include "ui/masters/bank_account_boxes.h"
#include "ui/masters/break_boxes.h"
#include "ui/masters/card_table_boxes.h"
#include "ui/toolkit/check_list.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;

namespace rokuvane {

class FixedTextBox;
class Operator;
class SimpleComboBox;
class TextBox;
class TimeBox;
struct Range;
struct Session;

// The card table, break and bank account boxes are the window's own controls, named as in the
// employee master.
class Fkai : public QDialog, public CardTableBoxes, public BreakBoxes, public BankAccountBoxes {
  Q_OBJECT

 public:
  enum class Ending {
    kOpen,
    kCancelled,      // nothing more was stored
    kRegistered,     // stored: the main window starts over on the stored record
    kFolderChanged,  // nothing stored; CompanyPath names the new folder
  };

  explicit Fkai(Session& session, QWidget* parent = nullptr);
  ~Fkai() override;

  // The opening: opens kaisya.mas (kept open while the window is), shows the record, the
  // company settings of kaisya.ini and the newest insurance rate period. It may ask about the
  // commuting allowance name. Throws FileError when a file cannot be read.
  void Load();

  Ending ending() const { return ending_; }

  // Window state, for the opener and for tests.
  const CompanyRecord& Company() const { return company_; }
  const CompanyRecord& OldCompany() const { return old_company_; }
  bool CardItemsChanged() const { return card_items_changed_; }
  bool CompanyFileWasEmpty() const { return company_file_was_empty_; }
  bool NameWasEmpty() const { return name_was_empty_; }
  bool Loaded() const { return loaded_; }
  bool StoreRefused() const { return store_refused_; }

  // The registration of the record (checks, questions, employees' time bands, record 1), then
  // of the company settings (kaisya.ini), after which Koyo.dat may follow the business type.
  // False, with nothing written, when a check or the operator refused it.
  bool StoreCompany();

  // Controls, named as their objectName; arrays as "Tea(3)".
  FixedTextBox* Sya = nullptr;
  TextBox* Sime = nullptr;
  TextBox* GinFuriHi = nullptr;
  std::array<QRadioButton*, 2> KyuSiha{};  // "当月", "翌月"
  FixedTextBox* Tan = nullptr;
  std::array<FixedTextBox*, 5> Tea{};
  std::array<FixedTextBox*, 5> Kou{};
  std::array<FixedTextBox*, 3> SajiNe{};
  std::array<QRadioButton*, 6> OpST1{};  // row i: "入" is i, "出" is i + 3
  TextBox* TeyuST = nullptr;
  TextBox* TeyuEN = nullptr;
  TextBox* KijyuF = nullptr;
  QScrollBar* VSc1 = nullptr;  // runs -30..0: KijyuF is its value negated
  QComboBox* KuriFS = nullptr;
  QComboBox* KuriFE = nullptr;
  std::array<QLabel*, 5> Label6{};  // 2, 3 and 4 are used
  QPushButton* Bt_KoSet = nullptr;
  QComboBox* Jigyo = nullptr;     // 事業の種類 (kaisya.ini)
  QComboBox* KoyoHasu = nullptr;  // 被保険者負担分の端数 (kaisya.ini)
  TextBox* Koyo = nullptr;        // hidden
  QPushButton* CoJyuTou = nullptr;
  QPushButton* ComKyujitu = nullptr;
  QPushButton* ComKoutu = nullptr;
  QPushButton* Command3 = nullptr;
  TimeBox* TeiST = nullptr;
  TimeBox* TeiEN = nullptr;
  std::array<QLabel*, 3> LabSa{};
  std::array<TextBox*, 3> SajiNeF{};
  QScrollArea* BreakPanel = nullptr;
  QScrollBar* VSc2 = nullptr;
  QCheckBox* Koutu = nullptr;
  QCheckBox* Gen12 = nullptr;
  QCheckBox* Shinya = nullptr;
  QCheckBox* Ret = nullptr;
  QPushButton* CoJikan = nullptr;
  QComboBox* Com_Hasu = nullptr;
  QComboBox* CoGenHyou = nullptr;
  SimpleComboBox* CDir = nullptr;
  QPushButton* CoHen = nullptr;
  QPushButton* Command1 = nullptr;  // "登録"
  QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"
  QPushButton* CoHelp = nullptr;

 public slots:
  // "ｷｬﾝｾﾙ", Escape and the close box: closes without storing.
  void reject() override;

 private:
  // fkai_build.cpp
  void BuildControls();
  QWidget* BuildNamesPanel();
  QWidget* BuildRoundingPanel();
  QWidget* BuildDefaultsPanel();
  QWidget* BuildBreakPanel();
  QWidget* BuildSwitchesPanel();
  QWidget* BuildBankPanel();
  QWidget* BuildFolderPanel();
  void ConnectEvents();

  // fkai_open.cpp
  void ShowRecord();
  void ShowNewestRatePeriod();
  void ShowSettings();
  void ShowTableRows(int rows);
  void ShowSecondTableStart();
  void ApplyPayMonthRule();
  CompanyRecord RecordFromControls() const;

  // fkai_checks.cpp
  void InstallChecks();
  bool LeaveDayBox(TextBox* box, bool closing_day);
  bool LeaveSmallNumber(TextBox* box, const Range& range);
  bool LeaveStandardEnd();
  bool LeaveBreak(std::size_t i, bool end);

  // fkai_events.cpp
  void OnShinyaClicked();
  void ShowMidnightExplanation();
  void OnKoutuClicked();
  void SwitchCommuting();
  void OnTableRowsClicked(int index);
  void OnSajiNeChanged(int i);
  void ScrollBreakPanelTo(QWidget* box);
  void MarkCardItemChanged();
  void OnChangeFolder();

  // fkai_store.cpp
  void OnRegister();
  void OnBatchRegister();
  void OnPremiums();
  void OnHolidays();
  void OnCommuting();
  void OnRatePeriods();
  void CloseCompanyFile();
  // Writes the company settings of the window; Koyo.dat follows a new business type where
  // nobody changed it (asked for an existing company).
  void StoreSettings();
  void FollowBusinessType(BusinessType stored_type, BusinessType chosen_type);

  void Say(const std::string& text);
  // Runs an event handler; an error shows the error box.
  void Guard(const std::function<void()>& handler);

  Session& session_;
  Operator& op_;
  std::optional<RecordFile> company_file_;
  CompanyRecord company_;
  CompanyRecord old_company_;
  // The record as kaisya.mas holds it now: as opened, then as each store wrote it.
  CompanyRecord stored_;
  // What the batch registration compares with: the defaults as the employees last took them.
  CompanyRecord batch_reference_;
  // kaisya.ini as it is on disk: as opened, then as each store wrote it.
  CompanySettings settings_;
  float shown_koyo_ = 0;
  bool card_items_changed_ = false;
  bool company_file_was_empty_ = false;
  bool name_was_empty_ = false;
  bool loaded_ = false;
  bool store_refused_ = false;
  Ending ending_ = Ending::kOpen;
  CheckList checks_{CheckList::RefusedOrder::kInOrder};
};

// Opens the company master window modally on the session's company folder and returns how it
// ended. A file that cannot be read is shown with the error box and the window does not open
// (kCancelled).
Fkai::Ending RunCompanyMaster(Session& session, QWidget* parent = nullptr);

}  // namespace rokuvane
