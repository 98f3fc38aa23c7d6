// 500 pay calculation sheets into a PDF file through the program's Qt printer on its PDF entry,
// beside painting the same text items and lines with QPainter alone. Both write a whole
// document of 500 pages per iteration; the sheets are those of a monthly print run of 500
// computed cards (see pay_sheet_cards.h).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "painter_replay.h"
#include "pay_sheet_cards.h"
#include "payroll/card_month.h"
#include "print/pay_sheet.h"
#include "print/printer.h"
#include "print/recording_printer.h"
#include "reports/qt_printer.h"
#include "sample/stamped_cards.h"
#include "support/temp_dir.h"
#include "ui/toolkit/operator.h"

namespace rokuvane::bench {
namespace {

constexpr int kSheets = 500;

// The printer asks one thing of the operator: the PDF file's name. Anything else means the
// run is not what it should measure.
class PdfFileOperator : public Operator {
 public:
  explicit PdfFileOperator(std::filesystem::path file) : file_(std::move(file)) {}

  MessageAnswer ShowMessage(const Message& message) override { Fail("message: " + message.text); }
  std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override {
    Fail("input box: " + prompt);
  }
  int ShowModal(QDialog&) override { Fail("modal window"); }
  void Beep() override {}
  void SetWaitCursor(bool) override {}
  void SetClipboardText(const std::string&) override {}
  void OpenWebAddress(const std::string&) override {}
  void OpenHelp(const std::string&) override {}
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&,
                                            const std::string&) override {
    return file_.string();
  }
  void ShowPrinterProperties(QWidget*, const std::string& device_name, QPrinter&) override {
    Fail("printer properties: " + device_name);
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    std::fprintf(stderr, "print_bench: unexpected %s\n", what.c_str());
    std::_Exit(2);
  }

  std::filesystem::path file_;
};

// The printer set up as the monthly print run sets it before the first sheet.
void SetUpAsMonthlyRun(Printer& printer) {
  printer.SetDrawWidth(3);
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontName(kGothicFont);
}

PaySheetRun SheetRunFor(const Printer& printer, const CompanyRecord& company) {
  const int year = sample::kStampedYear;
  return PaySheetRun{MeasurePage(printer.Caps()), SheetMonthDays(company.Sime, kSheetMonth, year),
                     year, company.Sya.text, PayDate(year, kSheetMonth, company)};
}

void PrintSheets(Printer& printer, const PaySheetRun& run, const std::vector<CardRecord>& cards) {
  SetUpAsMonthlyRun(printer);
  for (const CardRecord& card : cards) PrintPaySheet(printer, run, card);
  printer.EndDoc();
}

// The pages a PDF file says it has: the "/Count" of its page tree, which Qt writes last.
int PdfPageCount(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t pages = bytes.rfind("/Type /Pages");
  if (pages == std::string::npos) return 0;
  const std::size_t count = bytes.find("/Count ", pages);
  return count == std::string::npos ? 0 : std::atoi(bytes.c_str() + count + 7);
}

// A printer on the PDF entry, made as the print dialog makes one each time it prints: nothing
// it measured for an earlier document is known to it.
std::unique_ptr<QtPrinter> PdfEntryPrinter(Operator& op) {
  auto printer = std::make_unique<QtPrinter>(op);
  if (!printer->SelectPrinter(kPdfPrinterName)) {
    std::fputs("print_bench: no PDF entry in the printer list\n", stderr);
    std::_Exit(2);
  }
  SetUpAsMonthlyRun(*printer);
  return printer;
}

// Made on first use; the files live in its temporary directory until main lets it go, before
// the application ends (Qt's printers must not outlive it).
struct SheetFixture {
  testing::TempDir root;
  SheetCards sheets = ComputedSheetCards(kSheets, root.path(), ROKUVANE_BINARY_DIR);
  std::filesystem::path qt_printer_pdf = root / "qt_printer.pdf";
  std::filesystem::path painter_pdf = root / "painter.pdf";
  PdfFileOperator op{qt_printer_pdf};
  DeviceCaps caps;
  std::vector<RecordedPage> recorded;

  SheetFixture() {
    // The same sheets for the same page, kept as items to paint.
    const std::unique_ptr<QtPrinter> printer = PdfEntryPrinter(op);
    caps = printer->Caps();
    RecordingPrinter recorder;
    PrintSheets(recorder, SheetRunFor(*printer, sheets.company), sheets.cards);
    recorded = recorder.Pages();
  }
};

std::unique_ptr<SheetFixture>& FixtureHolder() {
  static std::unique_ptr<SheetFixture> fixture;
  return fixture;
}

SheetFixture& Fixture() {
  std::unique_ptr<SheetFixture>& fixture = FixtureHolder();
  if (!fixture) fixture = std::make_unique<SheetFixture>();
  return *fixture;
}

void SetSheetCounters(benchmark::State& state, const std::filesystem::path& file) {
  const double sheets = static_cast<double>(kSheets) * static_cast<double>(state.iterations());
  state.counters["per_sheet"] =
      benchmark::Counter(sheets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(file));
  const int pages = PdfPageCount(file);
  if (pages != kSheets) {
    state.SkipWithError(("the PDF has " + std::to_string(pages) + " pages").c_str());
  }
}

void BM_PaySheetsQtPrinterPdf(benchmark::State& state) {
  SheetFixture& fixture = Fixture();
  for (auto _ : state) {
    // The page is measured once per run, as the monthly print run measures it.
    const std::unique_ptr<QtPrinter> printer = PdfEntryPrinter(fixture.op);
    PrintSheets(*printer, SheetRunFor(*printer, fixture.sheets.company), fixture.sheets.cards);
  }
  SetSheetCounters(state, fixture.qt_printer_pdf);
}
BENCHMARK(BM_PaySheetsQtPrinterPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaySheetsQPainterAlonePdf(benchmark::State& state) {
  SheetFixture& fixture = Fixture();
  if (fixture.recorded.size() != static_cast<std::size_t>(kSheets)) {
    state.SkipWithError("the recording printer did not keep one page per sheet");
    return;
  }
  for (auto _ : state) {
    if (!PaintPagesToPdf(fixture.recorded, fixture.caps, fixture.painter_pdf)) {
      state.SkipWithError("the PDF file could not be written");
      return;
    }
  }
  SetSheetCounters(state, fixture.painter_pdf);
}
BENCHMARK(BM_PaySheetsQPainterAlonePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rokuvane::bench

int main(int argc, char** argv) {
  // Printing into a file needs no display.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rokuvane::bench::FixtureHolder().reset();
  return 0;
}
