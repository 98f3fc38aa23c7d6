// rokuvane-print: rokuvane-tool's print command with the Qt printer, which rokuvane-tool runs
// in its own place for a print into a PDF file or on a printer. Its arguments are those after
// "print"; its messages, output and exit status are the tool's.

#include <span>
#include <string>

#include "tool/commands.h"

namespace {

int Print(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return rokuvane::RunToolCommand("print", rokuvane::RunPrint, args, out, err);
}

}  // namespace

int main(int argc, char** argv) { return rokuvane::RunToolProcess(argc, argv, Print); }
