#pragma once
// A stand-in for /dev/full inside a test's own folder: the same character device (1, 7) where
// the tests may make one (as root), else a named pipe, which is no regular file either. A test
// that names a device as an output target names this one, so that a writer that wrongly
// replaced its target by a rename would replace only the test's node, never the system's.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

namespace rokuvane::testing {

inline std::filesystem::path MakeFullDevice(const std::filesystem::path& path) {
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) ::mkfifo(path.c_str(), 0666);
  return path;
}

}  // namespace rokuvane::testing
