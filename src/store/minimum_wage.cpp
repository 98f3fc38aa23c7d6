#include "store/minimum_wage.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <system_error>

#include "store/file_error.h"
#include "store/prefectures.h"
#include "store/rule_text.h"
#include "store/text_file.h"

namespace rokuvane {
namespace {

// Far above any hourly minimum, so that a mistyped figure is refused rather than flagging every
// card.
constexpr std::int64_t kHourlyLimit = 100'000;

bool Earlier(const MinimumWage& a, const MinimumWage& b) {
  if (a.prefecture != b.prefecture) return a.prefecture < b.prefecture;
  return a.from < b.from;
}

}  // namespace

MinimumWageFile ParseMinimumWage(std::string_view text, const std::string& name) {
  MinimumWageFile file;
  bool known_through_given = false;
  std::set<std::string> named;
  for (const RuleLine& line : SplitRuleText(text, name)) {
    if (line.key() == "label") {
      line.RequireValues(1);
      file.label = std::string(line.Text(1));
    } else if (line.key() == "known_through") {
      line.RequireValues(1);
      file.known_through = line.Date(1);
      known_through_given = true;
    } else if (line.key() == "wage") {
      line.RequireValues(3);
      MinimumWage wage;
      wage.prefecture = std::string(line.Text(1));
      if (!PrefectureNamed(wage.prefecture)) {
        line.Refuse("\"" + wage.prefecture + "\" is not a prefecture");
      }
      wage.hourly = line.NonNegative(2);
      if (wage.hourly < 1 || wage.hourly > kHourlyLimit) {
        line.Refuse("\"" + std::string(line.Text(2)) + "\" is not an hourly minimum in yen");
      }
      wage.from = line.Date(3);
      if (!named.insert(wage.prefecture).second) {
        line.Refuse(wage.prefecture + " is named twice");
      }
      file.wages.push_back(wage);
    } else {
      line.Refuse("unknown entry \"" + std::string(line.key()) + "\"");
    }
  }
  const auto refuse = [&name](const std::string& what) {
    throw std::invalid_argument(name + ": " + what);
  };
  if (file.label.empty()) refuse("no label");
  if (!known_through_given) refuse("no known_through");
  if (file.wages.empty()) refuse("no wage");
  for (MinimumWage& wage : file.wages) {
    if (file.known_through < wage.from)
      refuse("known_through before the day of " + wage.prefecture);
    wage.label = file.label;
  }
  return file;
}

const MinimumWage* MinimumWages::InForce(std::string_view prefecture,
                                         const CalendarDate& date) const {
  const MinimumWage* found = nullptr;
  for (const MinimumWage& wage : wages) {
    if (wage.prefecture != prefecture || date < wage.from) continue;
    if (found == nullptr || found->from < wage.from) found = &wage;
  }
  return found;
}

MinimumWages ReadMinimumWages(const std::filesystem::path& folder) {
  MinimumWages read;
  std::error_code error;
  const std::vector<std::filesystem::path> files = FilesIn(folder, ".txt", error);
  if (error) throw FileErrorFromErrno(error.value(), folder.string());
  for (const std::filesystem::path& path : files) {
    MinimumWageFile file;
    try {
      file = ParseMinimumWage(ReadTextFile(path), path.filename().string());
    } catch (const std::invalid_argument& refused) {
      throw FileError(kErrPathFileAccess, path.string(), refused.what());
    }
    if (!read.known_through || *read.known_through < file.known_through) {
      read.known_through = file.known_through;
    }
    read.wages.insert(read.wages.end(), file.wages.begin(), file.wages.end());
  }
  std::sort(read.wages.begin(), read.wages.end(), Earlier);
  for (std::size_t i = 1; i < read.wages.size(); ++i) {
    const MinimumWage& a = read.wages[i - 1];
    const MinimumWage& b = read.wages[i];
    if (a.prefecture == b.prefecture && a.from == b.from) {
      throw FileError(
          kErrPathFileAccess, folder.string(),
          "two minimum wages of " + b.prefecture + " take effect on " + IsoDateText(b.from));
    }
  }
  return read;
}

MinimumWages ReadMinimumWagesOf(const std::filesystem::path& program_dir) {
  return ReadMinimumWages(program_dir / kMinimumWageFolderName);
}

}  // namespace rokuvane
