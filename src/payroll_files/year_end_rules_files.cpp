#include "payroll_files/year_end_rules_files.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#include "store/file_error.h"
#include "store/text_file.h"

namespace rokuvane {
namespace {

// A rule file's bytes; what went wrong names the file, as the rest of the folder's errors do.
std::string ReadRuleFile(const std::filesystem::path& path) {
  try {
    return ReadTextFile(path);
  } catch (const FileError&) {
    throw FileError(kErrPathFileAccess, path.string(), "cannot read " + path.string());
  }
}

}  // namespace

std::vector<YearEndRules> ReadYearEndRules(const std::filesystem::path& folder) {
  std::vector<YearEndRules> all;
  std::error_code error;
  std::vector<std::filesystem::path> files = FilesIn(folder, ".txt", error);
  if (error) throw FileError(kErrPathFileAccess, folder.string(), "cannot list " + folder.string());
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    try {
      all.push_back(ParseYearEndRules(ReadRuleFile(file), file.filename().string()));
    } catch (const std::invalid_argument& refused) {
      throw FileError(kErrPathFileAccess, file.string(), refused.what());
    }
  }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.year < b.year; });
  for (std::size_t i = 1; i < all.size(); ++i) {
    if (all[i].year == all[i - 1].year) {
      throw FileError(kErrPathFileAccess, folder.string(),
                      "two year-end rule files adjust " + std::to_string(all[i].year) + ": " +
                          all[i - 1].label + ", " + all[i].label);
    }
  }
  return all;
}

}  // namespace rokuvane
