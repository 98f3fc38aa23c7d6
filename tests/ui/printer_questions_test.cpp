// What the windows ask the operator for the Qt printer: the PDF entry's file in the save dialog,
// and a printer's page setup, whose answer holds for that printer's later documents.

#include "ui/print/printer_questions.h"

#include <QPageSize>
#include <QPrinter>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"

namespace rokuvane {
namespace {

// An operator whose page setup picks US Letter, as a person might in the dialog.
class LetterChoosingOperator : public TestOperator {
 public:
  void ShowPrinterProperties(QWidget* owner, const std::string& device_name,
                             QPrinter& printer) override {
    TestOperator::ShowPrinterProperties(owner, device_name, printer);
    owners.push_back(owner);
    printer.setPageSize(QPageSize(QPageSize::Letter));
  }
  std::vector<QWidget*> owners;
};

}  // namespace

class PrinterQuestionsTest : public QObject {
  Q_OBJECT

 private slots:
  // The file the operator names, with ".pdf" added, from the dialog that proposes the
  // printer's file; cancelled, the print is error 482 and nothing is written.
  void pdfFileIsTheOperatorsAnswer() {
    testing::TempDir dir;
    TestOperator op;
    op.ExpectSaveFile("PDFファイルの保存", (dir / "給与_5月").string());
    QtPrinter printer(AskPdfFile(op));
    QVERIFY(printer.SelectPrinter(kPdfPrinterName));
    printer.SetDefaultPdfPath(dir / "proposed" / "Rokuvane.pdf");
    printer.SetDocumentName("給与_2026年05月");
    printer.PrintText("給与");
    printer.EndDoc();
    QCOMPARE(op.save_file_requests().size(), std::size_t{1});
    QCOMPARE(op.save_file_requests()[0].default_path,
             (dir / "proposed" / "給与_2026年05月.pdf").string());
    QCOMPARE(op.save_file_requests()[0].filter, std::string("PDFファイル (*.pdf)"));
    QCOMPARE(printer.ChosenPdfPath(), dir / "給与_5月.pdf");
    QVERIFY(std::filesystem::is_regular_file(dir / "給与_5月.pdf"));

    op.ExpectSaveFile("PDFファイルの保存", std::nullopt);
    int number = 0;
    try {
      printer.PrintText("一覧");
    } catch (const FileError& error) {
      number = error.number();
    }
    QCOMPARE(number, kPrinterCancelled);
    printer.AbortDoc();
  }

  void propertiesAreThoseOfTheListedPrinter() {
    LetterChoosingOperator op;
    PdfFileChooser no_file = [](const std::filesystem::path&) { return std::nullopt; };
    QtPrinter printer(no_file);
    QVERIFY(printer.SelectPrinter(kPdfPrinterName));
    const ShowPrinterProperties properties = PrinterPropertiesDialog(op, printer);
    QWidget owner;
    properties(&owner, "No such printer");
    QVERIFY(op.printer_properties().empty());
    properties(&owner, std::string(kPdfPrinterName));
    QCOMPARE(op.printer_properties(), std::vector<std::string>{std::string(kPdfPrinterName)});
    QCOMPARE(op.owners, std::vector<QWidget*>{&owner});
    // What was accepted holds for that printer: Letter is not A4.
    QCOMPARE(printer.Paper(), PaperSize::kOther);
    QCOMPARE(MeasurePage(printer.Caps()).PageW, 216.0);
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::PrinterQuestionsTest)
#include "printer_questions_test.moc"
