// A build without the windows has no Qt printer: the pages can only be dumped.

#include "tool/tool_error.h"
#include "tool/tool_printer.h"

namespace rokuvane {

void HandOverToQtPrinter(std::span<const std::string>) {}

std::unique_ptr<Printer> OpenToolPrinter(const ToolPrintTarget&) {
  throw ToolError("this rokuvane-tool was built without the Qt printer; only --dump prints");
}

}  // namespace rokuvane
