// rokuvane-print's printer: the program's Qt printer on a Qt application without a display
// (nothing is shown), its PDF entry writing the file the command line named. The application
// is the windows' own kind (QApplication, not QGuiApplication), so that a font resolves as in
// the program and the documents are the program's to the byte.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "qtprint/qt_printer.h"
#include "tool/tool_error.h"
#include "tool/tool_printer.h"

namespace rokuvane {
namespace {

QApplication& Application() {
  // No display is needed, nor used when there is one.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "rokuvane-tool";
  static char* argv[] = {name, nullptr};
  // Qt's notes about the session (no runtime folder and the like) are no concern of a
  // command-line run; its errors still reach standard error.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      std::fprintf(stderr, "rokuvane-tool: %s\n", text.toLocal8Bit().constData());
    }
  });
  static QApplication app(argc, argv);
  return app;
}

}  // namespace

// Already the process with the Qt printer.
void HandOverToQtPrinter(std::span<const std::string>) {}

std::unique_ptr<Printer> OpenToolPrinter(const ToolPrintTarget& target) {
  Application();
  // The PDF entry's one file is the one --pdf named; without it (--printer naming the PDF
  // entry) there is no file to write.
  auto printer = std::make_unique<QtPrinter>(
      [pdf = target.pdf](const std::filesystem::path&) -> std::optional<std::filesystem::path> {
        if (!pdf) throw ToolError("the printer asked for a PDF file name; give --pdf FILE");
        return *pdf;
      });
  const std::string name = target.pdf ? std::string(kPdfPrinterName) : *target.printer;
  if (!printer->SelectPrinter(name)) throw ToolError("no printer named \"" + name + "\"");
  if (target.pdf) printer->SetDefaultPdfPath(*target.pdf);
  printer->SetKeptFolders(target.kept);
  return printer;
}

}  // namespace rokuvane
