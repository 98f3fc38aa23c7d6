#pragma once
// Keeps a second copy of the program from running on the same program directory. The lock is
// an flock on "rokuvane.lock" in the program directory: the system drops it when the process
// ends in any way, so a copy that crashed never leaves it stuck, and the descriptor is closed
// on exec, so a browser or help viewer started by the program does not inherit it.

#include <filesystem>

namespace rokuvane {

inline constexpr char kInstanceLockFileName[] = "rokuvane.lock";

class InstanceLock {
 public:
  enum class State {
    kHeld,       // this object holds the lock
    kTaken,      // another copy holds it
    kUnchecked,  // the lock file could not be opened; nothing is known about other copies
  };

  // Tries to take the lock without waiting.
  explicit InstanceLock(const std::filesystem::path& program_dir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // Another copy is running: the program shows "既に起動されています。" and ends.
  bool AnotherCopyRuns() const { return state_ == State::kTaken; }

 private:
  int fd_ = -1;
  State state_ = State::kUnchecked;
};

}  // namespace rokuvane
