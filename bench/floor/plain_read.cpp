// The floor of a command that reads a card file through, as a process of its own: read FILE
// from start to end in slices and keep nothing.
//
//   rokuvane_plain_read FILE

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: rokuvane_plain_read FILE\n", stderr);
    return 2;
  }
  const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    std::fprintf(stderr, "rokuvane_plain_read: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  std::vector<char> slice(1 << 20);
  unsigned long long bytes = 0;
  for (;;) {
    const ssize_t got = read(in, slice.data(), slice.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::fprintf(stderr, "rokuvane_plain_read: %s: %s\n", argv[1], std::strerror(errno));
      return 1;
    }
    if (got == 0) break;
    bytes += static_cast<unsigned long long>(got);
  }
  std::printf("%llu bytes\n", bytes);
  return 0;
}
