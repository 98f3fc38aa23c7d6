#pragma once
// The subcommands of rokuvane-tool. Each takes the arguments after its name, writes its results
// to `out` and returns the exit status; failures are thrown as ToolError (or FileError from the
// record files) before anything is written.

#include <ostream>
#include <span>
#include <string>

namespace rokuvane {

using ToolCommand = int (*)(std::span<const std::string> args, std::ostream& out,
                            std::ostream& err);

// Warnings that leave the exit status as it is (a rate file without a period for a card, a
// partial record at the end of the card file) go to `err`, one line each.
int RunRecompute(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunShow(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunDetails(std::span<const std::string> args, std::ostream& out);
// The rules that answered are named on `err`.
int RunTax(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// Rule files a newer release added to the program directory are named on `err`.
int RunSample(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunDays(std::span<const std::string> args, std::ostream& out);
// "Nothing to print" goes to `err`.
int RunPrint(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunUpgrade(std::span<const std::string> args, std::ostream& out);
// The bank transfer file of a month; exit status 3 when a transfer fails its checks.
int RunTransfer(std::span<const std::string> args, std::ostream& out);
// The September grades proposed and the revision candidates of a year.
int RunGrades(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// The data check of a year folder; exit status 3 when something is wrong.
int RunCheck(std::span<const std::string> args, std::ostream& out);

// The whole tool: the subcommand named first and "--help", each run by RunToolCommand.
int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// Runs the command `name` with the error handling that turns every failure into one line on
// `err` ("rokuvane-tool: " and the message; a usage error points to the command's --help) and
// a non-zero status.
int RunToolCommand(const std::string& name, ToolCommand command, std::span<const std::string> args,
                   std::ostream& out, std::ostream& err);
// One line of a failure on `err`, as every command reports it.
void ReportToolError(std::ostream& err, const std::string& message);

// A process of the tool: `run` over the arguments after the program's name, with standard
// output written through an OutputFile, so that a failed write ends it with status 1.
int RunToolProcess(int argc, char** argv, ToolCommand run);

}  // namespace rokuvane
