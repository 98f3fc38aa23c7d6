// rokuvane-tool: recomputes, shows and creates time cards of a company folder from the command
// line, writes the monthly details table, and computes a withholding tax.

#include "tool/commands.h"

int main(int argc, char** argv) { return rokuvane::RunToolProcess(argc, argv, rokuvane::RunTool); }
