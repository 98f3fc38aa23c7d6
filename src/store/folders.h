#pragma once
// The data folders: the company folder (`CompanyPath`, ending in "/") holds the masters and one
// year folder per calendar year (`CompanyPath` + `DataYear`) that holds the time cards. Also the
// rules of the year change and of the company folder change, free of any window.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

// A folder about to be created because it is missing: the operator is told before it is made.
struct MissingFolder {
  std::string path;
};
using AnnounceMissingFolder = std::function<void(const MissingFolder&)>;

// `DataYear` when the year change was cancelled.
inline constexpr char kYearCancelled[] = "0";
inline constexpr int kFirstDataYear = 1996;
inline constexpr int kLastDataYear = 9999;

// A file or folder `name` in the company folder. Every path inside the company folder is joined
// here, so a `CompanyPath` that lost its final "/" (a hand-edited or cut settings value) still
// names the folder's own files, never a file beside the folder.
std::filesystem::path InCompanyFolder(std::string_view company_path, std::string_view name);

// A name that makes exactly one folder inside another: not empty or blank, no "/" or "\",
// not "." or "..", no control character, and writable in code page 932 (the settings file
// stores it).
bool IsBareFolderName(std::string_view name);

// Whether `folder` is the program's own: the program directory itself, or its rule data or help
// folder (kWithholdingFolderName, kHelpFolderName) or a folder inside them. Links and "..", a
// final "/" or not, all name the folder they lead to.
bool IsProgramFolder(const std::filesystem::path& program_dir, const std::filesystem::path& folder);

// What a folder would be as the company folder.
enum class FolderUse {
  kMissing,  // nothing there yet: a new company's, made when it is opened
  kEmpty,    // an empty folder: a new company's
  kCompany,  // holds a company's masters (kaisya.mas or Jyugyo.mas)
  kProgram,  // one of the program's own folders (IsProgramFolder), whatever it holds
  kOther,    // holds something else (or cannot be read)
  kFile,     // no folder at all: a file of that name
};
FolderUse UseOfFolder(const std::filesystem::path& program_dir,
                      const std::filesystem::path& folder);

// The sub-folders of `parent` that the company folder change offers: those that hold a company
// or are empty, sorted as ListSubfolders sorts them. The program's own folders and folders that
// hold something else are left out.
std::vector<std::string> ListCompanyFolders(const std::filesystem::path& program_dir,
                                            const std::filesystem::path& parent);

// Creates the company folder, after `announce`, when it does not exist. Only the last level is
// created. Throws FileError (kErrPathFileAccess) for one of the program's own folders
// (IsProgramFolder), which never receives a company's files, and when it cannot be created.
void EnsureCompanyFolder(const std::filesystem::path& program_dir, const std::string& company_path,
                         const AnnounceMissingFolder& announce);

// The year folder `company_path` + `year`, created after `announce` when it does not exist. `year`
// must be four digits (a `DataYear`); anything else throws std::invalid_argument, so no other text
// can name a folder. Throws FileError when the folder cannot be created.
std::filesystem::path EnsureYearFolder(const std::string& company_path, const std::string& year,
                                       const AnnounceMissingFolder& announce);

// Names of the sub-folders of `folder` (never "." or ".."), sorted without regard to ASCII case.
// A folder that cannot be read lists as empty.
std::vector<std::string> ListSubfolders(const std::filesystem::path& folder);

// The year dialog's OK: the leading number of the text as the classic Val reads it (blanks
// skipped, sign, decimals, exponent; 0 when there is none). A value inside 1996..9999 gives its
// whole-year part as four digits; the text itself never becomes `DataYear`, so "2001abc" gives
// "2001". nullopt refuses the year, and the dialog stays open.
std::optional<std::string> ChooseYear(std::string_view text);

// `CompanyPath` split for the company folder change: the parent up to and including the last "/"
// before the final character, and the folder name after it without the final "/".
struct CompanyPathParts {
  std::string parent;
  std::string name;
};
CompanyPathParts SplitCompanyPath(std::string_view company_path);

// The new `CompanyPath` = parent + name + "/" of the first-run question and of the company
// folder change, or why it is refused: a folder that is missing, empty or holds a company is
// chosen; the program's own folders and folders that hold something else are refused, and a file
// of that name is an invalid name.
enum class CompanyPathRefusal {
  kNone,
  kInvalidName,      // not a bare folder name, or too long to be stored anywhere
  kUnstorablePlace,  // the name would do but the folder's path cannot be stored (CompanyPathValue)
  kProgramFolder,    // one of the program's own folders (FolderUse::kProgram)
  kNotACompany,      // a folder that holds something else (FolderUse::kOther)
};
struct CompanyPathCheck {
  std::optional<std::string> company_path;
  CompanyPathRefusal refusal = CompanyPathRefusal::kNone;
  FolderUse use = FolderUse::kMissing;  // of the chosen folder
};
CompanyPathCheck CheckCompanyPath(const std::filesystem::path& program_dir, std::string_view parent,
                                  std::string_view name);

// Whether a folder path can be stored in the settings file and read back whole: code page 932
// of at most kProfileValueLimit bytes, without a line break or NUL, not beginning or ending
// with a blank.
bool FitsSettingsValue(std::string_view path);

// The "Main"/"path" value that stores `company_path` (absolute, ending in "/"): the path itself
// whenever it reads back whole. Otherwise, for a folder inside the program directory, its path
// relative to the program directory, so that a program directory whose own path has a character
// outside code page 932 or is too long can still hold its company folders. Nullopt when neither
// reads back whole.
std::optional<std::string> CompanyPathValue(const std::filesystem::path& program_dir,
                                            std::string_view company_path);

// `CompanyPath` from a "Main"/"path" value: an absolute value as it is, a relative one joined to
// the program directory; either way ending in "/". Empty for an empty value.
std::string CompanyPathFromValue(const std::filesystem::path& program_dir, std::string_view value);

}  // namespace rokuvane
