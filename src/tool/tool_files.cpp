#include "tool/tool_files.h"

#include <algorithm>
#include <system_error>

#include "cards/pay_period.h"
#include "payroll/monthly.h"
#include "payroll_files/minimum_wage_cards.h"
#include "payroll_files/withholding_sources.h"
#include "store/bytes.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/company_settings.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/minimum_wage.h"
#include "store/prefectures.h"
#include "store/program_directory.h"
#include "store/published_insurance.h"
#include "store/settings.h"
#include "store/text_file.h"
#include "store/upgrade.h"
#include "tool/tool_error.h"

namespace rokuvane {
namespace {

std::filesystem::file_type TypeOf(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::status(path, error).type();
}

}  // namespace

ToolError OlderCardFilesRefused(const std::filesystem::path& card_file) {
  return ToolError(card_file.string() +
                   " holds cards of an older release; run \"rokuvane-tool upgrade\" first");
}

ToolError UnknownLayoutRefused(const std::filesystem::path& card_file) {
  return ToolError(card_file.string() + " holds cards of a layout no release wrote");
}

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

YearFolderFiles OpenYearFolderFiles(const std::filesystem::path& company_folder, int year,
                                    bool needs_company_master) {
  YearFolderFiles files;
  RequireFolder(company_folder, "company folder");
  files.company_file = company_folder / kCompanyFileName;
  if (needs_company_master) RequireFile(files.company_file, "company master");
  files.employee_file = company_folder / kEmployeeFileName;
  files.year_folder = company_folder / std::to_string(year);
  RequireFolder(files.year_folder, "year folder");
  files.card_file = files.year_folder / kCardDataFileName;
  RequireFile(files.card_file, "card file");
  files.index_file = files.year_folder / kCardIndexFileName;
  try {
    files.cards = OpenYearCardsForReading(files.year_folder, &files.opening);
  } catch (const OlderCardFiles& refused) {
    throw OlderCardFilesRefused(refused.file());
  } catch (const UnknownFileVersion& refused) {
    throw UnknownLayoutRefused(refused.file());
  }
  return files;
}

CardFiles OpenCardFilesForWriting(const std::filesystem::path& year_folder, const CompanyLock& held,
                                  YearOpening* opening, const CardFileUpgrade& upgrade) {
  if (held.state() != CompanyLock::State::kHeld) {
    throw ToolError("the lock file " + (year_folder.parent_path() / kCompanyLockFileName).string() +
                    " could not be taken, so another Rokuvane may be writing; nothing was written");
  }
  CardFiles files;
  try {
    const YearOpening done = OpenYearCards(files, year_folder, upgrade);
    if (opening != nullptr) *opening = done;
  } catch (const OlderCardFiles& refused) {
    throw OlderCardFilesRefused(refused.file());
  } catch (const UnknownFileVersion& refused) {
    throw UnknownLayoutRefused(refused.file());
  }
  return files;
}

KeptFolders ToolKeptFolders(const std::filesystem::path& company_folder) {
  KeptFolders kept;
  kept.company_folder = company_folder;
  try {
    kept.program_folders.push_back(CurrentExecutablePath().parent_path());
  } catch (const std::filesystem::filesystem_error&) {
    // Without the executable's path its folder cannot be told; the folders that hold the
    // program's files are still known by what they hold.
  }
  try {
    kept.program_folders.push_back(UserProgramDirectory(CurrentUserEnvironment()));
  } catch (const ProgramDirectoryError&) {
    // No per-user folder: none to keep.
  }
  return kept;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  try {
    return ReadTextFile(path);
  } catch (const FileError&) {
    throw ToolError("cannot read " + path.string());
  }
}

CompanyRecord ReadCompanyRecord(const std::filesystem::path& path) {
  std::string content = ReadWholeFile(path);
  Bytes record(kCompanyRecordSize, 0);
  std::copy_n(content.begin(), std::min(content.size(), kCompanyRecordSize), record.begin());
  return DecodeCompany(record);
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

std::optional<TaxRulesSetting> TaxRulesOption(const std::optional<std::string>& option_value) {
  if (!option_value) return std::nullopt;
  const std::optional<TaxRulesSetting> setting = TaxRulesSettingNamed(*option_value);
  if (!setting) {
    throw UsageError("--tax-rules must be auto or gensen, not \"" + *option_value + "\"");
  }
  return setting;
}

WithholdingSources ToolWithholdingSources(const std::filesystem::path& program_dir,
                                          const std::optional<std::string>& option_value) {
  const std::optional<TaxRulesSetting> forced = TaxRulesOption(option_value);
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

void WarnOfInsuranceRates(std::ostream& err, const std::filesystem::path& program_dir,
                          const CompanyRecord& company, int year, const std::vector<int>& months) {
  PublishedInsurance published;
  try {
    published = ReadPublishedInsuranceOf(program_dir);
  } catch (const FileError&) {
    return;
  }
  std::vector<std::string> said;
  for (int month : months) {
    const std::optional<std::string> text =
        InsuranceRatesWarning(published, ClosingDate(year, month, company.Sime));
    if (!text || std::find(said.begin(), said.end(), *text) != said.end()) continue;
    err << "rokuvane-tool: warning: " << *text << "\n";
    said.push_back(*text);
    break;  // the first month past the date says it for the later ones
  }
}

void WarnOfMinimumWages(std::ostream& err, const std::filesystem::path& program_dir,
                        const std::filesystem::path& company_folder, const CompanyRecord& company,
                        int year, std::optional<int> month, std::optional<int> code) {
  std::vector<CardMinimumWage> found;
  try {
    const std::optional<int> prefecture =
        InsuranceSettingsOf(CompanySettings::Read(CompanySettingsPath(company_folder.string())))
            .prefecture;
    if (!prefecture) return;
    const MinimumWages wages = ReadMinimumWagesOf(program_dir);
    const CardFiles files = OpenYearCardsForReading(company_folder / std::to_string(year));
    found = MinimumWageShortfallsOf(files, company, year, wages, PrefectureName(*prefecture), month,
                                    code);
  } catch (const std::exception& error) {
    err << "rokuvane-tool: warning: the minimum wage was not checked: " << error.what() << "\n";
    return;
  }
  for (const CardMinimumWage& card : found) {
    for (const std::string& line : MinimumWageLines(card)) {
      err << "rokuvane-tool: warning: " << line << "\n";
    }
  }
}

void WarnOfWithholdingRules(std::ostream& err, const WithholdingSources& sources,
                            const CalendarDate& pay_date) {
  if (const std::optional<std::string> text = WithholdingRulesWarning(sources, pay_date)) {
    err << "rokuvane-tool: warning: " << *text << "\n";
  }
}

}  // namespace rokuvane
