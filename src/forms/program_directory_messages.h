#pragma once
// What the program says about its per-user program directory at start-up: the rule files a
// newer release added, and a folder it could not prepare.

#include <filesystem>
#include <string>
#include <vector>

namespace rokuvane {

// "新しい源泉徴収税額の規則データを追加しました。" with each file (in "withholding" of the
// program directory) on a line of its own; lines joined by "\r" as message boxes take them.
std::string AddedRuleFilesText(const std::filesystem::path& program_dir,
                               const std::vector<std::string>& names);

// The program cannot start without a program directory: why, and the folder.
std::string ProgramDirectoryFailureText(const std::string& reason);

}  // namespace rokuvane
