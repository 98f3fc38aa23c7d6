#include "store/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::WriteFileBytes;

TEST(ReadTextFilesInTest, EveryFileWithTheExtensionWithItsBytes) {
  testing::TempDir dir;
  WriteFileBytes(dir / "2026.txt", "label a\n");
  WriteFileBytes(dir / "2027.txt", "");
  WriteFileBytes(dir / "notes.md", "not read");
  WriteFileBytes(dir / "2028.txt.bak", "not read");
  std::vector<NamedText> files = ReadTextFilesIn(dir.path(), ".txt");
  std::sort(files.begin(), files.end(),
            [](const NamedText& a, const NamedText& b) { return a.path < b.path; });
  ASSERT_EQ(files.size(), 2U);
  EXPECT_EQ(files[0].path, dir / "2026.txt");
  EXPECT_EQ(files[0].text, "label a\n");
  EXPECT_EQ(files[1].path, dir / "2027.txt");
  EXPECT_EQ(files[1].text, "");
}

TEST(ReadTextFilesInTest, AMissingFolderOrAFileInPlaceOfItHasNone) {
  testing::TempDir dir;
  EXPECT_TRUE(ReadTextFilesIn(dir / "none", ".txt").empty());
  WriteFileBytes(dir / "file", "x");
  EXPECT_TRUE(ReadTextFilesIn(dir / "file", ".txt").empty());
}

TEST(ReadTextFilesInTest, AnEntryThatCannotBeReadIsAFileErrorNamingIt) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir / "2026.txt");
  try {
    ReadTextFilesIn(dir.path(), ".txt");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.source(), (dir / "2026.txt").string());
  }
}

}  // namespace
}  // namespace rokuvane
