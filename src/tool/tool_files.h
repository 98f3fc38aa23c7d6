#pragma once
// The files the tool reads, checked and read without opening anything for writing, so that a
// wrong folder or a refused command leaves every file as it was, and the one way the tool opens
// a year's card files (store/year_opening.h).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_lock.h"
#include "store/company_record.h"
#include "store/file_error.h"
#include "store/kept_files.h"
#include "store/program_directory.h"
#include "store/upgrade.h"
#include "store/year_opening.h"
#include "tool/tool_error.h"

namespace rokuvane {

// Throws ToolError naming `what` unless `path` is an existing folder / regular file.
void RequireFolder(const std::filesystem::path& path, const std::string& what);
void RequireFile(const std::filesystem::path& path, const std::string& what);

// The files of a year folder that the reading commands need, each checked to be there, and its
// card files opened for reading only (OpenYearCardsForReading): nothing is written, and the
// cards are seen as the next opening for writing will leave them (a commit cut short finished,
// a short index completed, in memory).
struct YearFolderFiles {
  std::filesystem::path company_file;   // kaisya.mas
  std::filesystem::path employee_file;  // Jyugyo.mas (not checked: it may be missing)
  std::filesystem::path year_folder;
  std::filesystem::path card_file;   // CaData.rkv, in the current layout
  std::filesystem::path index_file;  // IdData.rkv (a missing one is an empty index)
  CardFiles cards;
  YearOpening opening;
};
// Throws ToolError naming the first that is missing (the company master only when
// `needs_company_master`), or card files that are not in the current layout: one of an older
// release (or of a layout no release wrote) would be read as current cards, so it is refused
// until "upgrade" has converted it.
YearFolderFiles OpenYearFolderFiles(const std::filesystem::path& company_folder, int year,
                                    bool needs_company_master = true);

// What the tool says of card files it refuses: of an older release (to be upgraded first), of a
// layout no release wrote.
ToolError OlderCardFilesRefused(const std::filesystem::path& card_file);
ToolError UnknownLayoutRefused(const std::filesystem::path& card_file);

// What `read` returns: work over card files the payroll files layer opens for reading itself
// (across a company's year folders), with what the one opening refuses turned into the tool's
// errors as above, and a file that cannot be read into a ToolError naming it.
template <typename Read>
auto ReadingCardFiles(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const OlderCardFiles& refused) {
    throw OlderCardFilesRefused(refused.file());
  } catch (const UnknownFileVersion& refused) {
    throw UnknownLayoutRefused(refused.file());
  } catch (const FileError& error) {
    throw ToolError(error.what());
  }
}

// The card files of a checked year folder opened for writing (OpenYearCards), for a command that
// holds the company's lock; card files of an older release are refused as above, unless
// `upgrade` takes them.
CardFiles OpenCardFilesForWriting(const std::filesystem::path& year_folder, const CompanyLock& held,
                                  YearOpening* opening = nullptr,
                                  const CardFileUpgrade& upgrade = {});

// The folders whose files no output of the tool may replace (store/kept_files.h): the company
// folder with its year folders, and each folder that may be the program directory (the
// executable's folder, the per-user folder), found without making or seeding anything.
KeptFolders ToolKeptFolders(const std::filesystem::path& company_folder);

// The whole file (store/text_file.h); throws ToolError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Record 1 of kaisya.mas; a file shorter than a record reads as zero bytes beyond its end.
CompanyRecord ReadCompanyRecord(const std::filesystem::path& path);

// The program directory the tool reads the tables and the settings from: --program-dir as
// given, else the program's own rule (store/program_directory.h): the executable's folder in the
// build folder, the per-user folder (made and seeded) when installed. Rule files that a newer
// release added there are reported on `err`.
std::filesystem::path ToolProgramDirectory(const std::optional<std::string>& option_value,
                                           std::ostream& err);
// The same rule with the folder of what was shipped beside it (store/program_directory.h): with
// --program-dir, that folder is both.
ProgramLayout ToolProgramLayout(const std::optional<std::string>& option_value, std::ostream& err);

// The setting --tax-rules auto|gensen (`option_value`), none when not given; UsageError for
// any other value.
std::optional<TaxRulesSetting> TaxRulesOption(const std::optional<std::string>& option_value);

// The withholding rules the computing commands may use: --tax-rules auto|gensen when given
// (`option_value`), else the program directory's settings file, else auto.
WithholdingSources ToolWithholdingSources(const std::filesystem::path& program_dir,
                                          const std::optional<std::string>& option_value);

// Says on `err`, once each, what WithholdingRulesWarning has to say of the pay dates of the
// cards of `months` of `year` ("rokuvane-tool: warning: 令和10年分の…").
void WarnOfWithholdingRules(std::ostream& err, const WithholdingSources& sources,
                            const CompanyRecord& company, int year, const std::vector<int>& months);
// The same for the shipped employment-insurance rates of the program directory and the closing
// dates of those months (by the company's closing day); damaged rate data leaves it unsaid.
void WarnOfInsuranceRates(std::ostream& err, const std::filesystem::path& program_dir,
                          const CompanyRecord& company, int year, const std::vector<int>& months);
// The cards of the year folder `year` (of month `month` and code `code` when given) that pay
// below the minimum wage of the company's prefecture (kaisya.ini), one line each ("コード 3 …
// 10月分: 時間帯1の時給 …を下回っています。"). Nothing when the company has no prefecture;
// minimum-wage data or company settings that cannot be read are said once instead.
void WarnOfMinimumWages(std::ostream& err, const std::filesystem::path& program_dir,
                        const std::filesystem::path& company_folder, const CompanyRecord& company,
                        int year, std::optional<int> month = std::nullopt,
                        std::optional<int> code = std::nullopt);
// The withholding rules for one pay date.
void WarnOfWithholdingRules(std::ostream& err, const WithholdingSources& sources,
                            const CalendarDate& pay_date);

}  // namespace rokuvane
