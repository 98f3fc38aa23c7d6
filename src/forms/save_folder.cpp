#include "forms/save_folder.h"

#include <system_error>

#include "store/card_files.h"
#include "store/company_file.h"

namespace rokuvane {
namespace {

// The path with symbolic links and "." and ".." resolved as far as it exists.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ignored);
  if (resolved.empty()) resolved = path.lexically_normal();
  // "a/b/" and "a/b" name the same folder.
  return resolved.has_filename() ? resolved : resolved.parent_path();
}

// `folder` is `top` or lies below it.
bool Within(const std::filesystem::path& folder, const std::filesystem::path& top) {
  if (top.empty()) return false;
  const std::filesystem::path relative = Resolved(folder).lexically_relative(Resolved(top));
  return !relative.empty() && *relative.begin() != "..";
}

bool Holds(const std::filesystem::path& folder, const char* file_name) {
  std::error_code ignored;
  return std::filesystem::exists(folder / file_name, ignored);
}

}  // namespace

bool IsDataFolder(const std::filesystem::path& folder, const std::filesystem::path& company_folder,
                  const std::filesystem::path& program_dir) {
  return Within(folder, program_dir) || Within(folder, company_folder) ||
         Holds(folder, kCompanyFileName) || Holds(folder, kCardDataFileName);
}

std::filesystem::path ChooseSaveFolder(const std::vector<std::filesystem::path>& candidates,
                                       const std::filesystem::path& company_folder,
                                       const std::filesystem::path& program_dir) {
  for (const std::filesystem::path& folder : candidates) {
    std::error_code ignored;
    if (folder.empty() || !std::filesystem::is_directory(folder, ignored)) continue;
    if (!IsDataFolder(folder, company_folder, program_dir)) return folder;
  }
  return {};
}

}  // namespace rokuvane
