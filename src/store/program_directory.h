#pragma once
// Where the program keeps its settings file, its lock, its tables and its rule data: the build
// folder (or any folder that holds the tables beside the program and can be written) is its own
// program directory; an installed program (<prefix>/bin beside <prefix>/share/rokuvane) uses the
// user's data folder, $XDG_DATA_HOME/rokuvane (else ~/.local/share/rokuvane), seeded from the
// installed share folder.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace rokuvane {

// The installed share folder, relative to the prefix.
inline constexpr char kInstalledDataFolder[] = "share/rokuvane";
// The shipped year-end adjustment rules, one file per tax year, beside the help collection.
inline constexpr char kYearEndFolderName[] = "year_end";
// The folder in the user's data folder.
inline constexpr char kUserProgramFolderName[] = "rokuvane";
// The program's own folders in the program directory: the rule data, one file per period (the
// payroll layer reads it), and the help collection. Nothing of a company is ever kept in them.
inline constexpr char kWithholdingFolderName[] = "withholding";
inline constexpr char kSocialInsuranceFolderName[] = "social_insurance";
inline constexpr char kHelpFolderName[] = "help";
// The note of the shipped rule files a per-user program directory has been given, one
// "withholding/<name>", "employment_insurance/<name>", "social_insurance/<name>" or
// "minimum_wage/<name>" a line: a file named there is never given again, so an added file is
// reported once and a file the user removed stays removed.
inline constexpr char kShippedRulesNoteFileName[] = "rokuvane.shipped";

// What the rule reads from the environment, passed in so that the rule itself reads nothing
// but the folders. Empty means not set.
struct UserEnvironment {
  std::string xdg_data_home;
  std::string home;
};
// XDG_DATA_HOME and HOME of this process.
UserEnvironment CurrentUserEnvironment();

enum class ProgramDirectoryKind {
  kBesideProgram,  // the executable's folder, as in the build folder
  kPerUser,        // the user's data folder of an installed program
};

struct ProgramLayout {
  ProgramDirectoryKind kind = ProgramDirectoryKind::kBesideProgram;
  // The settings file, the single-copy lock, the tables and the rule data the program uses.
  std::filesystem::path program_dir;
  // What was shipped and is only read (the help collection): the installed share folder, or
  // the program directory itself beside the program.
  std::filesystem::path shipped_dir;
  // Shipped withholding rule files ("2027.txt") added on this start to a per-user folder that
  // existed.
  std::vector<std::string> added_rule_files;
};

// The per-user program directory cannot be found, made or seeded.
class ProgramDirectoryError : public std::runtime_error {
 public:
  ProgramDirectoryError(const std::string& what, std::filesystem::path path)
      : std::runtime_error(what), path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The user's data folder for the program: $XDG_DATA_HOME/rokuvane when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/rokuvane. Throws ProgramDirectoryError when neither
// is usable.
std::filesystem::path UserProgramDirectory(const UserEnvironment& environment);

// True when the folder holds both shipped tables (gensen.dat, Koyo0104.dat).
bool HoldsTables(const std::filesystem::path& folder);

// The program directory for the program file `executable`:
// - its own folder when that folder holds the tables and can be written (the build folder);
// - else, when the folder is <prefix>/bin and <prefix>/share/rokuvane exists, the per-user
//   folder, made and seeded from the share folder (SeedProgramDirectory);
// - else its own folder, as before (the start-up then reports what is missing).
// Throws ProgramDirectoryError when the per-user folder cannot be made or seeded.
ProgramLayout ResolveProgramDirectory(const std::filesystem::path& executable,
                                      const UserEnvironment& environment);

// Makes `program_dir` unless it exists and copies into it what it lacks of the shipped data in
// `shipped_dir`: the two tables whenever missing, and each file of "withholding",
// "employment_insurance", "social_insurance" and "minimum_wage" not yet named in the note. A file
// the folder already holds is never replaced. Returns the withholding rule files added to a folder
// that existed before (a newer release's periods; a new insurance period is offered to each
// company instead); a new folder reports none. Throws ProgramDirectoryError when a folder or a
// file cannot be made.
std::vector<std::string> SeedProgramDirectory(const std::filesystem::path& shipped_dir,
                                              const std::filesystem::path& program_dir);

}  // namespace rokuvane
