// rokuvane-tool: recomputes, shows and creates time cards of a company folder from the command
// line, writes the monthly details table, and computes a withholding tax.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "store/output_file.h"
#include "store/output_stream.h"
#include "tool/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Every write to standard output is checked: a full disk or a closed pipe is a failure
  // with its message, never an empty file and exit status 0.
  rokuvane::OutputFile standard_output(rokuvane::kStandardOutputName, {});
  rokuvane::OutputStream out(standard_output);
  const int status = rokuvane::RunTool(args, out, std::cerr);
  // What a command wrote before it failed still goes out; its failure has been told already.
  try {
    out.flush();
  } catch (const std::exception&) {
  }
  return status;
}
