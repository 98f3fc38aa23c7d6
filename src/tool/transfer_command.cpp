// transfer: the month's bank transfers as the banks' transfer file, every transfer checked
// before anything is written. Reads the record files only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/bank_transfer.h"
#include "forms/transfer_form.h"
#include "payroll/amounts.h"
#include "store/company_settings.h"
#include "store/employee_file.h"
#include "store/output_file.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool transfer --company DIR --year YYYY --month M --out FILE\n"
    "                              [--kind 21|11] [--crlf | --no-crlf] [--date YYYY-MM-DD]\n"
    "                              [--leave-out C ...] [--new C=1|2 ...]\n"
    "\n"
    "Writes the bank transfers of card month M of the year folder DIR/YYYY (the cards paid by\n"
    "bank transfer) as the banks' fixed-length transfer file: 総合振込 (--kind 21) or 給与振込\n"
    "(11), records ended by CR LF (--crlf) or following each other (--no-crlf). Without these\n"
    "options the kind and the line ends are those the transfer window last wrote with, kept in\n"
    "kaisya.ini ([Transfer] Kind, LineEnds; 総合振込 and CR LF when it holds none). The\n"
    "transfer date is the month's pay date unless --date moves it (off a bank holiday, say).\n"
    "The company's 委託者コード and the signs its bank refuses in names are read from kaisya.ini\n"
    "([Transfer] RequesterCode, RefusedSigns).\n"
    "Every transfer is checked first: a card with a bad day line, an employee without bank\n"
    "code, branch code, account number or holder name, a holder name the banks cannot take,\n"
    "an amount of more than 10 digits. Each is listed by employee and nothing is written\n"
    "(exit status 3), unless --leave-out C leaves employee C's transfer out on purpose.\n"
    "A month without a transfer to write (none paid by transfer, all left out or of nothing to\n"
    "pay) writes nothing either (exit status 4).\n"
    "--new C=1 marks employee C's first transfer, C=2 a changed account. The transfers, the\n"
    "holder names as written, the count and the total are printed. FILE is written whole or\n"
    "not at all, never over a folder, a device or a file the program keeps, and never into\n"
    "the company's or the program's folders.\n";

constexpr OptionRule kSpecs[] = {
    {"company"},
    {"year"},
    {"month"},
    {"out"},
    {"kind"},
    {"crlf", false},
    {"no-crlf", false},
    {"date"},
    {.name = "leave-out", .repeatable = true},
    {.name = "new", .repeatable = true},
};

std::int16_t EmployeeCode(const std::string& text, const char* option) {
  return static_cast<std::int16_t>(
      ParseInteger(text, kLowestEmployeeCode, kHighestEmployeeCode, option));
}

// "--new C=1|2" as the employee code and the mark.
std::pair<std::int16_t, std::int16_t> NewCodeOf(const std::string& text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) throw UsageError("--new takes C=1 or C=2, not \"" + text + "\"");
  const auto mark = static_cast<std::int16_t>(ParseInteger(text.substr(equals + 1), 1, 2, "new"));
  return {EmployeeCode(text.substr(0, equals), "new"), mark};
}

}  // namespace

int RunTransfer(std::span<const std::string> args, std::ostream& out) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  const auto month =
      static_cast<std::int16_t>(ParseInteger(options.Required("month"), 1, 12, "month"));
  const std::filesystem::path out_file = options.RequiredPath("out");
  const std::optional<std::string> kind = options.Value("kind");
  if (kind && *kind != "21" && *kind != "11") {
    throw UsageError("--kind must be 21 or 11, not \"" + *kind + "\"");
  }
  if (options.Has("crlf") && options.Has("no-crlf")) {
    throw UsageError("--crlf and --no-crlf cannot go together");
  }
  std::vector<std::int16_t> left_out;
  for (const std::string& text : options.Values("leave-out")) {
    left_out.push_back(EmployeeCode(text, "leave-out"));
  }
  std::vector<std::pair<std::int16_t, std::int16_t>> new_codes;
  for (const std::string& text : options.Values("new")) new_codes.push_back(NewCodeOf(text));

  const YearFolderFiles year_files = OpenYearFolderFiles(company_folder, year);
  const KeptFolders kept = ToolKeptFolders(company_folder);
  CheckOutputTarget(out_file, kept);
  CheckTransferTarget(out_file, kept);
  const CompanyRecord company = ReadCompanyRecord(year_files.company_file);
  const CompanySettings company_settings =
      CompanySettings::Read(company_folder / kCompanySettingsFileName);
  TransferSettings settings =
      TransferSettingsOf(company_settings, DefaultTransferDate(year, month, company));
  // The options choose the kind and the line ends; without them the window's last choice holds.
  if (kind) settings.kind = *kind == "21" ? TransferKind::kGeneral : TransferKind::kSalary;
  if (options.Has("crlf")) settings.crlf = true;
  if (options.Has("no-crlf")) settings.crlf = false;
  if (auto text = options.Value("date")) settings.transfer_date = ParseIsoDate(*text, "date");

  TransferForm form(
      MonthTransferCards(year_files.cards, year_files.employee_file, company, year, month), company,
      settings);
  for (std::int16_t code : left_out) form.LeaveOut(code, true);
  for (const auto& [code, mark] : new_codes) form.SetNewCode(code, mark);

  const TransferPlan& plan = form.plan();
  if (!plan.problems.empty()) {
    out << "振込データを作成できません。次の振込を直すか、--leave-out で外してください。\n";
    for (const TransferProblem& problem : plan.problems) {
      out << TransferProblemText(problem) << "\n";
    }
    return kExitCardsRefused;
  }
  for (const TransferLine& line : plan.lines) {
    out << "コード " << line.code << " " << line.name << "  " << line.holder << "  "
        << FormatAmount(line.amount) << "円\n";
  }
  for (const TransferSkipped& transfer : form.LeftOutTransfers()) {
    out << LeftOutTransferText(transfer) << "\n";
  }
  for (const TransferSkipped& transfer : plan.skipped) {
    out << SkippedTransferText(transfer) << "\n";
  }
  // The window refuses an empty file; the lists above say why there is no transfer.
  if (plan.lines.empty()) throw ToolError(kNoTransfersRefusal, kExitNothingPrinted);
  WriteOutputFile(out_file, kept, TransferFileBytes(plan, company, settings));
  out << TransferSavedText(out_file.string(), plan) << "\n";
  return kExitOk;
}

}  // namespace rokuvane
