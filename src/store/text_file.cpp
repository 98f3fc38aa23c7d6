/*
 * Reads whole files through a POSIX descriptor and lists a folder's entries by extension.
 * ReadTextFile inspects the descriptor it has opened and then reads that same one to its end.
 * ReadTextFilesIn takes its paths from FilesIn and hands each to ReadTextFile, so the texts keep
 * the listing's order, which is not sorted.
 */
#include "store/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "store/file_error.h"

namespace rokuvane {

std::string ReadTextFile(const std::filesystem::path& path) {
  // Opened without waiting, so that a pipe put in place of the file is refused instead of
  // waiting for a writer; only a regular file is read (a device would never end).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw FileErrorFromErrno(errno, path.string());
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    throw FileErrorFromErrno(error, path.string());
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    if (S_ISDIR(info.st_mode)) throw FileErrorFromErrno(EISDIR, path.string());
    throw FileError(kErrPathFileAccess, path.string(), "not a file that can be read");
  }
  std::string content;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      // A signal came before any byte was read; nothing is lost by trying again.
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw FileErrorFromErrno(error, path.string());
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           std::string_view extension, std::error_code& error) {
  std::vector<std::filesystem::path> paths;
  if (!std::filesystem::is_directory(folder, error)) {
    // The test may set the error for a folder that is merely missing; cleared, that case reads as
    // an empty list.
    error.clear();
    return paths;
  }
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    // The comparison is exact: ".TXT" does not match ".txt".
    if (it->path().extension() == extension) paths.push_back(it->path());
  }
  // A listing that fails midway gives no paths rather than some.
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
