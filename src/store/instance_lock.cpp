#include "store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace rokuvane {

InstanceLock::InstanceLock(const std::filesystem::path& program_dir) {
  const std::filesystem::path path = program_dir / kInstanceLockFileName;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::kHeld;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::kTaken : State::kUnchecked;
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  // Closing the descriptor releases the lock. The file stays: removing it would let a copy
  // that opened it a moment earlier lock a file no longer in the folder.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace rokuvane
