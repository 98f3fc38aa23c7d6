#pragma once
// The printer the tool's print command draws on when it does not only dump the pages: a PDF
// file or a printer of the system, through the program's Qt printer. rokuvane-tool itself links
// no Qt, so that its other commands start as a plain program: in a build with the windows it
// hands such a print to rokuvane-print beside it, the same print command with the Qt printer.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "print/printer.h"
#include "store/kept_files.h"

namespace rokuvane {

struct ToolPrintTarget {
  std::optional<std::filesystem::path> pdf;  // --pdf FILE
  std::optional<std::string> printer;        // --printer NAME
  KeptFolders kept;                          // what the PDF file may never replace
};

// Called with the print command's arguments once they are checked, before anything is read,
// when the pages go to a PDF file or a printer. rokuvane-tool of a build with the windows runs
// rokuvane-print with them in place of this process, which then ends as that print ends; it
// returns only by throwing ToolError when rokuvane-print cannot be started. rokuvane-print, and
// a build without the windows, return at once.
void HandOverToQtPrinter(std::span<const std::string> args);

// Throws ToolError when the build has no such printer or the named printer is not installed.
std::unique_ptr<Printer> OpenToolPrinter(const ToolPrintTarget& target);

}  // namespace rokuvane
