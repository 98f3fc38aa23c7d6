#include "store/program_directory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "store/published_insurance.h"
#include "store/rate_files.h"
#include "store/record_file.h"

namespace rokuvane {
namespace {

constexpr char kRulesFileExtension[] = ".txt";
// The folders of shipped data files given to a per-user program directory file by file.
constexpr const char* kShippedDataFolders[] = {
    kWithholdingFolderName, kEmploymentInsuranceFolderName, kSocialInsuranceFolderName};

bool IsFolder(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// Anything at all at the path, a broken link included: a name the user has is never replaced.
bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() !=
             std::filesystem::file_type::not_found &&
         !ignored;
}

bool FolderIsWritable(const std::filesystem::path& folder) {
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string ReadShippedFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  if (in) content << in.rdbuf();
  if (!in || in.bad()) {
    throw ProgramDirectoryError("cannot read the shipped file " + path.string(), path);
  }
  return std::move(content).str();
}

void MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!IsFolder(folder)) {
    throw ProgramDirectoryError("cannot make the folder " + folder.string() +
                                    (error ? ": " + error.message() : std::string()),
                                folder);
  }
}

// Copies a shipped file to a name that does not exist yet; the copy appears whole or not at all.
void CopyShippedFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::string content = ReadShippedFile(from);
  try {
    ReplaceFileContent(to, content);
  } catch (const std::exception& error) {
    throw ProgramDirectoryError("cannot write " + to.string() + ": " + error.what(), to);
  }
}

// The shipped rule files, by name, in name order.
std::vector<std::string> ShippedRuleFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (path.extension() == kRulesFileExtension && IsFile(path)) {
      names.push_back(path.filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::set<std::string> ReadNote(const std::filesystem::path& path) {
  std::set<std::string> entries;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) entries.insert(line);
  }
  return entries;
}

void WriteNote(const std::filesystem::path& path, const std::set<std::string>& entries) {
  std::string content;
  for (const std::string& entry : entries) content += entry + "\n";
  try {
    ReplaceFileContent(path, content);
  } catch (const std::exception& error) {
    throw ProgramDirectoryError("cannot write " + path.string() + ": " + error.what(), path);
  }
}

}  // namespace

UserEnvironment CurrentUserEnvironment() {
  UserEnvironment environment;
  if (const char* value = std::getenv("XDG_DATA_HOME")) environment.xdg_data_home = value;
  if (const char* value = std::getenv("HOME")) environment.home = value;
  return environment;
}

std::filesystem::path UserProgramDirectory(const UserEnvironment& environment) {
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  const std::filesystem::path data_home(environment.xdg_data_home);
  if (data_home.is_absolute()) return data_home / kUserProgramFolderName;
  const std::filesystem::path home(environment.home);
  if (home.is_absolute()) return home / ".local" / "share" / kUserProgramFolderName;
  throw ProgramDirectoryError(
      "cannot find the user's data folder: neither XDG_DATA_HOME nor HOME is an absolute path", {});
}

bool HoldsTables(const std::filesystem::path& folder) {
  return IsFile(folder / kTaxTableFileName) && IsFile(folder / kGradedInsuranceFileName);
}

ProgramLayout ResolveProgramDirectory(const std::filesystem::path& executable,
                                      const UserEnvironment& environment) {
  const std::filesystem::path own_folder = executable.parent_path();
  ProgramLayout layout;
  layout.program_dir = own_folder;
  layout.shipped_dir = own_folder;
  if (HoldsTables(own_folder) && FolderIsWritable(own_folder)) return layout;

  const std::filesystem::path share = own_folder.parent_path() / kInstalledDataFolder;
  if (own_folder.filename() != "bin" || !IsFolder(share)) return layout;

  layout.kind = ProgramDirectoryKind::kPerUser;
  layout.shipped_dir = share;
  layout.program_dir = UserProgramDirectory(environment);
  layout.added_rule_files = SeedProgramDirectory(share, layout.program_dir);
  return layout;
}

std::vector<std::string> SeedProgramDirectory(const std::filesystem::path& shipped_dir,
                                              const std::filesystem::path& program_dir) {
  const bool existed = IsFolder(program_dir);
  MakeFolder(program_dir);

  // The program cannot work without the tables, so a missing one is always given back.
  for (const char* table : {kTaxTableFileName, kGradedInsuranceFileName}) {
    const std::filesystem::path shipped = shipped_dir / table;
    if (IsFile(shipped) && !Exists(program_dir / table)) {
      CopyShippedFile(shipped, program_dir / table);
    }
  }

  const std::filesystem::path note_path = program_dir / kShippedRulesNoteFileName;
  std::set<std::string> note = ReadNote(note_path);
  const std::size_t noted = note.size();
  std::vector<std::string> added;
  for (const char* folder : kShippedDataFolders) {
    const std::filesystem::path shipped_files = shipped_dir / folder;
    const std::filesystem::path user_files = program_dir / folder;
    for (const std::string& name : ShippedRuleFiles(shipped_files)) {
      const std::string entry = std::string(folder) + "/" + name;
      if (note.count(entry) != 0) continue;
      // A period the user already has is only noted: their file stays as it is.
      if (!Exists(user_files / name)) {
        MakeFolder(user_files);
        CopyShippedFile(shipped_files / name, user_files / name);
        // A new insurance period is announced by the company's offer to add it.
        if (existed && std::string_view(folder) == kWithholdingFolderName) added.push_back(name);
      }
      note.insert(entry);
    }
  }
  if (note.size() != noted || !Exists(note_path)) WriteNote(note_path, note);
  return added;
}

}  // namespace rokuvane
