#include <string>
#include <string_view>

#include "tool/commands.h"
#include "tool/nencho_command.h"
#include "tool/tool_error.h"

namespace rokuvane {
namespace {

constexpr char kToolHelp[] =
    "usage: rokuvane-tool <command> [options]\n"
    "\n"
    "Commands:\n"
    "  sample     write a small sample company folder\n"
    "  recompute  compute the cards of a year folder again and register them\n"
    "  show       print the pay statements stored in the cards\n"
    "  details    write the monthly details table of a month or an employee as CSV\n"
    "  tax        compute a monthly withholding tax\n"
    "  days       the daily pay summary of the hourly-paid as CSV\n"
    "  print      print the pay sheets, payment list or ledgers (PDF, printer or text)\n"
    "  upgrade    bring the employee master and card files of earlier releases up to date\n"
    "  check      check a year folder's cards and index, and repair them (--repair)\n"
    "  transfer   write the month's bank transfers as the banks' transfer file\n"
    "  nencho     compute the year-end adjustment (年末調整) from a JSON file or a company's "
    "cards\n"
    "  grades     propose the 標準報酬月額 from September (定時決定) and name the revision\n"
    "             candidates (随時改定)\n"
    "\n"
    "\"rokuvane-tool <command> --help\" describes a command's options.\n"
    "Exit status: 0 done, 1 failure (missing folder, unreadable file), 2 wrong arguments,\n"
    "3 a card has a bad day line (recompute leaves it unregistered, days stops; transfer: a\n"
    "transfer failed its checks),\n"
    "4 print found nothing to print, transfer no transfer to write.\n";

template <int (*Run)(std::span<const std::string>, std::ostream&)>
int WithoutWarnings(std::span<const std::string> args, std::ostream& out, std::ostream&) {
  return Run(args, out);
}

int ShowToolHelp(std::span<const std::string>, std::ostream& out, std::ostream&) {
  out << kToolHelp;
  return kExitOk;
}

ToolCommand FindCommand(std::string_view name) {
  if (name == "--help" || name == "-h" || name == "help") return ShowToolHelp;
  if (name == "recompute") return RunRecompute;
  if (name == "show") return RunShow;
  if (name == "details") return WithoutWarnings<RunDetails>;
  if (name == "tax") return RunTax;
  if (name == "sample") return RunSample;
  if (name == "print") return RunPrint;
  if (name == "days") return WithoutWarnings<RunDays>;
  if (name == "upgrade") return WithoutWarnings<RunUpgrade>;
  if (name == "check") return WithoutWarnings<RunCheck>;
  if (name == "transfer") return WithoutWarnings<RunTransfer>;
  if (name == "nencho") return RunNencho;
  if (name == "grades") return RunGrades;
  return nullptr;
}

}  // namespace

int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    ReportToolError(err, "no command given; see \"rokuvane-tool --help\"");
    return kExitUsage;
  }
  const std::string& name = args.front();
  ToolCommand command = FindCommand(name);
  if (command == nullptr) {
    ReportToolError(err, "unknown command \"" + name + "\"; see \"rokuvane-tool --help\"");
    return kExitUsage;
  }
  return RunToolCommand(name, command, args.subspan(1), out, err);
}

}  // namespace rokuvane
