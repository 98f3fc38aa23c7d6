#pragma once
// The regional minimum wages (地域別最低賃金), shipped as data in the program directory's folder
// "minimum_wage": one file per fiscal year, each with the hourly minimum of every prefecture and
// the day it took effect, and the date through which the file is known to hold.
//
// A file, "#" starting a comment:
//   label 令和8年度
//   known_through 2027-03-31
//   wage 東京都 1280 2026-10-01
// A wage line gives the prefecture's name, the hourly minimum in whole yen and the day it took
// effect. A minimum stays in force until the next one of its prefecture takes effect.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datetime.h"

namespace rokuvane {

inline constexpr char kMinimumWageFolderName[] = "minimum_wage";

struct MinimumWage {
  std::string prefecture;   // "東京都"
  std::int64_t hourly = 0;  // yen
  CalendarDate from;        // the day it took effect
  std::string label;        // of its file: "令和8年度"

  bool operator==(const MinimumWage&) const = default;
};

struct MinimumWageFile {
  std::string label;
  CalendarDate known_through;
  std::vector<MinimumWage> wages;  // in file order
};

// Reads one file from its text (`name` names it in errors). Throws std::invalid_argument, naming
// the line, on a line it does not understand, a minimum that is not a whole number of yen from 1
// to 100,000, a name that is not a prefecture's (store/prefectures.h), a prefecture named twice,
// and a file without its label, its known_through, a wage, or whose known_through lies before a
// wage's day.
MinimumWageFile ParseMinimumWage(std::string_view text, const std::string& name);

struct MinimumWages {
  std::vector<MinimumWage> wages;  // every file's, by prefecture and then oldest first
  // The latest known_through of the files; none without files.
  std::optional<CalendarDate> known_through;

  // The minimum of `prefecture` in force on `date`: its newest that took effect on or before it;
  // none before its first or for a prefecture the data does not name.
  const MinimumWage* InForce(std::string_view prefecture, const CalendarDate& date) const;
};

// Every "*.txt" of the folder; no wages when the folder is missing. Throws FileError naming the
// file when one cannot be read or understood, and naming the folder when two files give one
// prefecture a minimum from the same day.
MinimumWages ReadMinimumWages(const std::filesystem::path& folder);
// The folder in the program directory.
MinimumWages ReadMinimumWagesOf(const std::filesystem::path& program_dir);

}  // namespace rokuvane
