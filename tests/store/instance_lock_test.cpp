/*
 * Checks the lock that lets one copy of the program run per program directory. Locks are taken on
 * temporary directories, within one process and from forked children, and the state shows whether
 * the lock was obtained, was already taken or could not be tried. The lock must end with its
 * holder, even after a crash, and must not live on in programs the holder started.
 */
#include "store/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using State = InstanceLock::State;

// Runs `child` in a forked process and returns its exit status.
template <typename Child>
int InChild(Child child) {
  pid_t pid = fork();
  // _exit ends the child without running the exit handlers it copied from the test program.
  if (pid == 0) _exit(child());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(InstanceLockTest, FirstCopyHoldsAndSecondIsTurnedAway) {
  testing::TempDir dir;
  InstanceLock first(dir.path());
  EXPECT_EQ(first.state(), State::kHeld);
  EXPECT_FALSE(first.AnotherCopyRuns());

  InstanceLock second(dir.path());
  // A second object is refused even within the same process, so the lock belongs to the object and
  // not to the process.
  EXPECT_EQ(second.state(), State::kTaken);
  EXPECT_TRUE(second.AnotherCopyRuns());
}

TEST(InstanceLockTest, ReleasedWhenTheHolderIsGone) {
  testing::TempDir dir;
  { InstanceLock first(dir.path()); }
  InstanceLock again(dir.path());
  EXPECT_EQ(again.state(), State::kHeld);
}

TEST(InstanceLockTest, OtherProgramDirectoriesDoNotInterfere) {
  testing::TempDir one;
  testing::TempDir two;
  InstanceLock first(one.path());
  InstanceLock second(two.path());
  EXPECT_EQ(first.state(), State::kHeld);
  EXPECT_EQ(second.state(), State::kHeld);
}

TEST(InstanceLockTest, RunningCopyInAnotherProcessIsSeen) {
  testing::TempDir dir;
  InstanceLock mine(dir.path());
  ASSERT_EQ(mine.state(), State::kHeld);
  // The child turns the answer into an exit status, with 0 meaning that the parent's lock was
  // seen.
  int status = InChild([&] { return InstanceLock(dir.path()).AnotherCopyRuns() ? 0 : 1; });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(InstanceLockTest, CrashedCopyLeavesNoStuckLock) {
  testing::TempDir dir;
  int status = InChild([&] {
    auto* held = new InstanceLock(dir.path());  // never released: the process dies holding it
    // Returning here gives a normal exit, so the signal check below fails if the child never had
    // the lock.
    if (held->state() != State::kHeld) return 1;
    std::abort();
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  InstanceLock after(dir.path());
  EXPECT_EQ(after.state(), State::kHeld);
}

TEST(InstanceLockTest, LockIsNotInheritedByStartedPrograms) {
  testing::TempDir dir;
  // The optional lets the test release the lock at a chosen moment.
  std::optional<InstanceLock> mine(std::in_place, dir.path());
  ASSERT_EQ(mine->state(), State::kHeld);
  // A started program (here a shell waiting on its input) must not keep the lock once its
  // starter let it go. `exec_seen` closes when the child has replaced itself by the shell.
  int input[2];
  int exec_seen[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe2(exec_seen, O_CLOEXEC), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0);
    close(input[0]);
    close(input[1]);
    execl("/bin/sh", "sh", "-c", "read line", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  // The parent's own write end must go first, or the read below would never meet the end of the
  // pipe.
  close(exec_seen[1]);
  char byte;
  // Until exec, the child holds copies of all the parent's descriptors; the zero bytes read here
  // show that this stage is over.
  ASSERT_EQ(read(exec_seen[0], &byte, 1), 0);
  close(exec_seen[0]);

  mine.reset();
  InstanceLock after(dir.path());
  EXPECT_EQ(after.state(), State::kHeld);
  // The shell had to keep running during the check. Closing its input now ends it, so waitpid can
  // return.
  close(input[1]);
  waitpid(pid, nullptr, 0);
}

TEST(InstanceLockTest, UnopenableFolderIsUnchecked) {
  testing::TempDir dir;
  InstanceLock lock(dir.path() / "missing");
  // A failed attempt is not reported as another copy.
  EXPECT_EQ(lock.state(), State::kUnchecked);
  EXPECT_FALSE(lock.AnotherCopyRuns());
}

}  // namespace
}  // namespace rokuvane
