// The print module: the program's printer and print windows behind PrintWindows, for the main
// program to load when printing is first asked for (ui/toolkit/program_module.h).

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QString>

#include "print/print_selection.h"
#include "print/report_bodies.h"
#include "qtprint/qt_printer.h"
#include "store/employee_file.h"
#include "ui/print/fprn.h"
#include "ui/print/printer_questions.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/print_windows.h"
#include "ui/toolkit/save_folder_proposal.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

class QtPrintWindows : public PrintWindows {
 public:
  std::string DefaultPrinterName() override {
    return QPrinterInfo::defaultPrinter().printerName().toStdString();
  }

  void WithPrinter(Session& session, const std::string& pdf_name,
                   const std::function<void(Printer&)>& use) override {
    QtPrinter printer(AskPdfFile(*session.op));
    printer.SetDefaultPdfPath(ProposedSavePath(session, pdf_name));
    printer.SetKeptFolders(KeptFoldersOf(session));
    use(printer);
    RememberSaveFolder(session, printer.ChosenPdfPath());
  }

  void ShowPrintDialog(Session& session, int month, const std::vector<EmployeeEntry>& employees,
                       QWidget* owner) override {
    QtPrinter printer(AskPdfFile(*session.op));
    printer.SetDefaultPdfPath(ProposedSavePath(session, "Rokuvane.pdf"));
    printer.SetKeptFolders(KeptFoldersOf(session));
    ReportSources sources;
    sources.files = &session.year.card_files();
    sources.company = session.year.company();
    sources.DataYear = session.year.DataYearText();
    sources.edited_card_sime = session.year.card().Sime;
    sources.employee_file = EmployeeFilePath(session.year.CompanyPath());
    const ReportBodies bodies = StandardReportBodies(printer, sources);
    rokuvane::ShowPrintDialog(session, *session.op, printer, month, employees, bodies,
                              PrinterPropertiesDialog(*session.op, printer), owner);
    RememberSaveFolder(session, printer.ChosenPdfPath());
  }

  void ShowPageSetup(Operator& op, QWidget* owner, const std::string& device_name,
                     QPrinter& printer) override {
    QPageSetupDialog dialog(&printer, owner != nullptr ? owner : QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromStdString(device_name));
    op.ShowModal(dialog);
  }
};

}  // namespace
}  // namespace rokuvane

// kPrintModuleEntry.
extern "C" __attribute__((visibility("default"))) void* rokuvane_print_windows_v1() {
  static rokuvane::QtPrintWindows windows;
  return &windows;
}
