#pragma once
// What the windows ask of printing: the print system's default printer, the program's printer
// for a window that prints, the print dialog of a month and Qt's page setup of a printer. The
// program's own are in the print module (program_module.h), which brings Qt Print Support and
// CUPS with it and is loaded when printing is first asked for.

#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace rokuvane {

struct EmployeeEntry;  // print/print_selection.h
class Operator;
class Printer;
class Session;

class PrintWindows {
 public:
  virtual ~PrintWindows() = default;

  // The print system's default printer; "" when it names none.
  virtual std::string DefaultPrinterName() = 0;
  // Runs `use` with the program's printer (QtPrinter): its PDF entry proposes `pdf_name` in the
  // folder ProposedSavePath gives and never replaces a kept file (KeptFoldersOf); the folder a
  // PDF file went into is remembered (RememberSaveFolder).
  virtual void WithPrinter(Session& session, const std::string& pdf_name,
                           const std::function<void(Printer&)>& use) = 0;
  // The print dialog (FPrn) over the open year's reports on the program's printer, for `month`
  // and the employees of the main window's name box.
  virtual void ShowPrintDialog(Session& session, int month,
                               const std::vector<EmployeeEntry>& employees, QWidget* owner) = 0;
  // Qt's page setup for `printer`, which the program's printer made, titled `device_name` and
  // shown through `op` (Operator::ShowPrinterProperties).
  virtual void ShowPageSetup(Operator& op, QWidget* owner, const std::string& device_name,
                             QPrinter& printer) = 0;
};

// The print module's, loaded on the first call. Throws FileError when it cannot be loaded.
PrintWindows& ProgramPrintWindows();

}  // namespace rokuvane
