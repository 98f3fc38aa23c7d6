#pragma once
// The company master window: edits the single record of kaisya.mas, the defaults that new
// employees and new cards take, and the company's bank account; from it the operator reaches
// the default dialogs, the insurance rate periods, the batch registration into every employee
// and the change of company folder.

#include <QDialog>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "store/company_record.h"
#include "store/company_settings.h"
#include "store/record_file.h"
#include "ui/masters/fkai_bank.h"
#include "ui/masters/fkai_defaults.h"
#include "ui/masters/fkai_folder.h"
#include "ui/masters/fkai_identity.h"
#include "ui/masters/fkai_insurance.h"
#include "ui/masters/fkai_names.h"
#include "ui/masters/fkai_rounding.h"
#include "ui/masters/fkai_social.h"
#include "ui/masters/fkai_switches.h"
#include "ui/toolkit/check_list.h"

class QPushButton;

namespace rokuvane {

class Operator;
class TextBox;
struct Range;
class Session;

// The window's controls are its panels' (fkai_*.h), named here as the window's own.
class Fkai : public QDialog,
             public CompanyIdentityControls,
             public ItemNameControls,
             public StampRoundingControls,
             public InsuranceRateControls,
             public CompanyDefaultsControls,
             public CompanySwitchesControls,
             public SocialInsuranceControls,
             public BankAccountBoxes,
             public CompanyFolderControls {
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
  // False, with nothing written, when a check or the operator refused it (a 健康保険組合
  // without its rates among them).
  bool StoreCompany();

  // The window's own controls, named as their objectName; the panels' are named the same way,
  // arrays as "Tea(3)".
  TextBox* Koyo = nullptr;          // hidden: the legacy rate per 1000
  QPushButton* Command1 = nullptr;  // "登録"
  QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"
  QPushButton* CoHelp = nullptr;    // "? ﾍﾙﾌﾟ"

 public slots:
  // "ｷｬﾝｾﾙ", Escape and the close box: closes without storing.
  void reject() override;

 private:
  // fkai.cpp
  void BuildControls();

  // fkai_open.cpp
  void ShowRecord();
  void ShowNewestRatePeriod();
  void ShowSettings();
  void ShowTableRows(int rows);
  void ShowSecondTableStart();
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
  void ConnectEvents();
  void OnShinyaClicked();
  void ShowMidnightExplanation();
  void OnKoutuClicked();
  void SwitchCommuting();
  void OnTableRowsClicked(int index);
  void OnSajiNeChanged(int i);
  void MarkCardItemChanged();
  void OnChangeFolder();

  // fkai_store.cpp
  void OnRegister();
  void OnBatchRegister();
  void OnPremiums();
  void OnHolidays();
  void OnCommuting();
  void OnRatePeriods();
  void OnUnionRates();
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
  CompanyIdentityPanel* identity_ = nullptr;
  ItemNamesPanel* names_ = nullptr;
  StampRoundingPanel* rounding_ = nullptr;
  InsuranceRatePanel* insurance_ = nullptr;
  CompanyDefaultsPanel* defaults_ = nullptr;
  CompanySwitchesPanel* switches_ = nullptr;
  SocialInsurancePanel* social_ = nullptr;
  CompanyBankPanel* bank_ = nullptr;
  CompanyFolderPanel* folder_ = nullptr;
  std::optional<RecordFile> company_file_;
  CompanyRecord company_;
  CompanyRecord old_company_;
  // The record as kaisya.mas holds it now: as opened, then as each store wrote it.
  CompanyRecord stored_;
  // What the batch registration compares with: the defaults as the employees last took them.
  CompanyRecord batch_reference_;
  // kaisya.ini as it is on disk: as opened, then as each store wrote it.
  CompanySettings settings_;
  // The union's rate periods as "組合料率" last took them; written with the next registration.
  std::vector<UnionRates> union_rates_;
  // The insurance settings of kaisya.ini could be read at the opening; when not (a damaged
  // entry, reported then), the registration leaves them as they are.
  bool insurance_readable_ = true;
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
