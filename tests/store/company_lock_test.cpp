#include "store/company_lock.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>

#include "support/file_bytes.h"
#include "support/other_process_lock.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace rokuvane {
namespace {

using State = CompanyLock::State;

TEST(CompanyLockTest, ASecondWriterInAnotherProcessIsRefusedAndToldWhoWrites) {
  testing::TempDir company;
  {
    const testing::OtherProcessLock copy_a(company.path(), "copy A");
    ASSERT_TRUE(copy_a.held());
    CompanyLock copy_b(company.path(), "copy B");
    EXPECT_TRUE(copy_b.TakenByAnother());
    EXPECT_EQ(copy_b.other_holder(), "copy A");
  }
  // The writer ended: the company is free again, and the new holder says so.
  CompanyLock again(company.path(), "copy B");
  EXPECT_EQ(again.state(), State::kHeld);
  std::ifstream file(company / kCompanyLockFileName);
  std::string line;
  std::getline(file, line);
  EXPECT_EQ(line, "copy B");
}

TEST(CompanyLockTest, OtherCompaniesDoNotInterfere) {
  testing::TempDir one;
  testing::TempDir two;
  const testing::OtherProcessLock other(one.path(), "copy A");
  ASSERT_TRUE(other.held());
  EXPECT_EQ(CompanyLock(two.path(), "copy B").state(), State::kHeld);
}

TEST(CompanyLockTest, ADamagedLockFileNamesNothingStrange) {
  testing::TempDir company;
  CompanyLock first(company.path(), "");
  std::ofstream(company / kCompanyLockFileName, std::ios::binary) << "a\x01\x1b[2Jb\xff\ncd";
  CompanyLock second(company.path(), "other");
  EXPECT_TRUE(second.TakenByAnother());
  EXPECT_EQ(second.other_holder(), "a[2Jb");
}

// A lock that cannot be tried is neither held nor taken: the writer is refused, told why.
TEST(CompanyLockTest, ALinkInPlaceOfTheLockFileIsNeverFollowed) {
  testing::TempDir company;
  const std::filesystem::path master = company / "kaisya.mas";
  testing::WriteFileBytes(master, "company master");
  std::filesystem::create_symlink(master, company / kCompanyLockFileName);
  CompanyLock lock(company.path(), "copy A");
  EXPECT_EQ(lock.state(), State::kUnchecked);
  EXPECT_FALSE(lock.Held());
  EXPECT_FALSE(lock.TakenByAnother());
  EXPECT_EQ(lock.error(), ELOOP);
  EXPECT_EQ(lock.lock_file(), company / kCompanyLockFileName);
  EXPECT_EQ(testing::ReadFileBytes(master), "company master");
}

TEST(CompanyLockTest, ALockFileTheUserMayNotWriteIsRefused) {
  // Root writes any file whatever its mode: as root the check runs as the user "nobody".
  testing::TempDir company;
  const std::filesystem::path file = company / kCompanyLockFileName;
  testing::WriteFileBytes(file, "");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
    return CompanyLock(company.path(), "copy A").Held();  // the same folder, a writable file
  }));
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
    const CompanyLock lock(company.path(), "copy A");
    return lock.state() == State::kUnchecked && lock.error() == EACCES;
  }));
}

int FlockWithoutLocks(int, int) {
  errno = ENOLCK;
  return -1;
}
int FlockFailingOtherwise(int, int) {
  errno = EIO;
  return -1;
}
int FlockInterruptedOnce(int fd, int operation) {
  static bool interrupted = false;
  if (!std::exchange(interrupted, true)) {
    errno = EINTR;
    return -1;
  }
  return ::flock(fd, operation);
}

TEST(CompanyLockTest, AFlockThatFailsLeavesTheLockUntriedAndTheFileUnwritten) {
  struct Case {
    FlockCall call;
    int error;
  };
  for (const Case& c : {Case{FlockWithoutLocks, ENOLCK}, Case{FlockFailingOtherwise, EIO}}) {
    SCOPED_TRACE(c.error);
    testing::TempDir company;
    testing::WriteFileBytes(company / kCompanyLockFileName, "Rokuvane (process 1 on office)\n");
    const CompanyLock lock(company.path(), "copy A", c.call);
    EXPECT_EQ(lock.state(), State::kUnchecked);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(lock.error(), c.error);
    EXPECT_EQ(testing::ReadFileBytes(company / kCompanyLockFileName),
              "Rokuvane (process 1 on office)\n");
  }
  // An interrupted flock is tried again.
  testing::TempDir company;
  EXPECT_TRUE(CompanyLock(company.path(), "copy A", FlockInterruptedOnce).Held());
}

TEST(CompanyLockTest, ALockFileThatIsAnotherNameOfAFileIsNotEmptied) {
  // A hard link to the company master: the lock holds, but the holder's line is not written.
  testing::TempDir company;
  const std::filesystem::path master = company / "kaisya.mas";
  testing::WriteFileBytes(master, "company master");
  std::filesystem::create_hard_link(master, company / kCompanyLockFileName);
  const CompanyLock lock(company.path(), "copy A");
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(testing::ReadFileBytes(master), "company master");
}

TEST(CompanyLockTest, ThisProcessIsDescribedByNameAndNumber) {
  const std::string text = DescribeThisProcess("rokuvane-tool recompute");
  EXPECT_TRUE(text.starts_with("rokuvane-tool recompute (process " + std::to_string(getpid())))
      << text;
}

}  // namespace
}  // namespace rokuvane
