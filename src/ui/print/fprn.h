#pragma once
// The print dialog "印刷": the printer (the system default or the program's own), what to print
// (the monthly print of one month or the personal ledgers of selected employees), and whether
// it goes to the printer or to the FAX driver.

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "print/print_runs.h"
#include "print/print_selection.h"
#include "print/printer.h"
#include "ui/print/printer_properties.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace rokuvane {

class FFax;
class FocusEntry;
class FSentakuPrn;
class Operator;
class TextBox;
class Session;

inline constexpr char kSetA4Message[] = "プリンタにＡ４用紙を縦にセットしてください。";

class FPrn : public QDialog {
  Q_OBJECT

 public:
  // `month`: the month shown in the main window; `employees`: the main window's list without
  // its first entry. The session's DefaultPrinterName and DefaultPrinterPort name the system
  // default printer.
  FPrn(Session& session, Operator& op, Printer& printer, int month,
       std::vector<EmployeeEntry> employees, ReportBodies bodies, ShowPrinterProperties properties,
       QWidget* parent = nullptr);
  ~FPrn() override;

  const std::vector<std::int16_t>& SelectedCodes() const { return selected_codes_; }
  // The selection window, once it was needed.
  FSentakuPrn* Selection() const { return selection_.get(); }

  // Printer
  QGroupBox* Frame1_1 = nullptr;  // "Frame1(1)"
  std::array<QRadioButton*, 2> OpPrn{};
  QLabel* PrnDef = nullptr;
  QLabel* Label4_1 = nullptr;  // default printer's port
  QComboBox* ComPrn = nullptr;
  QLabel* Label4_0 = nullptr;  // port of the ComPrn choice
  QPushButton* PrinDlg = nullptr;
  // Print items
  QGroupBox* Frame1_0 = nullptr;  // "Frame1(0)"
  std::array<QRadioButton*, 2> Op1{};
  QLabel* Label2 = nullptr;
  TextBox* Tuki = nullptr;
  QScrollBar* VSTuki = nullptr;
  QFrame* Frame2 = nullptr;
  QCheckBox* Keisan = nullptr;
  std::array<QRadioButton*, 2> OpKeisan{};
  std::array<QCheckBox*, 3> Check1{};
  std::array<QPushButton*, 2> CoSentaku{};
  QLabel* Label4_2 = nullptr;  // selection counter beside the sheets
  QLabel* Label4_5 = nullptr;  // the same beside the personal ledgers
  QCheckBox* Itiran = nullptr;
  // "振込データ作成" beside the payment list: the month's transfers as the banks' file (FFuri).
  QPushButton* Transfer = nullptr;
  QCheckBox* Daicho = nullptr;
  QPushButton* Command2 = nullptr;
  // Both ledgers (of the month and the personal ones) as wage ledgers with the legal items.
  QCheckBox* Houtei = nullptr;
  // Starting
  QPushButton* CPrnSt = nullptr;
  QPushButton* CoFax = nullptr;
  QPushButton* CoFaxSet = nullptr;
  QPushButton* Command1 = nullptr;

 public slots:
  // Every way of closing writes the printer choice and lets the printer follow the system
  // default again.
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Connect();
  void Load(int month);
  void LoadPrinters();

  void ChooseOpPrn(int i);
  void SwitchPrinter();
  void OnComPrnChosen(int index);
  void OnProperties();
  void ChooseOp1(int i);
  void ChooseOpKeisan(int i);
  void ApplySheetEnabling();
  void OnSpinner(int value);
  void OnTukiLeft();
  void StoreDefaults();
  void OnSelect(int i);
  void ShowSelectionCount();
  void FocusStart();
  FSentakuPrn& SelectionWindow();

  // The typed month is one of the spinner's; else says so and goes back to it.
  bool CheckMonth();
  void OnTransfer();

  void OnFaxSettings();
  void OnFax();
  // "印刷開始", and "FAX送信" after it chose the driver.
  void StartPrinting();
  void PrintMonth();
  void ShowProgress(const std::string& caption);
  PrintItemChoices ItemChoices() const;

  Session& session_;
  Operator& op_;
  Printer& printer_;
  std::vector<EmployeeEntry> employees_;
  ReportBodies bodies_;
  ShowPrinterProperties properties_;
  std::vector<PrinterEntry> listed_;  // ComPrn's entries with their ports, by position
  std::vector<std::int16_t> selected_codes_;
  std::unique_ptr<FSentakuPrn> selection_;
  FocusEntry* focus_ = nullptr;
  QButtonGroup* op_prn_group_ = nullptr;
  QButtonGroup* op1_group_ = nullptr;
  QButtonGroup* op_keisan_group_ = nullptr;
  bool fax_mode_ = false;
};

// The print menu's dialog: takes the system default printer as DefaultPrinterName and
// DefaultPrinterPort of the session, then shows "印刷" modally.
void ShowPrintDialog(Session& session, Operator& op, Printer& printer, int month,
                     const std::vector<EmployeeEntry>& employees, const ReportBodies& bodies,
                     const ShowPrinterProperties& properties, QWidget* parent = nullptr);

}  // namespace rokuvane
