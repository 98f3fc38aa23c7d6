// The Qt printer without a print server: the printer list and its PDF entry, page measurements,
// font metrics and positions, and documents written through the PDF entry, read back with
// poppler's tools.

#include "qtprint/qt_printer.h"

#include <unistd.h>

#include <QApplication>
#include <QFontInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "qtprint/printer_test_support.h"
#include "store/file_error.h"
#include "store/output_file.h"
#include "support/file_bytes.h"
#include "support/full_device.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

constexpr double kMillimetresPerPoint = 25.4 / 72;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in a folder, sorted: what a document left behind.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `print` and returns the number of the FileError it threw; 0 when it threw none.
template <typename Print>
int ErrorNumberOf(Print print, std::string* description = nullptr) {
  try {
    print();
  } catch (const FileError& error) {
    if (description != nullptr) *description = error.description();
    return error.number();
  }
  return 0;
}

// The PDF entry's files as a test names them: each answer in turn, with the file the printer
// proposed each time. An answer it was not given fails the test.
class PdfFiles {
 public:
  PdfFiles& Answer(std::optional<std::filesystem::path> file) {
    answers_.push_back(std::move(file));
    return *this;
  }
  PdfFileChooser Chooser() {
    return [this](const std::filesystem::path& proposed) -> std::optional<std::filesystem::path> {
      proposed_.push_back(proposed);
      if (answers_.empty()) {
        QTest::qFail("the printer asked for a PDF file that the test did not expect", __FILE__,
                     __LINE__);
        return std::nullopt;
      }
      std::optional<std::filesystem::path> answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
  }
  const std::vector<std::filesystem::path>& proposed() const { return proposed_; }

 private:
  std::deque<std::optional<std::filesystem::path>> answers_;
  std::vector<std::filesystem::path> proposed_;
};

}  // namespace

class QtPrinterTest : public QObject {
  Q_OBJECT

 private slots:
  void listEndsWithThePdfEntry();
  void selectingAndFollowingTheDefault();
  void pdfEntryMeasurements();
  void fontsAreTheIpaFonts();
  void textMetricsAreFixedPitch_data();
  void textMetricsAreFixedPitch();
  void metricsFollowFontChanges();
  void positionsFollowTextLinesAndFeeds();
  void pdfEntryWritesThePages();
  void cancelledChooserIsError482();
  void nothingDrawnIsNoDocument();
  void unwritableFileIsItsOwnError();
  void keptFilesFoldersAndDevicesAreRefused();
  void fullDiskStopsWithItsMessage();
  void abortedDocumentKeepsTheEarlierFile();
  void propertiesChangeThatPrintersPaper();
};

void QtPrinterTest::listEndsWithThePdfEntry() {
  PdfFiles files;
  QtPrinter printer(files.Chooser());
  std::vector<PrinterEntry> printers = printer.Printers();
  QVERIFY(!printers.empty());
  QCOMPARE(printers.back().DeviceName, std::string(kPdfPrinterName));
  QCOMPARE(printers.back().Port, std::string(kPdfPrinterPort));
  // The queues come first, in the system's order, each once.
  QStringList system = QPrinterInfo::availablePrinterNames();
  QCOMPARE(printers.size(), std::size_t(system.size()) + 1);
  for (qsizetype i = 0; i < system.size(); ++i) {
    QCOMPARE(printers[std::size_t(i)].DeviceName, system[i].toStdString());
  }
}

void QtPrinterTest::selectingAndFollowingTheDefault() {
  PdfFiles files;
  QtPrinter printer(files.Chooser());
  QVERIFY(printer.SelectPrinter(kPdfPrinterName));
  QCOMPARE(printer.DeviceName(), std::string(kPdfPrinterName));
  QCOMPARE(printer.Port(), std::string(kPdfPrinterPort));
  // An unknown name keeps the current printer.
  QVERIFY(!printer.SelectPrinter("No such printer"));
  QVERIFY(!printer.SelectPrinter(""));
  QCOMPARE(printer.DeviceName(), std::string(kPdfPrinterName));

  printer.TrackDefault();
  std::string system_default = QPrinterInfo::defaultPrinterName().toStdString();
  std::string expected =
      system_default.empty() ? printer.Printers().front().DeviceName : system_default;
  QCOMPARE(printer.DeviceName(), expected);
}

void QtPrinterTest::pdfEntryMeasurements() {
  PdfFiles files;
  QtPrinter printer(files.Chooser());
  QVERIFY(printer.SelectPrinter(kPdfPrinterName));
  QCOMPARE(printer.Paper(), PaperSize::kA4);
  DeviceCaps caps = printer.Caps();
  QCOMPARE(caps.TwipsPerPixelX, 1.2);
  QCOMPARE(caps.TwipsPerPixelY, 1.2);
  QCOMPARE(caps.PhysicalOffsetX, 0);  // a file has no unprintable edge
  QCOMPARE(caps.PhysicalOffsetY, 0);
  QVERIFY(std::abs(caps.PhysicalWidth - 210 * 1200 / 25.4) <= 1);
  QVERIFY(std::abs(caps.PhysicalHeight - 297 * 1200 / 25.4) <= 1);
  PageMeasurements portrait = MeasurePage(caps);
  QCOMPARE(portrait.PageW, 210.0);
  QCOMPARE(portrait.PageH, 297.0);

  printer.SetOrientation(Orientation::kLandscape);
  QCOMPARE(printer.PageOrientation(), Orientation::kLandscape);
  PageMeasurements landscape = MeasurePage(printer.Caps());
  QCOMPARE(landscape.PageW, 297.0);
  QCOMPARE(landscape.PageH, 210.0);
}

void QtPrinterTest::fontsAreTheIpaFonts() {
  // Without fonts-ipafont-* the system would draw another face under the same name.
  QCOMPARE(QFontInfo(QFont(QtPrinter::FontFamily(kMinchoFont))).family(), QString("IPAMincho"));
  QCOMPARE(QFontInfo(QFont(QtPrinter::FontFamily(kGothicFont))).family(), QString("IPAGothic"));
  QCOMPARE(QtPrinter::FontFamily("DejaVu Sans"), QString("DejaVu Sans"));
}

void QtPrinterTest::textMetricsAreFixedPitch_data() {
  QTest::addColumn<QString>("font");
  QTest::addColumn<int>("scale");
  QTest::addColumn<double>("em");  // one em of a 10-point font in that scale
  QTest::newRow("mincho mm") << QString::fromStdString(std::string(kMinchoFont))
                             << int(ScaleMode::kMillimetres) << 10 * kMillimetresPerPoint;
  QTest::newRow("gothic mm") << QString::fromStdString(std::string(kGothicFont))
                             << int(ScaleMode::kMillimetres) << 10 * kMillimetresPerPoint;
  QTest::newRow("gothic twips") << QString::fromStdString(std::string(kGothicFont))
                                << int(ScaleMode::kTwips) << 200.0;
}

void QtPrinterTest::textMetricsAreFixedPitch() {
  QFETCH(QString, font);
  QFETCH(int, scale);
  QFETCH(double, em);
  PdfFiles files;
  QtPrinter printer(files.Chooser());
  printer.SetFontName(font.toStdString());
  printer.SetFontSize(10);
  printer.SetScale(ScaleMode(scale));
  const double tolerance = em / 100;
  QVERIFY(std::abs(printer.TextWidth("給") - em) < tolerance);
  QVERIFY(std::abs(printer.TextWidth("給与計算表") - 5 * em) < 5 * tolerance);
  // Half-width letters, digits, blanks and kana are half an em each.
  QVERIFY(std::abs(printer.TextWidth(" 12 ") - 2 * em) < 2 * tolerance);
  QVERIFY(std::abs(printer.TextWidth("ｺｰﾄﾞ") - 2 * em) < 2 * tolerance);
  QCOMPARE(printer.TextWidth(""), 0.0);
  // A text line is about an em high and the same for any text.
  double height = printer.TextHeight(" ");
  QVERIFY2(height >= em && height < 1.2 * em, QByteArray::number(height / em));
  QCOMPARE(printer.TextHeight("給与"), height);
  // Twice the size, twice the width.
  printer.SetFontSize(20);
  QVERIFY(std::abs(printer.TextWidth("給") - 2 * em) < 2 * tolerance);
}

// The printer keeps each font and the texts it measured: switching back and forth among fonts,
// sizes and scales must measure as a printer that never used any other.
void QtPrinterTest::metricsFollowFontChanges() {
  struct Setting {
    std::string font;
    double size;
    ScaleMode scale;
  };
  const std::string gothic(kGothicFont);
  const std::string mincho(kMinchoFont);
  const std::string proportional = "IPAPGothic";
  const std::vector<Setting> settings = {
      {gothic, 10, ScaleMode::kMillimetres},
      {mincho, 10, ScaleMode::kMillimetres},
      {proportional, 10, ScaleMode::kMillimetres},
      {gothic, 9, ScaleMode::kMillimetres},
      {gothic, 10, ScaleMode::kTwips},
      {gothic, 10, ScaleMode::kMillimetres},
      {proportional, 10, ScaleMode::kMillimetres},
      {gothic, 9, ScaleMode::kTwips},
  };
  const std::vector<std::string> texts = {"il1", "給与 12 ", "ｺｰﾄﾞ", ""};
  PdfFiles files;  // nothing is printed
  QtPrinter used(files.Chooser());
  for (const Setting& setting : settings) {
    QtPrinter fresh(files.Chooser());
    for (Printer* printer : {static_cast<Printer*>(&used), static_cast<Printer*>(&fresh)}) {
      printer->SetFontName(setting.font);
      printer->SetFontSize(setting.size);
      printer->SetScale(setting.scale);
    }
    for (const std::string& text : texts) {
      QCOMPARE(used.TextWidth(text), fresh.TextWidth(text));
    }
    QCOMPARE(used.TextHeight(" "), fresh.TextHeight(" "));
  }
  // The proportional face measures narrow letters otherwise, so a mix-up of names would show.
  used.SetFontName(proportional);
  const double narrow = used.TextWidth("il1");
  used.SetFontName(gothic);
  QVERIFY(narrow < used.TextWidth("il1"));
}

void QtPrinterTest::positionsFollowTextLinesAndFeeds() {
  TempDir dir;
  PdfFiles files;
  files.Answer(dir / "positions.pdf");
  QtPrinter printer(files.Chooser());
  QVERIFY(printer.SelectPrinter(kPdfPrinterName));
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontName(kGothicFont);
  printer.SetFontSize(10);
  printer.SetCurrentX(30);
  printer.SetCurrentY(40);
  printer.PrintText("支給");
  QVERIFY(std::abs(printer.CurrentX() - (30 + printer.TextWidth("支給"))) < 1e-9);
  QCOMPARE(printer.CurrentY(), 40.0);
  PrintNumber(printer, -5);
  QVERIFY(std::abs(printer.CurrentX() - (30 + printer.TextWidth("支給-5 "))) < 1e-9);
  printer.LineFeed();
  QCOMPARE(printer.CurrentX(), 0.0);
  QVERIFY(std::abs(printer.CurrentY() - (40 + printer.TextHeight(" "))) < 1e-9);
  printer.Line(10, 20, 110, 25);
  QCOMPARE(printer.CurrentX(), 110.0);
  QCOMPARE(printer.CurrentY(), 25.0);
  printer.NewPage();
  QCOMPARE(printer.CurrentX(), 0.0);
  QCOMPARE(printer.CurrentY(), 0.0);
  printer.AbortDoc();
  QVERIFY(std::filesystem::is_empty(dir.path()));
}

void QtPrinterTest::pdfEntryWritesThePages() {
  TempDir dir;
  PdfFiles files;
  // Typed without an extension: the file gets ".pdf".
  files.Answer(dir / "給与計算表_5月");
  QtPrinter printer(files.Chooser());
  QVERIFY(printer.SelectPrinter(kPdfPrinterName));
  printer.SetDefaultPdfPath(dir / "company" / "給与計算表_2026年05月.pdf");
  testing::DrawSamplePage(printer);
  printer.NewPage();
  printer.SetOrientation(Orientation::kLandscape);
  printer.SetFontName(kMinchoFont);
  printer.SetCurrentX(20);
  printer.SetCurrentY(20);
  printer.PrintText("賃金台帳　横向き");
  printer.Line(10, 190, 287, 190);
  printer.SetOrientation(Orientation::kPortrait);
  printer.NewPage();  // the report's last new page is no sheet
  printer.EndDoc();

  // Asked once, offered the file the printer proposed.
  QCOMPARE(files.proposed(),
           std::vector<std::filesystem::path>{dir / "company" / "給与計算表_2026年05月.pdf"});
  const std::filesystem::path pdf = dir / "給与計算表_5月.pdf";
  QCOMPARE(printer.ChosenPdfPath(), pdf);
  QVERIFY(std::filesystem::exists(pdf));
  QCOMPARE(FilesIn(dir.path()), std::vector<std::string>{"給与計算表_5月.pdf"});
  QCOMPARE(testing::PdfPageCount(pdf), 2);
  // A4 in whole points, upright and then on its side.
  QVERIFY2(testing::PdfPageSize(pdf, 1).rfind("595 x 842", 0) == 0,
           testing::PdfPageSize(pdf, 1).c_str());
  QVERIFY2(testing::PdfPageSize(pdf, 2).rfind("842 x 595", 0) == 0,
           testing::PdfPageSize(pdf, 2).c_str());

  std::string text = testing::PdfText(pdf);
  // pdftotext lays an ideographic space out as blanks: the checks go around them.
  for (const char* expected :
       {"給与計算表", "ゴシック", "明朝体の本文：支給額合計 123456 円",
        "ｺｰﾄﾞ 0012 半角ｶﾅと１２３全角", "切り取り線の下：二枚目の写し", "賃金台帳", "横向き"}) {
    QVERIFY2(text.find(expected) != std::string::npos,
             (std::string(expected) + "\n" + text).c_str());
  }
  std::string fonts = testing::PdfFonts(pdf);
  for (const char* family : {"IPAGothic", "IPAMincho"}) {
    std::string::size_type at = fonts.find(family);
    QVERIFY2(at != std::string::npos, fonts.c_str());
    std::string line = fonts.substr(at, fonts.find('\n', at) - at);
    QVERIFY2(line.find(" yes ") != std::string::npos, line.c_str());  // embedded
  }

  // The printer starts the next document afresh: a new file is asked for, proposed under the
  // document's name in the same folder.
  files.Answer(dir / "second.pdf");
  printer.SetDocumentName("給与_2026年06月");
  printer.PrintText("二回目");
  printer.EndDoc();
  QCOMPARE(files.proposed().size(), std::size_t{2});
  QCOMPARE(files.proposed()[1], dir / "company" / "給与_2026年06月.pdf");
  QCOMPARE(testing::PdfPageCount(dir / "second.pdf"), 1);
  QCOMPARE(testing::PdfPageCount(pdf), 2);
}

// No file chosen (nothing, or an empty name): the print is cancelled.
void QtPrinterTest::cancelledChooserIsError482() {
  TempDir dir;
  PdfFiles files;
  files.Answer(std::nullopt).Answer(std::filesystem::path());
  QtPrinter printer(files.Chooser());
  QVERIFY(printer.SelectPrinter(kPdfPrinterName));
  printer.SetDefaultPdfPath(dir / "list.pdf");
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string description;
    QCOMPARE(ErrorNumberOf([&] { printer.PrintText("一覧"); }, &description), kPrinterCancelled);
    QCOMPARE(description, std::string(kPrinterCancelledText));
  }
  QCOMPARE(files.proposed().size(), std::size_t{2});
  QVERIFY(printer.ChosenPdfPath().empty());
  QVERIFY(std::filesystem::is_empty(dir.path()));
  // Nothing was begun: the next print asks again.
  files.Answer(dir / "list.pdf");
  printer.Line(0, 0, 10, 10);
  printer.EndDoc();
  QCOMPARE(testing::PdfPageCount(dir / "list.pdf"), 1);
}

void QtPrinterTest::nothingDrawnIsNoDocument() {
  PdfFiles files;  // any question would fail the test
  QtPrinter printer(files.Chooser());
  QVERIFY(printer.SelectPrinter(kPdfPrinterName));
  printer.PrintText("");
  printer.NewPage();
  printer.NewPage();
  printer.EndDoc();
  QVERIFY(files.proposed().empty());
}

void QtPrinterTest::unwritableFileIsItsOwnError() {
  TempDir dir;
  PdfFiles files;
  files.Answer(dir / "missing" / "x.pdf");
  QtPrinter printer(files.Chooser());
  QVERIFY(printer.SelectPrinter(kPdfPrinterName));
  std::string description;
  int number = ErrorNumberOf([&] { printer.PrintText("給与"); }, &description);
  QCOMPARE(number, int(kErrPathNotFound));
  QCOMPARE(description, std::string(kMissingFolderRefusal));
  QVERIFY(!std::filesystem::exists(dir / "missing"));
}

// The PDF entry never replaces a file the program keeps, nor writes onto a folder or a device:
// each is refused before anything is drawn, and the file stays as it was.
void QtPrinterTest::keptFilesFoldersAndDevicesAreRefused() {
  TempDir dir;
  const std::filesystem::path company = dir / "company";
  std::filesystem::create_directories(company / "2010");
  const std::filesystem::path cards = company / "2010" / "CaData.rkv";
  WriteFileBytes(cards, "cards");
  WriteFileBytes(company / "Koyo.dat", "rates");
  std::filesystem::create_symlink(cards, dir / "link.pdf");
  struct Case {
    std::filesystem::path chosen;
    std::string description;
  };
  const Case cases[] = {
      {cards, kKeptFileRefusal},
      {company / "Koyo.dat", kKeptFileRefusal},
      {company / "2010" / "CaData.096", kKeptFileRefusal},
      {dir / "link.pdf", kKeptFileRefusal},
      {company, kFolderRefusal},
      {testing::MakeFullDevice(dir / "full"), kNotAFileRefusal},
  };
  for (const Case& c : cases) {
    PdfFiles files;
    files.Answer(c.chosen);
    QtPrinter printer(files.Chooser());
    QVERIFY(printer.SelectPrinter(kPdfPrinterName));
    printer.SetKeptFolders({{}, company});
    std::string description;
    QCOMPARE(ErrorNumberOf([&] { printer.PrintText("一覧"); }, &description),
             int(kErrPathFileAccess));
    QCOMPARE(description, c.description);
    printer.AbortDoc();
  }
  QCOMPARE(ReadAll(cards), std::string("cards"));
  QCOMPARE(ReadAll(company / "Koyo.dat"), std::string("rates"));
  QCOMPARE(FilesIn(company / "2010"), std::vector<std::string>{"CaData.rkv"});
  QVERIFY(std::filesystem::is_symlink(dir / "link.pdf"));
}

// A disk that fills while the document is written: the print stops with the disk's message and
// the file's name, the earlier file stays, and no temporary file is left.
void QtPrinterTest::fullDiskStopsWithItsMessage() {
  // The disk fills before the document begins, in its first page, and in its last (the whole
  // document is some 16 KB).
  for (std::size_t writable : {std::size_t(0), std::size_t(1000), std::size_t(9000)}) {
    TempDir dir;
    const std::filesystem::path pdf = dir / "ledger.pdf";
    WriteFileBytes(pdf, "earlier");
    PdfFiles files;
    files.Answer(pdf);
    QtPrinter printer(files.Chooser());
    QVERIFY(printer.SelectPrinter(kPdfPrinterName));
    printer.SetOutputCalls({[&writable](int fd, const void* data, std::size_t size) -> ssize_t {
                              if (writable == 0) {
                                errno = ENOSPC;
                                return -1;
                              }
                              const std::size_t now = std::min(size, writable);
                              writable -= now;
                              return ::write(fd, data, now);
                            },
                            {},
                            {}});
    std::string message;
    try {
      for (int page = 1; page <= 3; ++page) {
        testing::DrawSamplePage(printer);
        printer.NewPage();
      }
      printer.EndDoc();
    } catch (const OutputFileError& error) {
      message = FileErrorText(error);
      printer.AbortDoc();
    }
    QCOMPARE(message, std::string(kDiskFullText) + ": " + pdf.string());
    QCOMPARE(ReadAll(pdf), std::string("earlier"));
    QCOMPARE(FilesIn(dir.path()), std::vector<std::string>{"ledger.pdf"});
  }
}

void QtPrinterTest::abortedDocumentKeepsTheEarlierFile() {
  TempDir dir;
  const std::filesystem::path pdf = dir / "ledger.pdf";
  std::ofstream(pdf) << "earlier";
  PdfFiles files;
  files.Answer(pdf);
  {
    QtPrinter printer(files.Chooser());
    QVERIFY(printer.SelectPrinter(kPdfPrinterName));
    printer.PrintText("途中で失敗");
    printer.NewPage();
    printer.PrintText("二ページ目");
    // The run fails here; the printer goes away without EndDoc.
  }
  QCOMPARE(ReadAll(pdf), std::string("earlier"));
  QCOMPARE(FilesIn(dir.path()), std::vector<std::string>{"ledger.pdf"});
}

void QtPrinterTest::propertiesChangeThatPrintersPaper() {
  PdfFiles files;
  QtPrinter printer(files.Chooser());
  QVERIFY(printer.SelectPrinter(kPdfPrinterName));
  QCOMPARE(printer.PageSetupOf("No such printer"), nullptr);
  QPrinter* setup = printer.PageSetupOf(kPdfPrinterName);
  QVERIFY(setup != nullptr);
  // The same page setup each time it is asked for.
  QCOMPARE(printer.PageSetupOf(kPdfPrinterName), setup);
  // US Letter, as a person might pick in the dialog: that holds for that printer, until A4 is
  // set again.
  setup->setPageSize(QPageSize(QPageSize::Letter));
  QCOMPARE(printer.Paper(), PaperSize::kOther);
  QCOMPARE(MeasurePage(printer.Caps()).PageW, 216.0);
  printer.SetPaper(PaperSize::kA4);
  QCOMPARE(printer.Paper(), PaperSize::kA4);
  QCOMPARE(MeasurePage(printer.Caps()).PageW, 210.0);
}

}  // namespace rokuvane

QTEST_MAIN(rokuvane::QtPrinterTest)
#include "qt_printer_test.moc"
