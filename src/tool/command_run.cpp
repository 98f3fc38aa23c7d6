// One command of the tool with its error handling, and the tool as a process: the same for
// rokuvane-tool and for rokuvane-print, which runs its print command with the Qt printer.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "store/output_file.h"
#include "store/output_stream.h"
#include "tool/commands.h"
#include "tool/tool_error.h"

namespace rokuvane {
namespace {

// One line, whatever the message holds.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

void ReportToolError(std::ostream& err, const std::string& message) {
  err << "rokuvane-tool: " << OneLine(message) << "\n";
}

int RunToolCommand(const std::string& name, ToolCommand command, std::span<const std::string> args,
                   std::ostream& out, std::ostream& err) {
  try {
    const int status = command(args, out, err);
    // What is still buffered for standard output is written now, where a failure is reported.
    out.flush();
    if (!out) throw ToolError(std::string("書き込めません: ") + kStandardOutputText);
    return status;
  } catch (const UsageError& error) {
    ReportToolError(err, std::string(error.what()) + "; see \"rokuvane-tool " + name + " --help\"");
    return error.exit_code();
  } catch (const ToolError& error) {
    ReportToolError(err, error.what());
    return error.exit_code();
  } catch (const FileError& error) {
    ReportToolError(err, FileErrorText(error));
    return kExitFailure;
  } catch (const std::filesystem::filesystem_error& error) {
    ReportToolError(err, error.what());
    return kExitFailure;
  } catch (const std::exception& error) {
    ReportToolError(err, std::string("unexpected error: ") + error.what());
    return kExitFailure;
  }
}

int RunToolProcess(int argc, char** argv, ToolCommand run) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Every write to standard output is checked: a full disk or a closed pipe is a failure
  // with its message, never an empty file and exit status 0.
  OutputFile standard_output(kStandardOutputName, {});
  OutputStream out(standard_output);
  const int status = run(args, out, std::cerr);
  // What a command wrote before it failed still goes out; its failure has been told already.
  try {
    out.flush();
  } catch (const std::exception&) {
  }
  return status;
}

}  // namespace rokuvane
