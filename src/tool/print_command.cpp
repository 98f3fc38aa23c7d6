// print: the reports of the print dialog without a window, with the dialog's choice and order
// of cards, into a PDF file, to a printer, or as the recording printer's text of the pages.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "print/print_runs.h"
#include "print/recording_printer.h"
#include "print/report_bodies.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/employee_list.h"
#include "store/output_file.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/tool_printer.h"
#include "tool/year_end_forms_print.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool print --company DIR --year YYYY --month M\n"
    "                           --report sheets|list|ledger|personal|legal-ledger|legal-personal\n"
    "                           [--code C ...]\n"
    "                           (--pdf FILE | --printer NAME | --dump)\n"
    "       rokuvane-tool print --report gensen-slip|payment-report\n"
    "                           (--company DIR --year YYYY [--code C ...] | --input FILE.json)\n"
    "                           [--program-dir DIR] (--pdf FILE | --printer NAME | --dump)\n"
    "\n"
    "Prints a report of the year folder DIR/YYYY as the print dialog does: the pay calculation\n"
    "sheets of month M (every pay class, or only the employees given by --code) in employee\n"
    "code order, the payment list or the pay ledger of month M, or the personal ledgers of the\n"
    "employees given by --code (every active employee without it; --month is not needed).\n"
    "legal-ledger and legal-personal print the same two ledgers as wage ledgers with the items\n"
    "the law asks for (労働基準法 108条: sex, pay period, days and hours, every pay item).\n"
    "--pdf writes a PDF file (\".pdf\" added to a new name without an extension; \"-\" is\n"
    "standard output), whole or not at all, and never over a folder, a device or a file the\n"
    "program keeps; --printer prints on an installed printer, --dump writes the pages as text\n"
    "(every item with its position and font, every line). Nothing is written to the folder.\n"
    "gensen-slip prints the year-end adjustment's 給与所得の源泉徴収票 (the employee's copy, a\n"
    "page each) of every employee paid in the tax year YYYY (or those given by --code), as\n"
    "\"rokuvane-tool nencho --company DIR --year YYYY\" adjusts them, with the details of\n"
    "DIR/Jyugyo.ini and the payer of [Payer] in DIR/kaisya.ini; payment-report prints the\n"
    "給与支払報告書 of the same employees for each municipality of 1 January after the year, its\n"
    "総括表 before the 個人別明細書. --input prints the forms of the one adjustment of FILE.json\n"
    "(the input of \"rokuvane-tool nencho --input\", with the details the forms print beside it:\n"
    "employee {code, name, kana, address, municipality, born, payment_kind, joined, left, minor,\n"
    "foreigner, died, disaster, otsu}, name and kana of each person declared, housing_loan "
    "{count,\n"
    "entries [{moved_in, kind, balance}]}, payer {address, name, telephone, contact}; what is\n"
    "left out prints blank). The rules are those of the program's year_end folder (--program-dir:\n"
    "DIR/year_end).\n"
    "Exit status 4 when there is nothing to print.\n";

constexpr OptionRule kSpecs[] = {
    {"company"},          {"year"}, {"month"},   {"report"},      {"input"},
    {"code", true, true}, {"pdf"},  {"printer"}, {"dump", false}, {"program-dir"},
};

enum class Report { kSheets, kList, kLedger, kPersonal, kLegalLedger, kLegalPersonal };

Report ParseReport(const std::string& text) {
  if (text == "sheets") return Report::kSheets;
  if (text == "list") return Report::kList;
  if (text == "ledger") return Report::kLedger;
  if (text == "personal") return Report::kPersonal;
  if (text == "legal-ledger") return Report::kLegalLedger;
  if (text == "legal-personal") return Report::kLegalPersonal;
  throw UsageError(
      "--report must be sheets, list, ledger, personal, legal-ledger, legal-personal, "
      "gensen-slip or payment-report, not \"" +
      text + "\"");
}

bool Personal(Report report) {
  return report == Report::kPersonal || report == Report::kLegalPersonal;
}

// The employees the dialog lists: active ones, in ascending code.
std::vector<std::int16_t> ListedCodes(const std::filesystem::path& employee_file) {
  if (!std::filesystem::exists(employee_file)) return {};
  const RecordFile file(employee_file, kEmployeeRecordSize, FileAccess::kReadOnly);
  const EmployeeList list = BuildEmployeeList(file);
  std::vector<std::int16_t> codes;
  for (std::size_t i = 1; i < list.record_by_list_index.size(); ++i) {
    codes.push_back(list.code_by_record[list.record_by_list_index[i]]);
  }
  return codes;
}

MonthlyPrintChoice ChoiceFor(Report report, std::int16_t month,
                             const std::vector<std::int16_t>& codes) {
  MonthlyPrintChoice choice;
  choice.month = month;
  choice.month_text = std::to_string(month);
  choice.items.Keisan = report == Report::kSheets;
  choice.items.Itiran = report == Report::kList;
  choice.items.Daicho = report == Report::kLedger || report == Report::kLegalLedger;
  choice.items.Houtei = report == Report::kLegalLedger;
  choice.items.Check1 = {true, true, true};
  if (!codes.empty()) {
    choice.items.OpKeisan = SheetScope::kSelected;
    choice.SelectedCodes = codes;
  }
  return choice;
}

}  // namespace

int RunPrint(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const int targets = options.Has("pdf") + options.Has("printer") + options.Has("dump");
  if (targets != 1) throw UsageError("give one of --pdf FILE, --printer NAME and --dump");
  ToolPrintTarget target;
  if (options.Has("pdf")) target.pdf = WithDefaultExtension(options.RequiredPath("pdf"), ".pdf");
  if (auto name = options.Value("printer")) target.printer = *name;
  if (const std::optional<std::string> name = options.Value("report");
      name && IsYearEndFormReport(*name)) {
    return RunYearEndFormsPrint(args, options, std::move(target), out, err);
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  const Report report = ParseReport(options.Required("report"));
  if (options.Has("input") || options.Has("program-dir")) {
    throw UsageError("--input and --program-dir go with --report gensen-slip or payment-report");
  }
  std::int16_t month = 0;
  if (!Personal(report) || options.Has("month")) {
    month = static_cast<std::int16_t>(ParseInteger(options.Required("month"), 1, 12, "month"));
  }
  std::vector<std::int16_t> codes;
  for (const std::string& text : options.Values("code")) {
    codes.push_back(static_cast<std::int16_t>(ParseInteger(text, 1, 32767, "code")));
  }
  if (!codes.empty() &&
      (report == Report::kList || report == Report::kLedger || report == Report::kLegalLedger)) {
    throw UsageError("--code goes with --report sheets, personal or legal-personal");
  }
  if (!options.Has("dump")) HandOverToQtPrinter(args);

  const YearFolderFiles year_files = OpenYearFolderFiles(company_folder, year);
  const std::filesystem::path& company_file = year_files.company_file;
  target.kept = ToolKeptFolders(company_folder);
  if (target.pdf) CheckOutputTarget(*target.pdf, target.kept);

  const CompanyRecord company = ReadCompanyRecord(company_file);
  const CardFiles& files = year_files.cards;
  ReportSources sources;
  sources.files = &files;
  sources.company = company;
  sources.DataYear = std::to_string(year);
  // Without a card being edited the company's closing day stands for it.
  sources.edited_card_sime = company.Sime;
  sources.employee_file = year_files.employee_file;
  if (Personal(report) && codes.empty()) codes = ListedCodes(sources.employee_file);

  std::unique_ptr<Printer> printer;
  if (options.Has("dump")) {
    printer = std::make_unique<RecordingPrinter>();
  } else {
    printer = OpenToolPrinter(target);
  }
  const ReportBodies bodies = StandardReportBodies(*printer, sources);
  auto no_caption = [](const std::string&) {};

  bool printed = false;
  if (Personal(report)) {
    for (std::int16_t code : codes) {
      if (!EmployeeCards(files, code).empty()) printed = true;
    }
    if (printed) {
      RunPersonalLedgers(*printer, codes, bodies, no_caption, report == Report::kLegalPersonal);
    }
  } else {
    printed = RunMonthlyPrint(*printer, files, ChoiceFor(report, month, codes), bodies,
                              no_caption) == MonthlyPrintResult::kPrinted;
  }
  if (!printed) {
    err << "rokuvane-tool: 印刷するデーターはありません。\n";
    return kExitNothingPrinted;
  }
  if (options.Has("dump")) out << static_cast<RecordingPrinter&>(*printer).Dump();
  return kExitOk;
}

}  // namespace rokuvane
