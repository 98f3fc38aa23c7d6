#pragma once
// The main window: start-up, the employee list behind the name box, the menus and their
// locking while a card is changed, the save question, and the ways the program ends. The card
// entry itself is the embedded CardPanel.

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/rate_offer.h"
#include "forms/web_links.h"
#include "store/published_insurance.h"
#include "store/rate_files.h"
#include "ui/main/card_panel.h"

class QAction;
class QMenu;
class QPushButton;

namespace rokuvane {

class CardFiles;
class CompanyLock;
class UnknownFileVersion;
struct UpgradeContext;
class FGen;
class FGenKei;
class InstanceLock;
class LogoPicture;
class Printer;
class Session;

class F1input : public QMainWindow, public CardHost {
  Q_OBJECT

 public:
  // How the window ended: still open, the program ends, or the window is to be made and
  // loaded again (after a company change).
  enum class Ending { kOpen, kQuit, kRestart };

  explicit F1input(Session& session, QWidget* parent = nullptr);
  ~F1input() override;

  // The start-up. False when the program ends during it (another copy runs, the first-run
  // question was cancelled, the premium introduction was refused). A company folder chosen in
  // the company master window it opens is stored in the settings, and the start-up runs again
  // on it. An unexpected error shows the error box and stops the start-up there, and the
  // window still opens as far as it was prepared. After a true result the opener shows the
  // window; the first focus lands on the code box.
  bool Load();

  Ending ending() const { return ending_; }
  // Ends the window now, without the save question: the program ends, or starts over.
  void EndProgram();
  void Restart();

  // The employee list (LoadEmployeeList). Until the master holds an active employee, the
  // operator is sent to the employee master window again, and from the second time on may end
  // the program instead (false).
  bool LoadEmployeeList();

  // CardHost.
  void SetCardChanged(bool changed, bool force) override;
  bool AskSaveCard() override;
  const std::vector<std::int16_t>& CodeByRecord() const override { return code_by_record_; }
  const std::vector<std::int16_t>& RecordByListIndex() const override {
    return record_by_list_index_;
  }
  int EmployeeCount() const override { return employee_count_; }
  CalendarDate PayDate(int month) const override;

  CardPanel* card_panel() const { return panel_; }

  // Menus, with their objectName the same.
  QMenu* Mfile = nullptr;       // menu "ﾌｧｲﾙ(&F)"
  QAction* Mkai = nullptr;      // "会社ﾏｽﾀｰ": the company master window
  QAction* MNendo = nullptr;    // "年度変更": the year folder
  QAction* MZei = nullptr;      // "源泉税額表": the tax table editor
  QAction* MCheck = nullptr;    // "データチェック": the card data check
  QAction* MFber = nullptr;     // the separator above "終了"
  QAction* Mend = nullptr;      // "終了": ends at once, without the save question
  QMenu* MCard = nullptr;       // menu "ｶｰﾄﾞ(&C)"
  QAction* MCDel = nullptr;     // "このｶｰﾄﾞを削除"
  QAction* MCDelAll = nullptr;  // "編集中の月分すべて削除": every card of the shown month
  QAction* Mjyu = nullptr;      // "従業員ﾏｽﾀｰ(&M)": the employee master window
  QAction* Mprn = nullptr;      // "印刷(&P)": the print dialog
  QMenu* MSyu = nullptr;        // menu "集計表示(&S)"
  QAction* MMei = nullptr;      // "給与明細表示(&K)": the monthly details view
  QAction* MNitiBetu = nullptr;  // "日別給与集計(&N)": the daily pay summary
  QAction* MNencho = nullptr;    // "年末調整(&Y)...": the year-end adjustment of a tax year
  QAction* MGrades = nullptr;  // "標準報酬月額の見直し(&G)...": the review of the grades
  QMenu* Mopt = nullptr;       // menu "ｵﾌﾟｼｮﾝ(&O)"
  QAction* MGenkei = nullptr;  // "源泉計算ﾌｫｰﾑ": the tax calculator
  QAction* MYomi = nullptr;    // "読み上げ", hidden, no function
  QAction* Mkey = nullptr;     // "ｷｰｺｰﾄﾞ", hidden, no function
  QMenu* MHelp = nullptr;      // menu "ヘルプ(&H)"
  QAction* MHelpIndex = nullptr;  // "目次": the help contents
  QAction* MHelpKey = nullptr;    // "ｷｰﾜｰﾄﾞで検索": the help keywords
  QAction* MHber = nullptr;       // the separator below the help items
  QAction* MHomeURL = nullptr;    // "Rokuvaneﾎｰﾑﾍﾟｰｼﾞ": the home page
  QAction* MHber2 = nullptr;      // the separator below the home page
  QAction* MKeijiURL = nullptr;   // "Rokuvane掲示板": the bulletin board
  QAction* MHber3 = nullptr;      // the separator above "ﾊﾞｰｼﾞｮﾝ情報"
  QAction* MVer = nullptr;        // "ﾊﾞｰｼﾞｮﾝ情報": the version window

  QPushButton* CoEnd = nullptr;     // button "終了": ends after the save question
  LogoPicture* Picture2 = nullptr;  // the logo in the top right corner, Image1
  QPushButton* CoYomi = nullptr;    // button "読み上げ", hidden, no function
  QPushButton* CoYStop = nullptr;   // button "■", hidden, no function

 signals:
  // Emitted once, when the window has ended (see ending()).
  void ended();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // f1input.cpp
  void BuildButtons();
  void OnEndButton();
  // What the save question on closing the window decided.
  enum class CloseAnswer {
    kClose,   // registered, dropped, or nothing to ask
    kBadDay,  // Yes, but a bad day was reported: the card is not written
    kStay,    // キャンセル: the window stays open with the card as it is
  };
  // The save question with はい, いいえ and キャンセル, asked when the window is closed.
  CloseAnswer AskSaveCardOnClosing();
  // After the employee master window closed (EmployeeListStale): the list again, and the card
  // entered anew.
  void RebuildStaleEmployeeList();
  void Finish(Ending ending);
  void Inform(const std::string& text);

  // f1input_menus.cpp
  void BuildMenus();
  // Connects a menu item; an exception from the handler shows the error box.
  void OnTriggered(QAction* action, std::function<void()> handler);
  void ApplyMenuLock();
  void OnYearChange();
  void OnCompanyMaster();
  void OnEmployeeMaster();
  void OnDataCheck();

  // f1input_links.cpp: the tax windows, the web pages, the version window and the logo.
  void BuildTaxAndLinkItems();
  void OnTaxTable();
  void OnTaxCalculator();
  void OpenWebLink(WebLink link);

  // f1input_print.cpp
  void OnPrint();
  void OnDaySummary();
  void OnYearEnd();
  // The CSV file a view saves into, from the name it suggests; empty when cancelled.
  std::string AskCsvSavePath(const std::string& suggested_name);

  // f1input_startup.cpp
  bool RunStartup();
  bool CheckSettingsAndCompanyFolder();
  // One writer per company: false (after the message) when another copy of the program, or the
  // tool, writes in the company folder.
  bool LockCompany();
  // The upgrade of an employee master of an older release, before any later step writes
  // employee records. False when this release cannot open the file: the program ends.
  bool UpgradeOlderEmployeeFile();
  bool LoadCompany();
  bool IntroducePremiumSettings();
  void PrepareCardTemplate();
  void ChooseInitialMonth();
  // Opens the year folder's card files, upgrading those of an older release. False when this
  // release cannot open them: the program ends.
  bool OpenYear();
  void UpgradeOlderCardFiles(CardFiles& files);
  // What the upgrades show and when they stamp the records.
  UpgradeContext UpgradeContextOfWindow();
  // The message of a file of an unknown version; the card files are closed.
  void RefuseUnknownFile(const UnknownFileVersion& refused);
  void StoreDefaultPrinter();
  void ShowCaption();
  // The master windows that start-up may need. An opening error is thrown. False when the
  // company folder was changed and the start-up has to begin again.
  bool OpenCompanyMaster();
  void OpenEmployeeMaster();
  void OpenRatePeriodsWindow();
  std::filesystem::path RatePeriodsPath() const;

  // f1input_rates.cpp: the published employment-insurance rates.
  // The shipped rates of the program directory; none, after the error box, when they cannot be
  // read (start-up goes on without them).
  std::optional<PublishedInsurance> ReadShippedInsurance();
  // What a new company's Koyo.dat starts with: the published periods of its business type, or
  // the two periods of an older release when the program directory holds none.
  std::vector<RatePeriod> NewCompanyRatePeriodsOfShippedData();
  // The shipped rates with the company's business type, for the rate periods dialog.
  std::optional<PublishedRatesOfType> ShippedRatesOfCompany();
  // Asks once whether to add the published periods the company's Koyo.dat lacks; nothing
  // changes without a Yes, and either answer is remembered in the company-settings file.
  void OfferPublishedRatePeriods();

  Session& session_;
  CardPanel* panel_ = nullptr;
  std::unique_ptr<InstanceLock> instance_lock_;
  std::unique_ptr<CompanyLock> company_lock_;  // held while the company is open
  bool startup_folder_changed_ = false;        // the company master window chose another folder
  std::vector<std::int16_t> code_by_record_;
  std::vector<std::int16_t> record_by_list_index_;
  int employee_count_ = 0;
  Ending ending_ = Ending::kOpen;
  bool shown_once_ = false;
  bool printer_query_posted_ = false;
  bool ended_emitted_ = false;
  // The two windows that stay open beside this one; one of each at a time.
  QPointer<FGen> tax_table_editor_;
  QPointer<FGenKei> tax_calculator_;
};

}  // namespace rokuvane
