#include "ui/toolkit/program_module.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <system_error>

#include "store/file_error.h"
#include "store/settings.h"

namespace rokuvane {

std::filesystem::path ModulePath(const std::filesystem::path& executable,
                                 const std::string& file_name) {
  const std::filesystem::path folder = executable.parent_path();
  std::error_code ignored;
  const std::filesystem::path beside = folder / file_name;
  if (std::filesystem::is_regular_file(beside, ignored)) return beside;
  return (folder / ROKUVANE_MODULE_DIR_FROM_BIN / file_name).lexically_normal();
}

void* LoadModuleObject(const char* file_name, const char* entry) {
  // The windows call from the main thread only; the lock keeps a stray call from elsewhere safe.
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  const std::string key = std::string(file_name) + "/" + entry;
  if (const auto found = loaded.find(key); found != loaded.end()) return found->second;

  // An absolute path: the dynamic loader looks nowhere else. The module stays loaded for the
  // rest of the run, as long as the objects it made.
  const std::filesystem::path path = ModulePath(CurrentExecutablePath(), file_name);
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    throw FileError(kErrFileNotFound, path.string(),
                    std::string("モジュールを読み込めません: ") + (error != nullptr ? error : ""));
  }
  using Entry = void* (*)();
  const auto function = reinterpret_cast<Entry>(dlsym(library, entry));
  void* object = function != nullptr ? function() : nullptr;
  if (object == nullptr) {
    dlclose(library);
    throw FileError(kErrFileNotFound, path.string(),
                    std::string("モジュールの版が違います (") + entry + " がありません)。");
  }
  loaded.emplace(key, object);
  return object;
}

}  // namespace rokuvane
