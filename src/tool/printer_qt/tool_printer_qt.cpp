// The tool's printer in a build with the windows: the program's Qt printer, on a Qt application
// without a display (the tool shows no window), and an operator that only names the PDF file.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "qtprint/qt_printer.h"
#include "tool/tool_error.h"
#include "tool/tool_printer.h"
#include "ui/toolkit/operator.h"

namespace rokuvane {
namespace {

// The one thing the printer asks: the PDF file's name, which the command line gave.
class ToolOperator : public Operator {
 public:
  explicit ToolOperator(std::optional<std::filesystem::path> pdf) : pdf_(std::move(pdf)) {}

  MessageAnswer ShowMessage(const Message& message) override { throw ToolError(message.text); }
  std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override {
    throw ToolError(prompt);
  }
  int ShowModal(QDialog&) override { throw ToolError("a window would wait for an answer"); }
  void Beep() override {}
  void SetWaitCursor(bool) override {}
  void SetClipboardText(const std::string&) override {}
  void OpenWebAddress(const std::string&) override {}
  void OpenHelp(const std::string&) override {}
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&,
                                            const std::string&) override {
    if (!pdf_) throw ToolError("the printer asked for a PDF file name; give --pdf FILE");
    return pdf_->string();
  }
  void ShowPrinterProperties(QWidget*, const std::string&, QPrinter&) override {}

 private:
  std::optional<std::filesystem::path> pdf_;
};

// The application and the operator live before the printer and after it.
struct QtPrinterBase {
  explicit QtPrinterBase(const ToolPrintTarget& target) : op(target.pdf) {}

  static QApplication& Application() {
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

  QApplication& app = Application();
  ToolOperator op;
};

class ToolQtPrinter : private QtPrinterBase, public QtPrinter {
 public:
  explicit ToolQtPrinter(const ToolPrintTarget& target)
      : QtPrinterBase(target), QtPrinter(QtPrinterBase::op) {}
};

}  // namespace

std::unique_ptr<Printer> OpenToolPrinter(const ToolPrintTarget& target) {
  auto printer = std::make_unique<ToolQtPrinter>(target);
  const std::string name = target.pdf ? std::string(kPdfPrinterName) : *target.printer;
  if (!printer->SelectPrinter(name)) throw ToolError("no printer named \"" + name + "\"");
  if (target.pdf) printer->SetDefaultPdfPath(*target.pdf);
  printer->SetKeptFolders(target.kept);
  return printer;
}

}  // namespace rokuvane
