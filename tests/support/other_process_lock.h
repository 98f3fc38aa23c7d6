#pragma once
// Another process that holds a company's lock, as a second copy of the program or the tool
// would, until this object is destroyed.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/company_lock.h"

namespace rokuvane::testing {

class OtherProcessLock {
 public:
  OtherProcessLock(const std::filesystem::path& company_folder, const std::string& holder) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      ::close(ready[0]);
      ::close(release_[1]);
      CompanyLock lock(company_folder, holder);
      const char held = lock.state() == CompanyLock::State::kHeld ? 'y' : 'n';
      if (write(ready[1], &held, 1) != 1) _exit(2);
      char ignored;
      while (read(release_[0], &ignored, 1) > 0) {
      }
      _exit(0);
    }
    ::close(ready[1]);
    ::close(release_[0]);
    char held = 0;
    held_ = read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
  }
  ~OtherProcessLock() {
    if (child_ <= 0) return;
    ::close(release_[1]);
    int status = 0;
    waitpid(child_, &status, 0);
  }
  OtherProcessLock(const OtherProcessLock&) = delete;
  OtherProcessLock& operator=(const OtherProcessLock&) = delete;

  // The other process took the lock.
  bool held() const { return held_; }

 private:
  pid_t child_ = -1;
  int release_[2] = {-1, -1};
  bool held_ = false;
};

}  // namespace rokuvane::testing
