#include "payroll_files/year_end_rules_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "store/file_error.h"

namespace rokuvane {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(kErrPathFileAccess, path.string(), "cannot read " + path.string());
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw FileError(kErrPathFileAccess, path.string(), "cannot read " + path.string());
  return text;
}

}  // namespace

std::vector<YearEndRules> ReadYearEndRules(const std::filesystem::path& folder) {
  std::vector<YearEndRules> all;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return all;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() == ".txt") files.push_back(it->path());
  }
  if (error) throw FileError(kErrPathFileAccess, folder.string(), "cannot list " + folder.string());
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    try {
      all.push_back(ParseYearEndRules(ReadText(file), file.filename().string()));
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
