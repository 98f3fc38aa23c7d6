#pragma once
// A home folder of the test's own, with a documents folder in it: while it lives, HOME names it
// and XDG_CONFIG_HOME an empty folder, so that the user's documents folder the windows propose
// (QStandardPaths) is <home>/Documents and never the real one.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace rokuvane::testing {

class HomeFolder {
 public:
  HomeFolder() : old_home_(Get("HOME")), old_config_(Get("XDG_CONFIG_HOME")) {
    std::filesystem::create_directories(Documents());
    std::filesystem::create_directories(dir_ / "config");
    ::setenv("HOME", Home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  }
  ~HomeFolder() {
    Restore("HOME", old_home_);
    Restore("XDG_CONFIG_HOME", old_config_);
  }
  HomeFolder(const HomeFolder&) = delete;
  HomeFolder& operator=(const HomeFolder&) = delete;

  std::filesystem::path Home() const { return dir_ / "home"; }
  std::filesystem::path Documents() const { return Home() / "Documents"; }

 private:
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  TempDir dir_;
  std::optional<std::string> old_home_;
  std::optional<std::string> old_config_;
};

}  // namespace rokuvane::testing
