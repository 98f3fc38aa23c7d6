#pragma once
// An exclusive flock on a lock file, taken without waiting. The system drops it when the process
// ends in any way, so a copy that crashed never leaves it stuck, and the descriptor is closed on
// exec, so a browser or help viewer started by the program does not inherit it. The file stays
// when the lock is released: removing it would let a process that opened it a moment earlier
// lock a file no longer in the folder.

#include <filesystem>

namespace rokuvane {

class FileLock {
 public:
  enum class State {
    kHeld,       // this object holds the lock
    kTaken,      // another process (or another lock object) holds it
    kUnchecked,  // the lock file could not be opened; nothing is known about other holders
  };

  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  // The open lock file while it is held, else -1.
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  State state_ = State::kUnchecked;
};

}  // namespace rokuvane
