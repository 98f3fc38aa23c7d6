// The floor of a command that reads a card file through and writes text of a given length, as
// a process of its own: read FILE from start to end in slices and keep nothing (as
// rokuvane_plain_read), then write BYTES bytes to standard output in slices, each slice filled
// anew before it is written, so that every byte of the output is stored once by the program and
// handed to the kernel in large writes. It converts and formats nothing: what a command does
// beyond it is its own work on the cards and on the text.
//
//   rokuvane_plain_write FILE BYTES

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  char* end = nullptr;
  const unsigned long long total = argc == 3 ? std::strtoull(argv[2], &end, 10) : 0;
  if (argc != 3 || end == argv[2] || *end != '\0') {
    std::fputs("usage: rokuvane_plain_write FILE BYTES\n", stderr);
    return 2;
  }
  const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    std::fprintf(stderr, "rokuvane_plain_write: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  std::vector<char> slice(1 << 20);
  for (;;) {
    const ssize_t got = read(in, slice.data(), slice.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::fprintf(stderr, "rokuvane_plain_write: %s: %s\n", argv[1], std::strerror(errno));
      return 1;
    }
    if (got == 0) break;
  }
  unsigned long long written = 0;
  for (unsigned char fill = 'a'; written < total; fill = fill == 'z' ? 'a' : fill + 1) {
    const std::size_t size =
        total - written < slice.size() ? static_cast<std::size_t>(total - written) : slice.size();
    std::memset(slice.data(), fill, size);
    for (std::size_t at = 0; at < size;) {
      const ssize_t put = write(STDOUT_FILENO, slice.data() + at, size - at);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) {
        std::fprintf(stderr, "rokuvane_plain_write: %s\n", std::strerror(errno));
        return 1;
      }
      at += static_cast<std::size_t>(put);
    }
    written += size;
  }
  return 0;
}
