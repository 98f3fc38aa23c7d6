#pragma once
// The monthly details view: every employee's pay figures of one month, or one employee's month
// by month, as the cards' stored results give them, with a totals row. The table can be copied
// to the clipboard and saved as a CSV file. The window reads the year's card files and the
// employee master and writes no record.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/details_table.h"
#include "store/employee_list.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QShowEvent;
class QTableWidget;

namespace rokuvane {

class DigitsBox;
class FocusEntry;
class TextBox;
class Session;

class FMei : public QDialog {
  Q_OBJECT

 public:
  // Asks where to save a file: title, suggested path and file-type filter; nullopt when the
  // operator cancels.
  using SaveFileChooser = std::function<std::optional<std::string>(
      const std::string& title, const std::string& default_path, const std::string& filter)>;

  // Opens on `month` (the main window's) in month mode. Without a chooser the table cannot be
  // saved as CSV, and the button and menu item for it are disabled.
  FMei(Session& session, int month, SaveFileChooser choose_save_file = {},
       QWidget* parent = nullptr);
  ~FMei() override;

  // Fill the grid in month mode and in employee mode.
  void ShowMonthDetails(int month);
  void ShowEmployeeDetails(int code);
  // The grid's text onto the clipboard, then the message.
  void CopyGridToClipboard();
  // The grid as a CSV file where the chooser says.
  void SaveGridAsCsv();

  // Every cell text of the grid, row 0 (the headings) first.
  std::vector<DetailsRow> GridRows() const;

  std::array<QRadioButton*, 2> Op1{};  // (0) month mode, (1) employee mode
  std::array<QLabel*, 3> lab{};        // captions "月", "ｺｰﾄﾞ", "氏　名"
  TextBox* Tuki = nullptr;             // the month of month mode
  QScrollBar* VSc = nullptr;           // spinner of Tuki
  DigitsBox* Code = nullptr;           // the employee of employee mode
  QComboBox* NamaKen = nullptr;        // the employee by name
  QTableWidget* Grid1 = nullptr;       // the details table
  QPushButton* Command2 = nullptr;     // button "クリップボードへコピー"
  QPushButton* CoCsv = nullptr;        // button "CSVファイルに保存..."
  QPushButton* Command1 = nullptr;     // button "Ok：閉じる"
  QMenuBar* Menu = nullptr;            // the menu bar
  QMenu* Mhen = nullptr;               // menu "編集(&E)"
  QAction* Mcopy = nullptr;            // "コピー(&C)", as Command2
  QAction* MCsv = nullptr;             // "CSVファイルに保存...", as CoCsv

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void ConnectControls();
  void LoadNames();
  void SetUpGrid();
  void ShowTable(const DetailsTable& table);
  // Runs an event handler; an error shows the error box.
  void Guarded(const std::function<void()>& handler);

  void OnMonthMode();
  void OnEmployeeMode();
  void OnMonthFocusIn();
  void MonthBoxLeft();
  void OnMonthEnter();
  void OnMonthScroll(int value);
  void OnCodeChanged();
  void OnNameChosen(int index);
  std::string DefaultCsvPath() const;

  Session& session_;
  SaveFileChooser choose_save_file_;
  EmployeeList names_;
  FocusEntry* focus_ = nullptr;
  QString remembered_month_;  // the month box's text when it got the focus or was last shown
  int shown_month_ = 0;       // the month of the table in month mode
  bool opened_ = false;
  bool centred_ = false;
};

// Shows the view modally on the main window's `month`; it reads the open year and leaves the
// card being edited as it was.
void ShowMonthlyDetails(Session& session, int month, FMei::SaveFileChooser choose_save_file = {},
                        QWidget* parent = nullptr);

}  // namespace rokuvane
