#include "store/text_file.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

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

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           std::string_view extension, std::error_code& error) {
  std::vector<std::filesystem::path> paths;
  if (!std::filesystem::is_directory(folder, error)) {
    error.clear();
    return paths;
  }
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() == extension) paths.push_back(it->path());
  }
  if (error) paths.clear();
  return paths;
}

std::vector<NamedText> ReadTextFilesIn(const std::filesystem::path& folder,
                                       std::string_view extension) {
  std::vector<NamedText> files;
  std::error_code error;
  std::vector<std::filesystem::path> paths = FilesIn(folder, extension, error);
  for (std::filesystem::path& path : paths) {
    std::string text = ReadTextFile(path);
    files.push_back(NamedText{std::move(path), std::move(text)});
  }
  return files;
}

}  // namespace rokuvane
