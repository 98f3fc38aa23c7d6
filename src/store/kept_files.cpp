#include "store/kept_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "store/card_commit.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/employee_file.h"
#include "store/instance_lock.h"
#include "store/minimum_wage.h"
#include "store/program_directory.h"
#include "store/published_insurance.h"
#include "store/rate_files.h"
#include "store/text_values.h"
#include "store/upgrade_records.h"

namespace rokuvane {
namespace {

// Every file name the program gives a file of its own folders.
constexpr std::string_view kKeptFileNames[] = {
    kCardDataFileName,
    kCardIndexFileName,
    kCardRemovalFileName,
    kCardJournalFileName,
    // Where earlier releases kept the cards and index while the data check removed bad cards.
    "CaData.dam",
    "IdData.dam",
    kCompanyFileName,
    kEmployeeFileName,
    kRatePeriodsFileName,
    kTaxTableFileName,
    kGradedInsuranceFileName,
    kEmployeeLayout419.backup_name,
    kEmployeeLayout401.backup_name,
    kEmployeeLayout316.backup_name,
    kCardLayout1544.backup_name,
    kCardLayout1524.backup_name,
    kCardLayout1443.backup_name,
    kCompanyLockFileName,
    kInstanceLockFileName,
    kShippedRulesNoteFileName,
    // The executables, in the program directory of a build.
    "rokuvane",
    "rokuvane-tool",
};

// Any file of these extensions in a kept folder is the program's: settings files (named after
// the executable), locks, and the temporary files of every rewrite.
constexpr std::string_view kKeptExtensions[] = {".ini", ".lock", ".tmp"};

// The shipped data folders of the program directory.
constexpr std::string_view kKeptSubfolderNames[] = {
    kHelpFolderName,        kWithholdingFolderName,     kEmploymentInsuranceFolderName,
    kMinimumWageFolderName, kSocialInsuranceFolderName, kYearEndFolderName};

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

bool IsExactKeptName(std::string_view name) {
  return std::any_of(std::begin(kKeptFileNames), std::end(kKeptFileNames),
                     [name](std::string_view kept) { return SameLetters(name, kept); });
}

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return Identity{info.st_dev, info.st_ino};
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

// A folder that holds a file of an exact kept name: a company, year or program folder that the
// run did not name.
bool HoldsKeptFile(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    if (IsExactKeptName(entries->path().filename().string())) return true;
  }
  return false;
}

bool IsListed(const Identity& identity, const KeptFolders& kept) {
  const std::vector<std::filesystem::path> listed = KeptFolderList(kept);
  return std::any_of(listed.begin(), listed.end(), [&](const std::filesystem::path& folder) {
    return IdentityOf(folder) == identity;
  });
}

}  // namespace

bool IsKeptFileName(std::string_view name) {
  if (IsExactKeptName(name)) return true;
  for (std::string_view extension : kKeptExtensions) {
    if (name.size() >= extension.size() &&
        SameLetters(name.substr(name.size() - extension.size()), extension)) {
      return true;
    }
  }
  // A kept file name with a further extension: a temporary or spare copy of a kept file. (The
  // executables' names have none: "Rokuvane.pdf" is the user's.)
  return std::any_of(
      std::begin(kKeptFileNames), std::end(kKeptFileNames), [name](std::string_view kept) {
        return kept.find('.') != std::string_view::npos && name.size() > kept.size() &&
               name[kept.size()] == '.' && SameLetters(name.substr(0, kept.size()), kept);
      });
}

std::span<const std::string_view> KeptSubfolderNames() { return kKeptSubfolderNames; }

bool IsKeptSubfolderName(std::string_view name) {
  return std::any_of(std::begin(kKeptSubfolderNames), std::end(kKeptSubfolderNames),
                     [name](std::string_view kept) { return SameLetters(name, kept); });
}

bool IsYearFolderName(std::string_view name) {
  return name.size() == 4 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::filesystem::path> KeptFolderList(const KeptFolders& kept) {
  std::vector<std::filesystem::path> folders;
  const auto add = [&folders](const std::filesystem::path& folder) {
    if (!folder.empty() && IsFolder(folder)) folders.push_back(folder);
  };
  for (const std::filesystem::path& program_folder : kept.program_folders) {
    add(program_folder);
    for (std::string_view name : kKeptSubfolderNames) add(program_folder / name);
  }
  add(kept.company_folder);
  if (!kept.company_folder.empty()) {
    std::error_code error;
    for (std::filesystem::directory_iterator entries(kept.company_folder, error), end;
         !error && entries != end; entries.increment(error)) {
      if (IsYearFolderName(entries->path().filename().string())) add(entries->path());
    }
  }
  return folders;
}

bool IsKeptFolder(const std::filesystem::path& folder, const KeptFolders& kept) {
  const std::optional<Identity> identity = IdentityOf(folder);
  if (!identity) return false;
  if (IsListed(*identity, kept) || HoldsKeptFile(folder)) return true;
  if (!IsYearFolderName(folder.filename().string())) return false;
  const std::filesystem::path parent = folder.parent_path();
  const std::optional<Identity> parent_identity = IdentityOf(parent);
  return parent != folder && parent_identity &&
         (IsListed(*parent_identity, kept) || HoldsKeptFile(parent));
}

bool IsInsideKeptSubfolder(const std::filesystem::path& folder, const KeptFolders& kept) {
  for (std::filesystem::path at = folder; at.has_relative_path(); at = at.parent_path()) {
    if (IsKeptSubfolderName(at.filename().string()) && IsKeptFolder(at.parent_path(), kept)) {
      return true;
    }
  }
  return false;
}

std::optional<std::filesystem::path> SameKeptFile(const std::filesystem::path& file,
                                                  const KeptFolders& kept) {
  const std::optional<Identity> identity = IdentityOf(file);
  if (!identity) return std::nullopt;
  for (const std::filesystem::path& folder : KeptFolderList(kept)) {
    const bool every_file = IsKeptSubfolderName(folder.filename().string());
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entries(folder, error), end;
         !error && entries != end; entries.increment(error)) {
      // The help and rules folders are the program's throughout; elsewhere only kept names.
      if (!every_file) entries.disable_recursion_pending();
      const std::filesystem::path& path = entries->path();
      if ((every_file || IsKeptFileName(path.filename().string())) &&
          IdentityOf(path) == identity) {
        return path;
      }
    }
  }
  return std::nullopt;
}

}  // namespace rokuvane
