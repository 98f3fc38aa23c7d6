#include "tool/tool_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "payroll/monthly.h"
#include "store/bytes.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/program_directory.h"
#include "store/settings.h"
#include "store/upgrade.h"
#include "tool/tool_error.h"

namespace rokuvane {
namespace {

std::filesystem::file_type TypeOf(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::status(path, error).type();
}

}  // namespace

void RequireFolder(const std::filesystem::path& path, const std::string& what) {
  switch (TypeOf(path)) {
    case std::filesystem::file_type::directory:
      return;
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:
      throw ToolError(what + " not found: " + path.string());
    default:
      throw ToolError(what + " is not a folder: " + path.string());
  }
}

void RequireFile(const std::filesystem::path& path, const std::string& what) {
  switch (TypeOf(path)) {
    case std::filesystem::file_type::regular:
      return;
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:
      throw ToolError(what + " not found: " + path.string());
    default:
      throw ToolError(what + " is not a regular file: " + path.string());
  }
}

YearFolderFiles RequireYearFolderFiles(const std::filesystem::path& company_folder, int year) {
  YearFolderFiles files;
  RequireFolder(company_folder, "company folder");
  files.company_file = company_folder / kCompanyFileName;
  RequireFile(files.company_file, "company master");
  files.employee_file = company_folder / kEmployeeFileName;
  files.year_folder = company_folder / std::to_string(year);
  RequireFolder(files.year_folder, "year folder");
  files.card_file = files.year_folder / kCardDataFileName;
  RequireCurrentCardFile(files.card_file);
  files.index_file = files.year_folder / kCardIndexFileName;
  RequireFile(files.index_file, "card index");
  return files;
}

void CheckCsvTarget(const std::filesystem::path& target,
                    const std::vector<std::filesystem::path>& record_files) {
  std::error_code error;
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, error)) {
    throw ToolError("folder of the CSV file not found: " + folder.string());
  }
  const std::string quoted = "\"" + target.string() + "\"";
  const std::filesystem::file_status status = std::filesystem::status(target, error);
  if (std::filesystem::is_directory(status)) {
    throw ToolError("the CSV file " + quoted + " is a folder");
  }
  if (!std::filesystem::exists(status)) return;
  for (const std::filesystem::path& record_file : record_files) {
    if (std::filesystem::equivalent(target, record_file, error)) {
      throw ToolError("the CSV file " + quoted + " is the record file " + record_file.string() +
                      "; not overwritten");
    }
  }
}

void RequireCurrentCardFile(const std::filesystem::path& card_file) {
  RequireFile(card_file, "card file");
  try {
    if (InspectCardFile(card_file).kind == UpgradeKind::kNone) return;
  } catch (const UnknownFileVersion&) {
    throw ToolError(card_file.string() + " holds cards of a layout no release wrote");
  }
  throw ToolError(card_file.string() +
                  " holds cards of an older release; run \"rokuvane-tool upgrade\" first");
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot open " + path.string());
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw ToolError("cannot read " + path.string());
  return content;
}

CompanyRecord ReadCompanyRecord(const std::filesystem::path& path) {
  std::string content = ReadWholeFile(path);
  Bytes record(kCompanyRecordSize, 0);
  std::copy_n(content.begin(), std::min(content.size(), kCompanyRecordSize), record.begin());
  return DecodeCompany(record);
}

std::vector<CardRecord> ReadStoredCards(const std::filesystem::path& path) {
  std::string content = ReadWholeFile(path);
  std::vector<CardRecord> cards;
  for (std::size_t offset = 0; offset + kCardRecordSize <= content.size();
       offset += kCardRecordSize) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(content.data() + offset);
    cards.push_back(DecodeCardRecord(ByteView(begin, kCardRecordSize)));
  }
  return cards;
}

ProgramLayout ToolProgramLayout(const std::optional<std::string>& option_value, std::ostream& err) {
  if (option_value) {
    if (option_value->empty()) throw UsageError("--program-dir must name a folder");
    return ProgramLayout{ProgramDirectoryKind::kBesideProgram, *option_value, *option_value, {}};
  }
  std::filesystem::path executable;
  try {
    executable = CurrentExecutablePath();
  } catch (const std::filesystem::filesystem_error&) {
    throw ToolError("cannot find the program directory; give --program-dir");
  }
  try {
    ProgramLayout layout = ResolveProgramDirectory(executable, CurrentUserEnvironment());
    for (const std::string& name : layout.added_rule_files) {
      err << "rokuvane-tool: added the newer withholding rule data "
          << (layout.program_dir / kWithholdingFolderName / name).string() << "\n";
    }
    return layout;
  } catch (const ProgramDirectoryError& error) {
    throw ToolError(std::string(error.what()) + "; give --program-dir");
  }
}

std::filesystem::path ToolProgramDirectory(const std::optional<std::string>& option_value,
                                           std::ostream& err) {
  return ToolProgramLayout(option_value, err).program_dir;
}

WithholdingSources ToolWithholdingSources(const std::filesystem::path& program_dir,
                                          const std::optional<std::string>& option_value) {
  std::optional<TaxRulesSetting> forced;
  if (option_value) {
    forced = TaxRulesSettingNamed(*option_value);
    if (!forced) {
      throw UsageError("--tax-rules must be auto or gensen, not \"" + *option_value + "\"");
    }
  }
  try {
    return ReadWithholdingSources(program_dir, forced);
  } catch (const FileError& error) {
    throw ToolError(error.what());
  }
}

void WarnOfWithholdingRules(std::ostream& err, const WithholdingSources& sources,
                            const CompanyRecord& company, int year,
                            const std::vector<int>& months) {
  std::vector<std::string> said;
  for (int month : months) {
    const std::optional<std::string> text =
        WithholdingRulesWarning(sources, RateDate(year, month, company));
    if (!text || std::find(said.begin(), said.end(), *text) != said.end()) continue;
    err << "rokuvane-tool: warning: " << *text << "\n";
    said.push_back(*text);
  }
}

void WarnOfWithholdingRules(std::ostream& err, const WithholdingSources& sources,
                            const CalendarDate& pay_date) {
  if (const std::optional<std::string> text = WithholdingRulesWarning(sources, pay_date)) {
    err << "rokuvane-tool: warning: " << *text << "\n";
  }
}

}  // namespace rokuvane
