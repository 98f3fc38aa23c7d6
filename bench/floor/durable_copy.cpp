// The floor of a crash-safe rewrite of a card file, as a process of its own: read FROM whole,
// write it into a new file beside TO, sync that file, rename it over TO and sync the folder.
// Nothing of the program is linked, so what it costs is the reading, the writing and the two
// syncs alone, beside the start of a plain program.
//
//   rokuvane_durable_copy FROM TO

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The slice read and written at a time.
constexpr std::size_t kSlice = 1 << 20;

int Fail(const std::string& what) {
  std::fprintf(stderr, "rokuvane_durable_copy: %s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: rokuvane_durable_copy FROM TO\n", stderr);
    return 2;
  }
  const std::string from = argv[1];
  const std::string to = argv[2];
  const std::string temporary = to + ".new" + std::to_string(getpid());

  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(from);
  const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) return Fail(temporary);
  std::vector<char> slice(kSlice);
  for (;;) {
    const ssize_t got = read(in, slice.data(), slice.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(from);
    if (got == 0) break;
    if (!WriteAll(out, slice.data(), static_cast<std::size_t>(got))) return Fail(temporary);
  }
  close(in);
  if (fsync(out) != 0) return Fail(temporary);
  if (close(out) != 0) return Fail(temporary);
  if (rename(temporary.c_str(), to.c_str()) != 0) return Fail(to);
  const int folder = open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Fail(FolderOf(to));
  if (fsync(folder) != 0) return Fail(FolderOf(to));
  close(folder);
  return 0;
}
