#include "store/company_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace rokuvane {
namespace {

constexpr std::size_t kHolderTextLimit = 200;

// The first line of the lock file, with only printable ASCII kept: the file may be damaged or
// written by anyone who can write the folder.
std::string ReadHolder(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return "";
  std::array<char, kHolderTextLimit> buffer{};
  const ssize_t got = ::read(fd, buffer.data(), buffer.size());
  ::close(fd);
  std::string holder;
  for (ssize_t i = 0; i < got; ++i) {
    const char c = buffer[static_cast<std::size_t>(i)];
    if (c == '\n' || c == '\r') break;
    if (c >= 0x20 && c < 0x7f) holder += c;
  }
  return holder;
}

void WriteHolder(int fd, const std::string& holder) {
  const std::string line = holder.substr(0, kHolderTextLimit) + "\n";
  // The lock holds on whatever the name leads to, but only a file of its own is written: a lock
  // file that is another name of a company file (a hard link) must not be emptied.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) return;
  // Only a help for the message of the one refused: a failure here changes nothing.
  if (::ftruncate(fd, 0) != 0) return;
  if (::pwrite(fd, line.data(), line.size(), 0) < 0) return;
}

}  // namespace

CompanyLock::CompanyLock(const std::filesystem::path& company_folder, const std::string& holder,
                         FlockCall flock_call)
    : lock_(company_folder / kCompanyLockFileName, flock_call) {
  if (lock_.state() == State::kHeld) {
    WriteHolder(lock_.fd(), holder);
  } else if (lock_.state() == State::kTaken) {
    other_holder_ = ReadHolder(company_folder / kCompanyLockFileName);
  }
}

std::string DescribeThisProcess(const std::string& name) {
  std::array<char, 256> host{};
  if (::gethostname(host.data(), host.size() - 1) != 0) host[0] = '\0';
  std::string text = name + " (process " + std::to_string(::getpid());
  if (host[0] != '\0') text += " on " + std::string(host.data());
  return text + ")";
}

}  // namespace rokuvane
