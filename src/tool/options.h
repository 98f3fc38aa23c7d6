#pragma once
// The command line of a subcommand: "--name value" (or "--name=value") options and "--name"
// switches, checked against the options the subcommand knows, and strict readers of the values.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/datetime.h"

namespace rokuvane {

struct OptionRule {
  std::string_view name;  // without the leading "--"
  bool takes_value = true;
  bool repeatable = false;  // may be given more than once; Values() has them in order
};

class Options {
 public:
  // Throws UsageError for an unknown option, a repeated one that is not repeatable, a missing
  // value, or an argument that is not an option. "--help" (or "-h") anywhere only sets help().
  static Options Parse(std::span<const std::string> args, std::span<const OptionRule> rules);

  bool help() const { return help_; }
  bool Has(std::string_view name) const;
  // The value of an option given once (the first value of a repeatable one).
  std::optional<std::string> Value(std::string_view name) const;
  // Every value of the option in the order given; empty when it was not given.
  std::vector<std::string> Values(std::string_view name) const;
  // Throws UsageError when the option was not given.
  std::string Required(std::string_view name) const;
  // A required option that names a file or folder; an empty value is refused.
  std::filesystem::path RequiredPath(std::string_view name) const;

 private:
  bool help_ = false;
  std::map<std::string, std::vector<std::string>, std::less<>> values_;
};

// A whole decimal number: an optional "-" and digits only, within min..max. Throws UsageError
// naming the option otherwise ("12abc", " 12", "+3", "" and out-of-range values are refused).
std::int64_t ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                          std::string_view option);
// A year folder name: four digits, 1996 to 9999.
int ParseYear(std::string_view text, std::string_view option);
// YYYY-MM-DD naming a real calendar day.
CalendarDate ParseIsoDate(std::string_view text, std::string_view option);

}  // namespace rokuvane
