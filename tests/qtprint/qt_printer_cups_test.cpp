// The Qt printer on a real CUPS server: a document printed to a cups-pdf queue comes out as the
// PDF that cups-pdf writes, and a job CUPS refuses is error 482. scripts/test.sh starts the
// server and adds the queue; without a cups-pdf queue these tests are skipped.

#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>

#include "print/pay_sheet.h"
#include "qtprint/cups_printers.h"
#include "qtprint/printer_test_support.h"
#include "qtprint/qt_printer.h"
#include "store/file_error.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

// The first queue whose device is cups-pdf; empty when there is none.
std::string CupsPdfQueue() {
  for (const auto& [name, port] : CupsPorts()) {
    if (port.rfind("cups-pdf:", 0) == 0) return name;
  }
  return std::string();
}

std::string HomeFolder() {
  const passwd* user = getpwuid(getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/root";
}

// Where cups-pdf writes: its "Out" folder for a known user and "AnonDirName" for the others,
// as /etc/cups/cups-pdf.conf says, with cups-pdf's defaults.
std::vector<std::filesystem::path> CupsPdfFolders() {
  std::string out = "/var/spool/cups-pdf/${USER}";
  std::string anonymous = "/var/spool/cups-pdf/ANONYMOUS";
  std::ifstream conf("/etc/cups/cups-pdf.conf");
  std::string line;
  const std::regex setting(R"(^\s*(Out|AnonDirName)\s+(\S+))");
  while (std::getline(conf, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, setting)) continue;
    (match[1] == "Out" ? out : anonymous) = match[2];
  }
  const passwd* user = getpwuid(getuid());
  std::string name = user != nullptr ? user->pw_name : "root";
  out = std::regex_replace(out, std::regex(R"(\$\{HOME\})"), HomeFolder());
  out = std::regex_replace(out, std::regex(R"(\$\{USER\})"), name);
  return {out, anonymous};
}

// The PDF whose name holds `title`, waited for while CUPS works; empty when none came.
std::filesystem::path WaitForCupsPdf(const std::string& title) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::filesystem::path& folder : CupsPdfFolders()) {
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::string name = entry.path().filename().string();
        if (name.find(title) != std::string::npos && name.ends_with(".pdf") &&
            testing::PdfPageCount(entry.path()) > 0) {
          return entry.path();
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return {};
}

// The PDF entry's chooser of a test that prints on queues only: it notes that it was asked.
PdfFileChooser NoPdfFile(bool* asked = nullptr) {
  return [asked](const std::filesystem::path&) -> std::optional<std::filesystem::path> {
    if (asked != nullptr) *asked = true;
    return std::nullopt;
  };
}

std::string UniqueTitle(const char* what) {
  return std::string("rokuvane-") + what + "-" + std::to_string(getpid()) + "-" +
         std::to_string(QDateTime::currentMSecsSinceEpoch());
}

}  // namespace

class QtPrinterCupsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void queueIsListedWithItsDeviceUri();
  void printedPagesComeOutOfCupsPdf();
  void aPaySheetComesOutOfCupsPdf();
  void rejectingQueueIsError482();
  void missingQueueIsError482();

 private:
  std::string queue_;
};

void QtPrinterCupsTest::initTestCase() {
  queue_ = CupsPdfQueue();
  if (queue_.empty()) {
    QSKIP("no CUPS queue on the cups-pdf device (scripts/test.sh starts cupsd and adds one)");
  }
}

void QtPrinterCupsTest::queueIsListedWithItsDeviceUri() {
  QtPrinter printer(NoPdfFile());
  QVERIFY(printer.SelectPrinter(queue_));
  QCOMPARE(printer.DeviceName(), queue_);
  QVERIFY2(printer.Port().rfind("cups-pdf:", 0) == 0, printer.Port().c_str());
  QCOMPARE(printer.Printers().back().DeviceName, std::string(kPdfPrinterName));
  // A queue has an unprintable edge or none; either way the page is A4 when A4 is set.
  printer.SetPaper(PaperSize::kA4);
  QCOMPARE(printer.Paper(), PaperSize::kA4);
  PageMeasurements page = MeasurePage(printer.Caps());
  QCOMPARE(page.PageW, 210.0);
  QCOMPARE(page.PageH, 297.0);
  QVERIFY(page.OffX >= 0 && page.OffX < 20);
}

void QtPrinterCupsTest::printedPagesComeOutOfCupsPdf() {
  // A queue never asks for a file.
  bool asked = false;
  QtPrinter printer(NoPdfFile(&asked));
  QVERIFY(printer.SelectPrinter(queue_));
  printer.SetPaper(PaperSize::kA4);
  const std::string title = UniqueTitle("cups");
  printer.SetDefaultPdfPath(std::filesystem::path("/nowhere") / (title + ".pdf"));
  testing::DrawSamplePage(printer);
  printer.NewPage();
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetCurrentX(20);
  printer.SetCurrentY(20);
  printer.PrintText("二ページ目");
  printer.NewPage();
  printer.EndDoc();
  QVERIFY(!asked);

  std::filesystem::path pdf = WaitForCupsPdf(title);
  QVERIFY2(!pdf.empty(), ("no PDF named after " + title + " from cups-pdf").c_str());
  QCOMPARE(testing::PdfPageCount(pdf), 2);
  std::error_code ignored;
  std::filesystem::remove(pdf, ignored);
}

// A pay sheet as the monthly print run prints it, through the queue.
void QtPrinterCupsTest::aPaySheetComesOutOfCupsPdf() {
  bool asked = false;
  QtPrinter printer(NoPdfFile(&asked));
  QVERIFY(printer.SelectPrinter(queue_));
  printer.SetPaper(PaperSize::kA4);
  const std::string title = UniqueTitle("sheet");
  printer.SetDocumentName(title);
  CardRecord card;
  card.Code = 1;
  card.Tuki = 4;
  card.Nama = "山田　太郎";
  card.Sime = 31;
  card.Dan = 16;
  card.KihonG = 230000;
  card.Dakoku[0][1][1] = "09:00";
  card.Dakoku[0][1][4] = "18:00";
  printer.SetDrawWidth(3);
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontName(kGothicFont);
  const PaySheetRun run{MeasurePage(printer.Caps()), 30, 2026, "ロクバネ商店", {2026, 6, 25}};
  PrintPaySheet(printer, run, card);
  printer.EndDoc();
  QVERIFY(!asked);

  std::filesystem::path pdf = WaitForCupsPdf(title);
  QVERIFY2(!pdf.empty(), ("no PDF named after " + title + " from cups-pdf").c_str());
  QCOMPARE(testing::PdfPageCount(pdf), 1);
  std::error_code ignored;
  std::filesystem::remove(pdf, ignored);
}

void QtPrinterCupsTest::rejectingQueueIsError482() {
  testing::CommandResult reject = testing::RunTool("cupsreject", {QString::fromStdString(queue_)});
  if (reject.exit_code != 0) QSKIP("cupsreject is not allowed here");
  struct Accept {
    std::string queue;
    ~Accept() { testing::RunTool("cupsaccept", {QString::fromStdString(queue)}); }
  } accept_again{queue_};

  QtPrinter printer(NoPdfFile());
  QVERIFY(printer.SelectPrinter(queue_));
  printer.SetDefaultPdfPath(UniqueTitle("rejected") + ".pdf");
  printer.PrintText("拒否される印刷");
  int number = 0;
  try {
    printer.EndDoc();
  } catch (const FileError& error) {
    number = error.number();
    QCOMPARE(error.source(), queue_);
  }
  QCOMPARE(number, kPrinterCancelled);
}

void QtPrinterCupsTest::missingQueueIsError482() {
  testing::TempDir dir;
  const std::filesystem::path pdf = dir / "page.pdf";
  {
    QtPrinter printer([&pdf](const std::filesystem::path&) { return std::optional(pdf); });
    QVERIFY(printer.SelectPrinter(kPdfPrinterName));
    printer.PrintText("頁");
    printer.EndDoc();
  }
  int number = 0;
  try {
    SubmitToCups("Rokuvane-no-such-queue", pdf.string(), "missing", {});
  } catch (const FileError& error) {
    number = error.number();
    QVERIFY(!error.description().empty());
  }
  QCOMPARE(number, kPrinterCancelled);
}

}  // namespace rokuvane

QTEST_MAIN(rokuvane::QtPrinterCupsTest)
#include "qt_printer_cups_test.moc"
