#include "ui/print/printer_questions.h"

#include <optional>
#include <string>

#include "ui/toolkit/operator.h"

namespace rokuvane {

PdfFileChooser AskPdfFile(Operator& op) {
  return [&op](const std::filesystem::path& proposed) -> std::optional<std::filesystem::path> {
    std::optional<std::string> chosen = op.ChooseSaveFile(
        std::string(kPdfChooserTitle), proposed.string(), std::string(kPdfChooserFilter));
    if (!chosen) return std::nullopt;
    return std::filesystem::path(*chosen);
  };
}

ShowPrinterProperties PrinterPropertiesDialog(Operator& op, QtPrinter& printer) {
  return [&op, &printer](QWidget* owner, const std::string& device_name) {
    if (QPrinter* setup = printer.PageSetupOf(device_name)) {
      op.ShowPrinterProperties(owner, device_name, *setup);
    }
  };
}

}  // namespace rokuvane
