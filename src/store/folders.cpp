#include "store/folders.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "store/file_error.h"
#include "store/profile.h"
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

void EnsureCompanyFolder(const std::string& company_path, const AnnounceMissingFolder& announce) {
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
  if (CompanyPathValue(program_dir, path)) return {path, CompanyPathRefusal::kNone};
  // A name that no place could hold is the name's fault, not the place's.
  if (!FitsSettingsValue(std::string(name) + "/")) {
    return {std::nullopt, CompanyPathRefusal::kInvalidName};
  }
  return {std::nullopt, CompanyPathRefusal::kUnstorablePlace};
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
