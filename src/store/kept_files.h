#pragma once
// The files the program keeps in its folders (the program directory, a company folder and its
// year folders): the one list that a file the user names for output is checked against, so
// that no PDF, CSV or dump ever replaces one of them.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rokuvane {

// The folders of the run at hand. A folder not given here is still known by what it holds
// (IsKeptFolder).
struct KeptFolders {
  // The program directory (settings, tables, rules, help, single-copy lock); a tool that does
  // not resolve it names every folder it may be.
  std::vector<std::filesystem::path> program_folders;
  // Masters, Koyo.dat, the company lock, and the year folders inside it. Empty: none.
  std::filesystem::path company_folder;
};

// A name the program gives a file in one of its folders, in any letter case: the record files
// and tables, the upgrade backups, the removal's and the repair's files, the settings file
// (any "*.ini"), lock files ("*.lock"), temporary files ("*.tmp", and a kept name with a
// further extension, as "CaData.rkv.tmp"), and the program's own executables.
bool IsKeptFileName(std::string_view name);

// The program directory's folders of shipped data (help, rules and rates).
std::span<const std::string_view> KeptSubfolderNames();

// A folder of the program directory whose every file is the program's (the help collection,
// the withholding rules).
bool IsKeptSubfolderName(std::string_view name);

// A year folder's name: four digits.
bool IsYearFolderName(std::string_view name);

// The folders where the program keeps files, as `kept` names them: each program folder with
// its help and rules folders, the company folder and each of its year folders. Only folders
// that exist are listed.
std::vector<std::filesystem::path> KeptFolderList(const KeptFolders& kept);

// Whether the program keeps files of its names (IsKeptFileName) in `folder`, an existing folder
// with its links resolved: one of KeptFolderList, a folder that holds a file of one of the
// program's own names (another company's folder, a year folder, a program directory), or a
// year folder inside one of those.
bool IsKeptFolder(const std::filesystem::path& folder, const KeptFolders& kept);

// Whether every file in `folder` is the program's: it is, or lies inside, a help or rules
// folder (IsKeptSubfolderName) of a kept folder.
bool IsInsideKeptSubfolder(const std::filesystem::path& folder, const KeptFolders& kept);

// The kept file of KeptFolderList that `file` is, through a link or as another name of the same
// file (same device and inode); none when it is no such file.
std::optional<std::filesystem::path> SameKeptFile(const std::filesystem::path& file,
                                                  const KeptFolders& kept);

}  // namespace rokuvane
