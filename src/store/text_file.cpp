#include "store/text_file.h"

#include <cerrno>
#include <cstdio>

#include "store/file_error.h"

namespace rokuvane {

std::string ReadTextFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw FileErrorFromErrno(errno, path.string());
  std::string content;
  char buffer[4096];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    content.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) throw FileErrorFromErrno(error, path.string());
  return content;
}

}  // namespace rokuvane
