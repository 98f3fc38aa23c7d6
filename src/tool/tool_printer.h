#pragma once
// The printer the tool's print command draws on when it does not only dump the pages: a PDF
// file or a printer of the system. Only a build with the Qt printer has them.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "print/printer.h"
#include "store/kept_files.h"

namespace rokuvane {

struct ToolPrintTarget {
  std::optional<std::filesystem::path> pdf;  // --pdf FILE
  std::optional<std::string> printer;        // --printer NAME
  KeptFolders kept;                          // what the PDF file may never replace
};

// Throws ToolError when the build has no such printer or the named printer is not installed.
std::unique_ptr<Printer> OpenToolPrinter(const ToolPrintTarget& target);

}  // namespace rokuvane
