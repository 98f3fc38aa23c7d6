#pragma once
// An exclusive flock on a lock file, taken without waiting. The system drops it when the process
// ends in any way, so a copy that crashed never leaves it stuck, and the descriptor is closed on
// exec, so a browser or help viewer started by the program does not inherit it. The file stays
// when the lock is released: removing it would let a process that opened it a moment earlier
// lock a file no longer in the folder.

#include <filesystem>

namespace rokuvane {

// The call that takes the lock (flock's signature); tests give one that fails.
using FlockCall = int (*)(int fd, int operation);

class FileLock {
 public:
  enum class State {
    kHeld,       // this object holds the lock
    kTaken,      // another process (or another lock object) holds it
    kUnchecked,  // the lock could not be tried (see error()); nothing is known about others
  };

  // `flock_call` null takes flock itself.
  explicit FileLock(const std::filesystem::path& path, FlockCall flock_call = nullptr);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  // Why the lock is kUnchecked: the errno of the open (ELOOP for a link in place of the lock
  // file, which is never followed; EACCES for one the user may not write) or of the flock
  // (ENOLCK where the file system has no locks). 0 in the other states.
  int error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  // The open lock file while it is held, else -1.
  int fd() const { return fd_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  State state_ = State::kUnchecked;
  int error_ = 0;
};

}  // namespace rokuvane
