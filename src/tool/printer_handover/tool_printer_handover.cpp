// rokuvane-tool of a build with the windows: a print into a PDF file or on a printer runs in
// rokuvane-print, the program beside it that links the Qt printer, in place of this process,
// so that the tool itself links no Qt. Its messages and exit status are the print's own.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "store/settings.h"
#include "tool/tool_error.h"
#include "tool/tool_printer.h"

namespace rokuvane {

void HandOverToQtPrinter(std::span<const std::string> args) {
  // Beside this executable, never looked up on the PATH.
  std::filesystem::path program;
  try {
    program = CurrentExecutablePath().parent_path() / ROKUVANE_PRINT_PROGRAM;
  } catch (const std::filesystem::filesystem_error&) {
    throw ToolError(std::string("cannot find ") + ROKUVANE_PRINT_PROGRAM + " beside rokuvane-tool");
  }
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  throw ToolError("cannot start " + program.string() + ": " + std::strerror(errno));
}

std::unique_ptr<Printer> OpenToolPrinter(const ToolPrintTarget&) {
  // Every print that needs this printer was handed over before.
  throw ToolError("the Qt printer runs only in " + std::string(ROKUVANE_PRINT_PROGRAM));
}

}  // namespace rokuvane
