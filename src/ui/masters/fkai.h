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
class Session;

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
  FixedTextBox* Sya = nullptr;             // "社名"
  TextBox* Sime = nullptr;                 // "締日", 1..28 or 31
  TextBox* GinFuriHi = nullptr;            // "給与支払日", 1..28 or 31
  std::array<QRadioButton*, 2> KyuSiha{};  // "当月", "翌月"
  FixedTextBox* Tan = nullptr;             // "担当"
  std::array<FixedTextBox*, 5> Tea{};      // "課税手当名" 1..3, "非課税手当名" 1..2
  std::array<FixedTextBox*, 5> Kou{};      // "課税控除名" 1..4, "非課税控除名"
  std::array<FixedTextBox*, 3> SajiNe{};   // "無条件差引名" 1..3
  std::array<QRadioButton*, 6> OpST1{};    // row i: "入" is i, "出" is i + 3
  TextBox* TeyuST = nullptr;        // "定時出勤より" n "分以前内は定時へ繰上げ"
  TextBox* TeyuEN = nullptr;        // "定時退社より" n "分以降内は定時へ繰下げ"
  TextBox* KijyuF = nullptr;        // "毎時" n "分を" "基準に", 0..30
  QScrollBar* VSc1 = nullptr;       // runs -30..0: KijyuF is its value negated
  QComboBox* KuriFS = nullptr;      // "入り時間" step "分間隔で繰上げ"
  QComboBox* KuriFE = nullptr;      // "出時間" step "分間隔で繰下げ"
  std::array<QLabel*, 5> Label6{};  // rate period: (3) start, (2) "給与所得×1000分の", (4) rate
  QPushButton* Bt_KoSet = nullptr;    // button "設定": the insurance rate periods
  QComboBox* Jigyo = nullptr;         // 事業の種類 (kaisya.ini)
  QComboBox* KoyoHasu = nullptr;      // 被保険者負担分の端数 (kaisya.ini)
  TextBox* Koyo = nullptr;            // hidden: the legacy rate per 1000
  QPushButton* CoJyuTou = nullptr;    // button "従業員マスターへ一括登録"
  QPushButton* ComKyujitu = nullptr;  // button "休日設定": the holiday defaults
  QPushButton* ComKoutu = nullptr;    // button "交通費設定": the commuting defaults
  QPushButton* Command3 = nullptr;    // button "残業・深夜設定": the premium defaults
  TimeBox* TeiST = nullptr;           // default standard start ("出勤")
  TimeBox* TeiEN = nullptr;           // default standard end ("退社")
  std::array<QLabel*, 3> LabSa{};     // the names of SajiNe beside SajiNeF
  std::array<TextBox*, 3> SajiNeF{};  // default minutes of the deductions ("分")
  QScrollArea* BreakPanel = nullptr;  // the scrolled panel of the default breaks
  QScrollBar* VSc2 = nullptr;         // scroll bar of BreakPanel
  QCheckBox* Koutu = nullptr;         // check box "交通費計算を使用する。"
  QCheckBox* Gen12 = nullptr;         // check box "12月は源泉所得税を計算しない。"
  QCheckBox* Shinya = nullptr;        // check box "深夜0:00を超える場合がある。"
  QCheckBox* Ret = nullptr;           // check box "[Enter]で定時を入力する。"
  QPushButton* CoJikan = nullptr;     // button: the 48-hour clock explanation
  QComboBox* Com_Hasu = nullptr;  // "時給端数処理": "四捨五入", "切捨て", "切り上げ"
  QComboBox* CoGenHyou = nullptr;   // "源泉税　計算方法"
  SimpleComboBox* CDir = nullptr;   // the company folders ("会社別フォルダー")
  QPushButton* CoHen = nullptr;     // button "会社ﾌｫﾙﾀﾞｰ変更"
  QPushButton* Command1 = nullptr;  // "登録"
  QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"
  QPushButton* CoHelp = nullptr;    // "? ﾍﾙﾌﾟ"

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
  // The closing day as stored again in its box, after the operator kept it.
  void ShowStoredClosingDay();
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
