#include "store/company_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/other_process_lock.h"
#include "support/temp_dir.h"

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

TEST(CompanyLockTest, ThisProcessIsDescribedByNameAndNumber) {
  const std::string text = DescribeThisProcess("rokuvane-tool recompute");
  EXPECT_TRUE(text.starts_with("rokuvane-tool recompute (process " + std::to_string(getpid())))
      << text;
}

}  // namespace
}  // namespace rokuvane
