#pragma once
// One writer per company: whoever writes a company's files (the program while a company is open,
// the tool's writing commands) holds a FileLock on "rokuvane-company.lock" in the company
// folder. Two copies of the program started from two program directories, or the tool and the
// program, would otherwise register cards over each other's. The holder writes a line saying who
// it is into the lock file, so that the one refused can name it.

#include <filesystem>
#include <string>

#include "store/file_lock.h"

namespace rokuvane {

inline constexpr char kCompanyLockFileName[] = "rokuvane-company.lock";

class CompanyLock {
 public:
  using State = FileLock::State;

  // Tries to take the lock without waiting; `holder` names this process for others (for
  // example "rokuvane-tool recompute").
  CompanyLock(const std::filesystem::path& company_folder, const std::string& holder,
              FlockCall flock_call = nullptr);

  State state() const { return lock_.state(); }
  // Only a held lock lets its holder write: one taken by another, or one that could not be
  // tried, refuses every write (CompanyLockFailureMessage says why).
  bool Held() const { return lock_.state() == State::kHeld; }
  bool TakenByAnother() const { return lock_.state() == State::kTaken; }
  // Why the lock could not be tried (FileLock::error), 0 otherwise.
  int error() const { return lock_.error(); }
  const std::filesystem::path& lock_file() const { return lock_.path(); }
  // What the lock file says about the process that holds it ("" when it says nothing).
  const std::string& other_holder() const { return other_holder_; }

 private:
  FileLock lock_;
  std::string other_holder_;
};

// "name (process 1234 on host)": who this process is, for the lock file.
std::string DescribeThisProcess(const std::string& name);

}  // namespace rokuvane
