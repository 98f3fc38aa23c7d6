#pragma once
// The settings file beside the program (lower-case program name + ".ini"): where it is, its
// conversion from the layout without a "[Main]" section, the version stamp, and the first-run
// question that chooses the company folder.

#include <filesystem>
#include <functional>
#include <string>

#include "store/folders.h"

namespace rokuvane {

// The data version stamp, shown to the user as "1.31".
inline constexpr char ProgramVersion[] = "131";

inline constexpr char kMainSection[] = "Main";
inline constexpr char kPathKey[] = "path";
inline constexpr char kVersionKey[] = "Ver";

inline constexpr char kAskCompanyFolderPrompt[] =
    "会社（部門）データーを登録するディレクトリ名を入力してください。\n"
    "例：Data　(パスは必要ありません。)";

// The running program's file (from /proc/self/exe).
std::filesystem::path CurrentExecutablePath();
// The program directory: the folder of the executable.
std::filesystem::path ProgramDirectory(const std::filesystem::path& executable);
// Program directory + "/" + lower-case base name of the executable + ".ini".
std::filesystem::path SettingsFilePath(const std::filesystem::path& executable);

enum class SettingsCheck {
  kNoFile,     // nothing to convert; the first-run question follows
  kCurrent,    // a line starts with "[Main]": left as it is
  kConverted,  // rewritten with "[Main]" before each "path" line, then stamped
};

// Start-up conversion of an older settings file, which had its "path" entry without a section:
// every line is kept, "[Main]" CR LF goes before each line that starts with "path", all lines end
// in CR LF, one more CR LF follows, then "Main"/"Ver" is written. File errors are ignored.
SettingsCheck CheckSettingsFile(const std::filesystem::path& settings_path);

// Writes "Main"/"Ver" = ProgramVersion unless the file already holds exactly that.
void StampSettingsVersion(const std::filesystem::path& settings_path);

// `CompanyPath` from "Main"/"path" (CompanyPathFromValue): a relative value lies in the program
// directory. Empty when the key is missing or empty.
std::string ReadCompanyPath(const std::filesystem::path& settings_path,
                            const std::filesystem::path& program_dir);
// Writes "Main"/"path" for `company_path` as CompanyPathValue gives it; false, writing nothing,
// when it cannot be stored.
bool WriteCompanyPath(const std::filesystem::path& settings_path,
                      const std::filesystem::path& program_dir, const std::string& company_path);

// Asks the operator for a text; an empty answer means Cancel.
using AskText = std::function<std::string(const std::string& prompt)>;

struct CompanyFolderAnswer {
  bool end_program = false;  // the operator cancelled: the settings file is already deleted
  std::string company_path;  // `CompanyPath`, ending in "/"
};

// `CompanyPath` from "Main"/"path" (ReadCompanyPath); when it is empty (first run), asks
// kAskCompanyFolderPrompt until the answer is a folder name that can be made in the program
// directory and stored (ChangedCompanyPath). A refused answer gets the refusal's message and the
// question again, as does a name that cannot be made; an existing folder is accepted silently.
// The accepted answer starts a new settings file with the first-run notes, then "path" and "Ver".
CompanyFolderAnswer AskCompanyFolder(const std::filesystem::path& program_dir,
                                     const std::filesystem::path& settings_path, const AskText& ask,
                                     const ShowMessage& show_message);

}  // namespace rokuvane
