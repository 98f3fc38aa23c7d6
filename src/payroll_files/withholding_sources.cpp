/*
 * Reads the tax tables, the built-in periods and the rules setting into one WithholdingSources,
 * which also keeps the folder the periods came from.
 */
#include "payroll_files/withholding_sources.h"

#include "store/program_directory.h"
#include "store/rate_files.h"
#include "store/text_file.h"

namespace rokuvane {

std::vector<WithholdingPeriod> ReadWithholdingPeriods(const std::filesystem::path& folder) {
  return ParseWithholdingPeriods(ReadTextFilesIn(folder, ".txt"));
}

WithholdingSources ReadWithholdingSources(const std::filesystem::path& program_dir,
                                          std::optional<TaxRulesSetting> forced) {
  WithholdingSources sources;
  sources.tax_tables = ReadTaxTables(program_dir / kTaxTableFileName);
  sources.periods_folder = program_dir / kWithholdingFolderName;
  sources.periods = ReadWithholdingPeriods(sources.periods_folder);
  // A forced setting replaces the stored one entirely: the settings file is not read then, so its
  // state cannot affect the result.
  sources.setting = forced ? *forced : ReadTaxRulesSetting(program_dir / kProgramSettingsFileName);
  return sources;
}

}  // namespace rokuvane
