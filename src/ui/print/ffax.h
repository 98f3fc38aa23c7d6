#pragma once
// The FAX setting: which listed printer driver "FAX送信" prints to, kept under "PrintForm"/"Fax".

#include <QDialog>
#include <filesystem>
#include <vector>

#include "print/printer.h"
#include "ui/print/printer_properties.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace rokuvane {

class Operator;

inline constexpr char kChooseFaxDriverMessage[] =
    "FAXソフトで使うプリンタドライバーを選択してください。";

class FFax : public QDialog {
  Q_OBJECT

 public:
  FFax(Operator& op, Printer& printer, std::filesystem::path settings_path,
       ShowPrinterProperties properties, QWidget* parent = nullptr);

  QComboBox* ComPrn = nullptr;
  QLabel* Label4_0 = nullptr;  // "Label4(0)": the port of the chosen driver
  QPushButton* PrinDlg = nullptr;
  QPushButton* CoOK = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  void OnChosen(int index);
  void OnProperties();
  void OnOk();

  Operator& op_;
  Printer& printer_;
  std::filesystem::path settings_path_;
  ShowPrinterProperties properties_;
  std::vector<PrinterEntry> listed_;
};

}  // namespace rokuvane
