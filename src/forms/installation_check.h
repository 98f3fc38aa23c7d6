#pragma once
// The check of an installed (or built) program that `rokuvane --check-installation` prints: the
// program directory it chose can be written and holds readable tables and rule data, and the
// shipped help collection is there.

#include <string>
#include <vector>

#include "store/program_directory.h"

namespace rokuvane {

struct InstallationReport {
  bool ok = true;
  std::vector<std::string> lines;  // one finding a line; a failing one starts with "error: "
};

// Reads everything it checks and writes nothing. `help_collection` is where the shipped help
// should be; a missing one is reported but is no failure (a build without the help still runs).
InstallationReport CheckInstallation(const ProgramLayout& layout,
                                     const std::filesystem::path& help_collection);

}  // namespace rokuvane
