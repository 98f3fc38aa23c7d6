// 500 pay calculation sheets into a PDF file through the program's Qt printer on its PDF entry,
// beside painting the same text items and lines with QPainter alone. Both write a whole
// document of 500 pages per iteration; the sheets are those of a monthly print run of 500
// computed cards (see pay_sheet_cards.h).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "painter_replay.h"
#include "pay_sheet_cards.h"
#include "payroll/card_month.h"
#include "print/pay_sheet.h"
#include "print/printer.h"
#include "print/recording_printer.h"
#include "qtprint/qt_printer.h"
#include "sample/stamped_cards.h"
#include "support/temp_dir.h"

namespace rokuvane::bench {
namespace {

constexpr int kSheets = 500;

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
std::unique_ptr<QtPrinter> PdfEntryPrinter(const std::filesystem::path& file) {
  auto printer = std::make_unique<QtPrinter>(
      [file](const std::filesystem::path&) -> std::optional<std::filesystem::path> {
        return file;
      });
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
  DeviceCaps caps;
  std::vector<RecordedPage> recorded;

  SheetFixture() {
    // The same sheets for the same page, kept as items to paint.
    const std::unique_ptr<QtPrinter> printer = PdfEntryPrinter(qt_printer_pdf);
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
    const std::unique_ptr<QtPrinter> printer = PdfEntryPrinter(fixture.qt_printer_pdf);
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

// The goal: the Qt printer takes at most this many times QPainter alone.
constexpr double kPdfGoal = 1.3;

// The console's report, and each case's times kept for the ratio at the end: the median that
// the library works out over the repetitions, or the median of the repetitions reported.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      Times& times = times_[run.run_name.function_name];
      if (run.run_type == Run::RT_Iteration) {
        times.real.push_back(run.GetAdjustedRealTime());
        times.cpu.push_back(run.GetAdjustedCPUTime());
      } else if (run.aggregate_name == "median") {
        times.median = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        times.repetitions = run.repetitions;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The medians of the Qt printer over QPainter alone, with the goal beside them.
  void PrintRatio() const {
    const auto printer = times_.find("BM_PaySheetsQtPrinterPdf");
    const auto painter = times_.find("BM_PaySheetsQPainterAlonePdf");
    if (printer == times_.end() || painter == times_.end()) {
      std::puts("500 pay sheets into PDF: no ratio, a case failed or was not run");
      return;
    }
    const auto [printer_real, printer_cpu] = printer->second.Medians();
    const auto [painter_real, painter_cpu] = painter->second.Medians();
    const double real = printer_real / painter_real;
    std::printf(
        "500 pay sheets into PDF, Qt printer / QPainter alone (medians of %lld): real %.2f x, "
        "CPU %.2f x; goal <= %.1f x: %s\n",
        static_cast<long long>(printer->second.Count()), real, printer_cpu / painter_cpu, kPdfGoal,
        real <= kPdfGoal ? "met" : "NOT MET");
  }

 private:
  static double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }

  struct Times {
    std::vector<double> real;
    std::vector<double> cpu;
    std::optional<std::pair<double, double>> median;
    std::int64_t repetitions = 0;

    std::pair<double, double> Medians() const {
      return median ? *median : std::pair(Median(real), Median(cpu));
    }
    std::int64_t Count() const {
      return median ? repetitions : static_cast<std::int64_t>(real.size());
    }
  };

  std::map<std::string, Times> times_;
};

}  // namespace
}  // namespace rokuvane::bench

int main(int argc, char** argv) {
  // Printing into a file needs no display.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  rokuvane::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  rokuvane::bench::FixtureHolder().reset();
  return 0;
}
