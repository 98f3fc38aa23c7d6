#pragma once
// The settings file beside the program (lower-case program name + ".ini"): where it is, its
// conversion from the layout without a "[Main]" section, the version stamp, and the files the
// first run makes.

#include <filesystem>
#include <string>
#include <string_view>

#include "store/folders.h"

namespace rokuvane {

// The data version stamp, shown to the user as "1.31".
inline constexpr char ProgramVersion[] = "131";

inline constexpr char kMainSection[] = "Main";
inline constexpr char kPathKey[] = "path";
inline constexpr char kVersionKey[] = "Ver";

// The running program's file (from /proc/self/exe).
std::filesystem::path CurrentExecutablePath();
// The program directory: the folder of the executable.
std::filesystem::path ProgramDirectory(const std::filesystem::path& executable);
// Program directory + "/" + lower-case base name of the executable + ".ini".
std::filesystem::path SettingsFilePath(const std::filesystem::path& executable);
// The same settings file name in another program directory (the per-user one when installed).
std::filesystem::path SettingsFilePath(const std::filesystem::path& program_dir,
                                       const std::filesystem::path& executable);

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

// The first run's file operations.
// The folder `name` in the program directory, made unless it exists; false when it cannot be made.
bool MakeProgramSubfolder(const std::filesystem::path& program_dir, std::string_view name);
// A new settings file: the first-run notes, then "Main"/"path" for `company_path` and "Ver".
void StartSettingsFile(const std::filesystem::path& settings_path,
                       const std::filesystem::path& program_dir, const std::string& company_path);
// The program directory as the parent of a company folder, ending in "/".
std::string ProgramDirectoryParent(const std::filesystem::path& program_dir);
// Deletes the settings file; a missing file is no error.
void RemoveSettingsFile(const std::filesystem::path& settings_path);

}  // namespace rokuvane
