#pragma once
// The card entry of the main window: the employee and month boxes, the card's buttons and the
// status labels around two panels of their own, the day grids (DayGridPanel) and the pay
// results beside them (ResultsPanel). The card panel keeps the card-level flow: choosing the
// employee and the month, loading, recomputing, registering and deleting cards, and what the
// card allows the grids. The main window embeds it as its central widget and answers for what
// belongs to the window as a whole through CardHost.

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cards/insurance_basis.h"
#include "store/card_files.h"
#include "store/datetime.h"
#include "store/employee_record.h"
#include "store/published_insurance.h"
#include "ui/main/day_grid_panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace rokuvane {

class Session;
class FocusEntry;
class ResultsPanel;

// What the card panel needs from the window that embeds it.
class CardHost {
 public:
  virtual ~CardHost() = default;

  // Sets CompanyYear::CardChanged and locks (changed) or unlocks the menus; nothing happens when
  // the flag already has that value, unless `force`. The host then calls
  // CardPanel::ShowCardChangedState so that the month box and the register button follow.
  virtual void SetCardChanged(bool changed, bool force) = 0;
  // The save question before the shown card is left (Yes registers through
  // CardPanel::RegisterCard). False when the action that asked must be abandoned.
  virtual bool AskSaveCard() = 0;

  // The employee list of the main window. CodeByRecord()[n] is the code of master record n
  // (1..EmployeeCount, 0 for an inactive employee; element 0 unused). RecordByListIndex()[i] is
  // the master record of name-box entry i (entry 0 holds 0).
  virtual const std::vector<std::int16_t>& CodeByRecord() const = 0;
  virtual const std::vector<std::int16_t>& RecordByListIndex() const = 0;
  virtual int EmployeeCount() const = 0;

  // The pay date of card month `month` (1..12) in the open DataYear.
  virtual CalendarDate PayDate(int month) const = 0;
};

class CardPanel : public QWidget, private DayGridHost {
  Q_OBJECT

 public:
  CardPanel(Session& session, CardHost& host, QWidget* parent = nullptr);
  ~CardPanel() override;

  // Headings and widths of both day grids and of the results grid; cursors on row 1, column 1.
  void BuildGrids();
  // Fills the name box: entry 0 "ｸﾘｯｸで検索", then `names` (code + " : " + name) in list order,
  // with entry 0 selected. The code box keeps its text, so that moving the focus through it
  // (ReenterCard) finds its employee in the new list.
  void SetEmployeeNames(const std::vector<std::string>& names);
  // How much taller the panel would show a long statement whole.
  int WantedExtraHeight() const;
  // Selects a name-box entry as the operator would (entry 0 does nothing). Nothing happens when
  // the entry is already selected.
  void SelectNameEntry(int index);
  int SelectedNameEntry() const;
  // The master record of the selected name-box entry; 0 for entry 0.
  std::int16_t SelectedEmployeeRecord() const;

  // The card month in the month box (1..12), and setting it without loading a card.
  int Month() const override;
  void SetMonth(int month);

  // Moves the focus to the code box, with what that runs (the first focus selects the first
  // employee; later ones leave the shown card).
  void FocusCodeBox();
  // Moves the focus through the code box, the month box and the first day grid and shows tab 1:
  // the shown card is left and the card of the employee in the code box is loaded again. Used
  // after the employee list was rebuilt and after a year change.
  void ReenterCard();
  // Cleared at start-up and after a year change: the next focus on the code box selects the
  // first employee.
  void ClearCardOpened();
  bool CardOpened() const { return card_opened_; }

  // Finds or starts the card of the code box's employee and the month box's month.
  void LoadCardForMonth();
  // The save question, then an empty card surface. False when the question abandoned.
  bool LeaveCard();
  // The registration behind the save question's Yes: the monthly computation (a bad day line is
  // reported with its row focused, and false returned), then the grid texts into the card and
  // the card registered at its CardRecordNo (CompanyYear::RegisterCard). CardChanged is left set:
  // the action that asked clears it (leaving the card or loading the next), which also unlocks the
  // menus.
  bool RegisterCard();

  // The two deletions of the card menu, with their questions.
  void DeleteShownCard();
  void DeleteMonthCards();

  // "処理中" + percent + "%" in the progress label; a fraction of 2 empties it.
  void ShowProgress(double fraction);

  // The month box, its scroll bar and the register button's caption after CardChanged
  // changed; called by the host's SetCardChanged.
  void ShowCardChangedState();

  bool PaidMonth() const { return paid_month_; }
  bool PastEditAllowed() const { return past_edit_allowed_; }

  // Controls, with their objectName the same (arrays with the index in parentheses).
  QLineEdit* Code = nullptr;         // employee code box
  QComboBox* NamaKen = nullptr;      // name list: "ｸﾘｯｸで検索", then code : name
  QLineEdit* Tuki = nullptr;         // card month box 1..12
  QScrollBar* VSTuki = nullptr;      // scroll bar stepping the month
  std::array<QLabel*, 1> Label2{};   // (0): closing text, "月" + day + "日〆分"
  QLabel* Kyu = nullptr;             // the card's pay class
  QLabel* Teiji = nullptr;           // "定時　" + standard start "～" end
  QLabel* Kongetu = nullptr;         // "過去分", "今月分" or "未来分"
  QPushButton* CoToroku = nullptr;   // button "登録 > 次" ("次へスキップ" while unchanged)
  QPushButton* CoKei = nullptr;      // button "再計算"
  QPushButton* CoTea = nullptr;      // button "手当・控除・調整額>>": the FCho dialog
  QPushButton* CoDataClr = nullptr;  // button "カードデータ初期化": clears the card
  std::array<QLabel*, 2> BerLab{};   // status labels: (0) commuting, (1) progress
  QComboBox* Cb1 = nullptr;          // list "休 憩 時 間" and the card's breaks, to look up

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ConnectControls();

  // Focus: the handlers of a control run when it gets or loses the focus, whether the operator
  // moved it or the panel did, and a handler may move it on again.
  void ConnectFocus();
  void MoveFocus(QWidget* target);

  void OnCodeFocusIn();
  void OnCodeFocusOut();
  void OnCodeEnter();
  void OnNameSelected(int index);
  void OnMonthFocusIn();
  void OnMonthFocusOut();
  void OnMonthEnter();
  void OnMonthScroll(int value);
  void MonthChosen();
  void OnRegisterFocus(bool focused);
  void OnRegister();
  void OnRecalculate();
  void OnAdjustments();
  void OnClearCard();

  // Runs an event handler; an unexpected error shows the standard error box.
  void Guarded(const std::function<void()>& handler);

  // What the card allows the day grids (DayGridHost).
  bool HasCard() const override { return has_card_; }
  bool TakesStamps() const override;
  bool AcceptGridFocus() override;
  void GridClicked(int g) override;
  void CardEdited() override;

  void SetCardChanged(bool changed, bool force = false);
  bool ProtectedPaidMonth() const;
  bool FixedSalaryCard() const;
  void RefreshRegisterCaption();
  // The card's days, its stamps, its pay class, standard times, commuting and breaks.
  void ShowCard();
  bool RunComputeMonth();
  // The question before a paid month's card is changed or written; true when the operator
  // allowed it, which lifts the protection until the card is left.
  bool AllowPastEdit();
  void WriteShownCard();
  void OfferMasterReload();
  // The social-insurance masters of the employee (Jyugyo.ini, kaisya.ini, the rules' ages).
  InsuranceMasters InsuranceMastersOf(const EmployeeRecord& employee) const;
  bool MonthIsPaid(int month) const;
  void RemoveAndReload(const CardPredicate& remove);
  std::string MessageTitle() const;

  Session& session_;
  CardHost& host_;

  bool card_opened_ = false;
  bool paid_month_ = false;
  bool past_edit_allowed_ = false;
  bool new_card_shown_ = false;
  bool rate_warning_shown_ = false;       // the missing insurance rate was told once
  bool rules_warning_shown_ = false;      // rules past their known date were told once
  bool insurance_warning_shown_ = false;  // so were the shipped insurance rates
  bool social_warning_shown_ = false;     // and the social-insurance rates
  // Read on the first computation (damaged data is told at start-up: here it reads as none).
  std::optional<PublishedInsurance> published_rates_;
  bool has_card_ = false;  // a card is on the surface
  bool loading_ = false;
  int shown_record_ = 0;  // master record of the card's employee
  int month_ = 1;         // the last valid month of the month box
  CalendarDate pay_date_;
  // The day grids ("SSTab1", "Grid1(0)", "Lab_Fun(0)"...) and the results ("P1", "G2").
  DayGridPanel* days_ = nullptr;
  ResultsPanel* results_ = nullptr;
  FocusEntry* focus_ = nullptr;
  bool register_focused_ = false;
};

}  // namespace rokuvane
