// Start-up time of the program: from the moment the process was launched to the first card on
// the screen, beside the start-up of a bare Qt window. bench/startup/measure.sh launches each
// case many times as a fresh process and passes the launch time, so that loading the program and
// the Qt libraries counts too.
//
//   rokuvane_startup_bench bare LAUNCH_NS
//   rokuvane_startup_bench text LAUNCH_NS
//   rokuvane_startup_bench grid LAUNCH_NS
//   rokuvane_startup_bench card PROGRAM_DIR LAUNCH_NS
//   rokuvane_startup_bench prepare COMPANY_DIR EMPLOYEES
//
// LAUNCH_NS is CLOCK_REALTIME in nanoseconds (date +%s%N) taken just before the launch; printed
// on standard output are the elapsed milliseconds and the process's peak resident memory so far
// in MiB. "bare" shows an empty main window; "text" the same with one line of text in the
// program's font, which adds the font system's start to the bare window (every window with text
// pays it once); "grid" a table of a month's days with a time in each cell, in that font, as
// the card shows its stamps. "card" runs the main window's start-up as the program does, on the
// company its settings file names, with today fixed on 10 April of the sample year: both
// companies pay on the 25th of the card month, so the first card shown is a stamped and
// computed April card. "prepare" writes a company of that many employees with a full year of
// cards.

#include <sys/resource.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "sample/sample_year.h"
#include "sample/stamped_cards.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/settings.h"
#include "ui/main/card_panel.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"

namespace rokuvane::bench {
namespace {

// Nothing in a prepared start-up asks the operator anything; a question means the case is
// not what it should measure.
class SilentOperator : public Operator {
 public:
  MessageAnswer ShowMessage(const Message& message) override {
    Fail("message: " + message.text);
    return MessageAnswer::kOk;
  }
  std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override {
    Fail("input box: " + prompt);
    return "";
  }
  int ShowModal(QDialog&) override {
    Fail("modal window");
    return 0;
  }
  void Beep() override {}
  void SetWaitCursor(bool) override {}
  void SetClipboardText(const std::string&) override {}
  void OpenWebAddress(const std::string&) override {}
  void OpenHelp(const std::string&) override {}
  std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string&,
                                            const std::string&) override {
    Fail("save-file chooser: " + title);
  }
  void ShowPrinterProperties(QWidget*, const std::string& device_name, QPrinter&) override {
    Fail("printer properties: " + device_name);
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    std::fprintf(stderr, "startup_bench: unexpected %s\n", what.c_str());
    std::_Exit(2);
  }
};

long long NowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void PrintElapsed(const char* launch_ns) {
  const double elapsed_ms = static_cast<double>(NowNanoseconds() - std::atoll(launch_ns)) / 1e6;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  std::printf("%.2f %.1f\n", elapsed_ms, peak_mib);
  std::fflush(stdout);
}

// Lets Qt work until `ready` holds.
template <typename Ready>
bool RunUntil(Ready ready) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The first whole frame: painted now, before whatever work is still queued behind it.
void PaintNow(QWidget& window) { window.repaint(); }

bool Exposed(QWidget& window) {
  return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

// What the bare window shows.
enum class BareContent { kNothing, kText, kGrid };

// A month of days with four stamps each, as text in every cell.
QTableWidget* DayGrid() {
  constexpr int kDays = 31;
  const QStringList headings = {QString::fromUtf8("日"), QString::fromUtf8("出勤"),
                                QString::fromUtf8("外出"), QString::fromUtf8("戻り"),
                                QString::fromUtf8("退勤")};
  auto* grid = new QTableWidget(kDays, static_cast<int>(headings.size()));
  grid->setHorizontalHeaderLabels(headings);
  for (int day = 0; day < kDays; ++day) {
    grid->setItem(day, 0, new QTableWidgetItem(QString::number(day + 1)));
    for (int column = 1; column < headings.size(); ++column) {
      const int minutes = 8 * 60 + column * 150 + day;
      grid->setItem(day, column,
                    new QTableWidgetItem(QStringLiteral("%1:%2")
                                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                             .arg(minutes % 60, 2, 10, QLatin1Char('0'))));
    }
  }
  return grid;
}

int RunBare(int argc, char** argv, BareContent content) {
  QApplication app(argc, argv);
  QMainWindow window;
  if (content != BareContent::kNothing) app.setFont(QFont("IPAGothic", 10));
  if (content == BareContent::kText) {
    window.setCentralWidget(new QLabel(QString::fromUtf8("タイムカード")));
  } else if (content == BareContent::kGrid) {
    window.setCentralWidget(DayGrid());
  }
  window.resize(900, 540);
  window.show();
  if (!RunUntil([&] { return Exposed(window); })) return 1;
  PaintNow(window);
  PrintElapsed(argv[2]);
  return 0;
}

int RunCard(int argc, char** argv) {
  Application app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  app.setFont(QFont("IPAGothic", 10));
  SilentOperator op;
  FixedClock clock(CalendarDate{sample::kStampedYear, 4, 10});
  Session session;
  session.op = &op;
  session.clock = &clock;
  session.program_dir = argv[2];
  session.settings_path = session.program_dir / "rokuvane.ini";

  F1input window(session);
  if (!window.Load()) return 1;
  window.show();
  window.activateWindow();
  const bool shown = RunUntil([&] {
    return Exposed(window) && window.card_panel()->CardOpened() &&
           !window.card_panel()->Code->text().isEmpty();
  });
  if (!shown) return 1;
  PaintNow(window);
  PrintElapsed(argv[3]);
  // Nothing to tidy: the process ends here, as the measurement has.
  std::fflush(stdout);
  std::_Exit(0);
}

int Prepare(const std::filesystem::path& company, int employees) {
  const sample::SampleYear year =
      sample::WriteStampedCompany(company, ROKUVANE_BINARY_DIR, employees);
  std::printf("%lld cards\n", static_cast<long long>(year.cards));
  return 0;
}

}  // namespace
}  // namespace rokuvane::bench

int main(int argc, char** argv) {
  using namespace rokuvane::bench;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "bare" && argc == 3) return RunBare(argc, argv, BareContent::kNothing);
  if (mode == "text" && argc == 3) return RunBare(argc, argv, BareContent::kText);
  if (mode == "grid" && argc == 3) return RunBare(argc, argv, BareContent::kGrid);
  if (mode == "card" && argc == 4) return RunCard(argc, argv);
  if (mode == "prepare" && argc == 4) return Prepare(argv[2], std::atoi(argv[3]));
  std::fputs(
      "usage: rokuvane_startup_bench bare LAUNCH_NS\n"
      "       rokuvane_startup_bench text LAUNCH_NS\n"
      "       rokuvane_startup_bench grid LAUNCH_NS\n"
      "       rokuvane_startup_bench card PROGRAM_DIR LAUNCH_NS\n"
      "       rokuvane_startup_bench prepare COMPANY_DIR EMPLOYEES\n",
      stderr);
  return 2;
}
