// rokuvane-tool: recomputes, shows and creates time cards of a company folder from the command
// line, writes the monthly details table, and computes a withholding tax.

#include <iostream>
#include <string>
#include <vector>

#include "tool/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = rokuvane::RunTool(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
