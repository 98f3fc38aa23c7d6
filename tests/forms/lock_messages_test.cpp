#include "forms/lock_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/temp_dir.h"

namespace rokuvane {
namespace {

int FlockWithoutLocks(int, int) {
  errno = ENOLCK;
  return -1;
}

TEST(LockMessagesTest, TheRefusalNamesTheFolderTheLockFileAndWhy) {
  testing::TempDir company;
  const std::string company_path = company.path().string() + "/";
  const CompanyLock lock(company_path, "Rokuvane", FlockWithoutLocks);
  ASSERT_EQ(lock.state(), CompanyLock::State::kUnchecked);
  EXPECT_EQ(CompanyLockFailureMessage(company_path, lock),
            "この会社のデータをロックできないため、データを書き込めません。\r"
            "フォルダー：" +
                company_path + "\rロックファイル：" + company_path +
                "rokuvane-company.lock\r"
                "エラー：この場所では、ファイルのロックが使えません。（No locks available）");
}

TEST(LockMessagesTest, EachErrorHasAReasonAndTheSystemsWords) {
  struct Case {
    int error;
    const char* text;
  };
  const Case cases[] = {
      {ELOOP, "ロックファイルがリンクになっています。（Too many levels of symbolic links）"},
      {EACCES, "ロックファイルに書き込む権限がありません。（Permission denied）"},
      {EROFS, "書き込みのできない場所です。（Read-only file system）"},
      {ENOENT, "フォルダーがありません。（No such file or directory）"},
      {EISDIR, "ロックファイルと同じ名前のフォルダーがあります。（Is a directory）"},
      {ENOSPC, "ディスクの空きが足りません。（No space left on device）"},
      {EIO, "ロックファイルを使えません。（Input/output error）"},
  };
  for (const Case& c : cases) EXPECT_EQ(LockErrorText(c.error), c.text) << c.error;
}

}  // namespace
}  // namespace rokuvane
