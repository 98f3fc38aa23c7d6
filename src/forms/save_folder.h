#pragma once
// Which folder a save dialog (a PDF of a report, a CSV table) proposes. Never a folder the
// program or a company keeps its data in: a file saved there would sit among the record files,
// be taken for a year folder, or go when the program is updated.

#include <filesystem>
#include <vector>

namespace rokuvane {

// The program directory or a folder below it, the company folder or a folder below it (its year
// folders), and any folder that holds a company master or a year's card files (another
// company, another year).
bool IsDataFolder(const std::filesystem::path& folder, const std::filesystem::path& company_folder,
                  const std::filesystem::path& program_dir);

// The first of `candidates` (in order of preference: the folder last saved into, the user's
// documents folder, the home folder) that exists and is no data folder; empty when none is.
std::filesystem::path ChooseSaveFolder(const std::vector<std::filesystem::path>& candidates,
                                       const std::filesystem::path& company_folder,
                                       const std::filesystem::path& program_dir);

}  // namespace rokuvane
