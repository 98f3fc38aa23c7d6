#pragma once
// The path a save dialog of this run proposes for a file: in the folder the operator last saved
// a report or a table into, else in the user's documents folder (QStandardPaths), else in the
// home folder; never in a company's or the program's folder (forms/save_folder.h).

#include <filesystem>
#include <string_view>

namespace rokuvane {

struct Session;

std::filesystem::path ProposedSavePath(const Session& session, std::string_view file_name);

// Keeps the folder of the file the operator chose, for the next save dialog of this run; an
// empty path (nothing chosen) keeps what was kept.
void RememberSaveFolder(Session& session, const std::filesystem::path& chosen_file);

}  // namespace rokuvane
