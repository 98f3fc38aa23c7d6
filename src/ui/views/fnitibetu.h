#pragma once
// The daily pay summary of the hourly-paid ("時給計算者の日別給与支払い表"): per day of the pay
// period the pay, the premiums and the number of employees who worked, for weekdays, holidays
// and both, worked out again from the month's hourly cards; printed on one A4 landscape page
// and saved as a CSV file.

#include <QDialog>
#include <functional>
#include <string>

#include "payroll/day_summary.h"

class QComboBox;
class QLabel;
class QPushButton;
class QResizeEvent;
class QScrollBar;
class QTableWidget;

namespace rokuvane {

class FocusEntry;
class Printer;
class TextBox;
class Session;

class FNitibetu : public QDialog {
  Q_OBJECT

 public:
  // Asks where to save the CSV file, offering `suggested_name`; the empty text cancels.
  using AskCsvPath = std::function<std::string(const std::string& suggested_name)>;

  // `month` is the main window's card month. The window prints on `printer`, whose current
  // printer it chooses when it opens.
  FNitibetu(Session& session, Printer& printer, int month, AskCsvPath ask_csv_path,
            QWidget* parent = nullptr);
  ~FNitibetu() override;

  // The opening: the printer and caption, the month, the summary. False when the summary
  // stopped at a bad day line; its message was shown and the window is not to be shown.
  bool Open();
  // Whether the window closed itself (a bad day line while it was open).
  bool ClosedByBadLine() const { return closed_by_bad_line_; }
  const DaySummary& Summary() const { return summary_; }
  // The month the table shows.
  int ShownMonth() const { return shown_month_; }

  TextBox* Tuki = nullptr;     // the month
  QScrollBar* VSc = nullptr;   // holds 13 - month, so that its upper arrow goes to the next month
  QLabel* lab0 = nullptr;      // "月"
  QLabel* Label1[5] = {};      // (0) the year, (1)-(3) column groups, (4) the premiums note
  QLabel* Lab_Msg = nullptr;   // progress while the month is worked out
  QLabel* Lab_Hasu = nullptr;  // under the grid: how far the totals differ from the cards
  QTableWidget* Grid1 = nullptr;    // the daily summary table
  QPushButton* Command2 = nullptr;  // "印刷(A4用紙)"
  QPushButton* CoCsv = nullptr;     // "CSVファイルに保存..."
  QPushButton* Command1 = nullptr;  // "Ok ! 閉じる"
  QComboBox* ComPrn = nullptr;      // hidden: the printer list

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void ChoosePrinter();
  // False when the summary stopped at a bad day line (the window is then closed).
  bool ShowDaySummary(int month);
  void FillGrid();
  // The bad line's message with the employee whose card it is in front.
  std::string BadLineMessage(int month) const;
  void PlaceGroupLabels();

  void OnMonthEnter();
  void OnMonthLeave();
  void OnMonthEnterKey();
  void OnSpinner(int value);
  void OnPrint();
  void OnSaveCsv();
  void Guard(const std::function<void()>& handler);

  Session& session_;
  Printer& printer_;
  AskCsvPath ask_csv_path_;
  FocusEntry* focus_ = nullptr;
  DaySummary summary_;
  int shown_month_ = 0;
  QString remembered_month_;
  bool opened_ = false;  // spinner changes take effect only after the opening
  bool closed_by_bad_line_ = false;
  // While the summary runs (and its message is shown), the month box and the spinner are not
  // followed: a change they report then would run the summary a second time.
  bool summarising_ = false;
  bool centred_ = false;
};

// Opens the summary modally for the main window's card month; a bad day line shows its
// message and opens nothing.
void ShowDaySummaryWindow(Session& session, Printer& printer, int month,
                          FNitibetu::AskCsvPath ask_csv_path, QWidget* parent = nullptr);

}  // namespace rokuvane
