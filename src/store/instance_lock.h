#pragma once
// Keeps a second copy of the program from running on the same program directory: a FileLock on
// "rokuvane.lock" in the program directory.

#include <filesystem>

#include "store/file_lock.h"

namespace rokuvane {

inline constexpr char kInstanceLockFileName[] = "rokuvane.lock";

class InstanceLock {
 public:
  using State = FileLock::State;

  // Tries to take the lock without waiting.
  explicit InstanceLock(const std::filesystem::path& program_dir)
      : lock_(program_dir / kInstanceLockFileName) {}

  State state() const { return lock_.state(); }
  // Another copy is running: the program shows "既に起動されています。" and ends.
  bool AnotherCopyRuns() const { return lock_.state() == State::kTaken; }

 private:
  FileLock lock_;
};

}  // namespace rokuvane
