#include "store/folders.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/kept_files.h"
#include "store/profile.h"
#include "store/program_directory.h"
#include "store/sjis.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Byte order with ASCII letters folded, so names in Japanese come after the ASCII ones.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  auto folded = [](char c) { return static_cast<unsigned char>(AsciiLower(c)); };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (folded(a[i]) != folded(b[i])) return folded(a[i]) < folded(b[i]);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names differing only in case keep a fixed order
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

// Creates one folder; the parent must exist.
void CreateFolder(const std::string& path, const char* source) {
  std::error_code error;
  std::filesystem::create_directory(path, error);
  if (!error && IsDirectory(path)) return;
  int number = error ? error.value() : EEXIST;
  if (number == ENOENT) {
    throw FileError(kErrPathNotFound, source, "パスが見つかりません。 " + path);
  }
  throw FileErrorFromErrno(number, source);
}

void EnsureFolder(const std::string& path, const AnnounceMissingFolder& announce,
                  const char* source) {
  if (IsDirectory(path)) return;
  announce(MissingFolder{path});
  CreateFolder(path, source);
}

// The folder's path ending in "/"; empty for an empty path.
std::string FolderWithSeparator(const std::filesystem::path& folder) {
  std::string text = folder.string();
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

// The folder a path leads to, links and ".." followed, without a final "/".
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error) resolved = std::filesystem::absolute(path, error).lexically_normal();
  if (!resolved.has_filename() && resolved.has_parent_path()) resolved = resolved.parent_path();
  return resolved;
}

bool IsInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

bool IsFourDigitYear(std::string_view year) {
  return year.size() == 4 && std::all_of(year.begin(), year.end(), IsAsciiDigit);
}

}  // namespace

bool IsBareFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_not_of(" \t") == std::string_view::npos) return false;
  for (char c : name) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
  }
  return CanEncodeSjis(name);
}

std::filesystem::path InCompanyFolder(std::string_view company_path, std::string_view name) {
  return std::filesystem::path(company_path) / name;
}

bool IsProgramFolder(const std::filesystem::path& program_dir,
                     const std::filesystem::path& folder) {
  if (program_dir.empty()) return false;
  const std::filesystem::path program = Resolved(program_dir);
  const std::filesystem::path resolved = Resolved(folder);
  if (resolved == program) return true;
  for (const std::string_view own : KeptSubfolderNames()) {
    if (IsInside(resolved, program / own)) return true;
  }
  return false;
}

FolderUse UseOfFolder(const std::filesystem::path& program_dir,
                      const std::filesystem::path& folder) {
  if (IsProgramFolder(program_dir, folder)) return FolderUse::kProgram;
  // "name/" of a file would read as missing.
  const std::filesystem::path path = folder.has_filename() ? folder : folder.parent_path();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return FolderUse::kMissing;
  if (error) return FolderUse::kOther;
  if (!std::filesystem::is_directory(status)) return FolderUse::kFile;
  if (IsRegularFile(path / kCompanyFileName) || IsRegularFile(path / kEmployeeFileName)) {
    return FolderUse::kCompany;
  }
  std::filesystem::directory_iterator it(path, error);
  if (error) return FolderUse::kOther;  // unreadable: nothing says it is a company's
  return it == std::filesystem::directory_iterator() ? FolderUse::kEmpty : FolderUse::kOther;
}

std::vector<std::string> ListCompanyFolders(const std::filesystem::path& program_dir,
                                            const std::filesystem::path& parent) {
  std::vector<std::string> names = ListSubfolders(parent);
  std::erase_if(names, [&](const std::string& name) {
    const FolderUse use = UseOfFolder(program_dir, parent / name);
    return use != FolderUse::kEmpty && use != FolderUse::kCompany;
  });
  return names;
}

void EnsureCompanyFolder(const std::filesystem::path& program_dir, const std::string& company_path,
                         const AnnounceMissingFolder& announce) {
  if (IsProgramFolder(program_dir, company_path)) {
    throw FileError(kErrPathFileAccess, "EnsureCompanyFolder",
                    "プログラムのフォルダーに会社のデータは置けません。 " + company_path);
  }
  EnsureFolder(company_path, announce, "EnsureCompanyFolder");
}

std::filesystem::path EnsureYearFolder(const std::string& company_path, const std::string& year,
                                       const AnnounceMissingFolder& announce) {
  if (!IsFourDigitYear(year)) {
    throw std::invalid_argument("year folder name is not four digits: " + year);
  }
  const std::string path = InCompanyFolder(company_path, year).string();
  EnsureFolder(path, announce, "EnsureYearFolder");
  return path;
}

std::vector<std::string> ListSubfolders(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return names;
  for (const auto& entry : it) {
    std::error_code ignored;
    if (entry.is_directory(ignored)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

std::optional<std::string> ChooseYear(std::string_view text) {
  double value = NumericValue(text, kClassicVal);
  if (!(value >= kFirstDataYear && value <= kLastDataYear)) return std::nullopt;
  return std::to_string(static_cast<int>(value));
}

CompanyPathParts SplitCompanyPath(std::string_view company_path) {
  std::string_view name = company_path;
  if (!name.empty() && name.back() == '/') name.remove_suffix(1);
  std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(name)};
  return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

CompanyPathCheck CheckCompanyPath(const std::filesystem::path& program_dir, std::string_view parent,
                                  std::string_view name) {
  if (!IsBareFolderName(name)) return {std::nullopt, CompanyPathRefusal::kInvalidName};
  std::string path = std::string(parent) + std::string(name) + "/";
  if (!CompanyPathValue(program_dir, path)) {
    // A name that no place could hold is the name's fault, not the place's.
    if (!FitsSettingsValue(std::string(name) + "/")) {
      return {std::nullopt, CompanyPathRefusal::kInvalidName};
    }
    return {std::nullopt, CompanyPathRefusal::kUnstorablePlace};
  }
  const FolderUse use = UseOfFolder(program_dir, path);
  if (use == FolderUse::kProgram) return {std::nullopt, CompanyPathRefusal::kProgramFolder, use};
  if (use == FolderUse::kOther) return {std::nullopt, CompanyPathRefusal::kNotACompany, use};
  if (use == FolderUse::kFile) return {std::nullopt, CompanyPathRefusal::kInvalidName, use};
  return {path, CompanyPathRefusal::kNone, use};
}

bool FitsSettingsValue(std::string_view path) {
  // The settings file cannot hold a line break or NUL, and its reader trims blanks.
  if (path.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
  if (!path.empty() && (IsBlank(path.front()) || IsBlank(path.back()))) return false;
  auto length = SjisLength(path);
  return length && *length <= kProfileValueLimit;
}

std::optional<std::string> CompanyPathValue(const std::filesystem::path& program_dir,
                                            std::string_view company_path) {
  if (FitsSettingsValue(company_path)) return std::string(company_path);
  const std::string prefix = FolderWithSeparator(program_dir);
  if (prefix.empty() || !company_path.starts_with(prefix)) return std::nullopt;
  std::string_view relative = company_path.substr(prefix.size());
  // Only plain folder names below the program directory: "..", "." or an empty step would make
  // the relative value name some other place.
  std::string_view rest = relative;
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return std::nullopt;
  for (std::size_t start = 0; start <= rest.size();) {
    std::size_t end = std::min(rest.find('/', start), rest.size());
    std::string_view step = rest.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return std::nullopt;
    start = end + 1;
  }
  if (!FitsSettingsValue(relative)) return std::nullopt;
  return std::string(relative);
}

std::string CompanyPathFromValue(const std::filesystem::path& program_dir, std::string_view value) {
  if (value.empty()) return "";
  std::string path = value.front() == '/' ? std::string(value)
                                          : FolderWithSeparator(program_dir) + std::string(value);
  if (path.back() != '/') path += '/';
  return path;
}

}  // namespace rokuvane
