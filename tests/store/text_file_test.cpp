/*
 * Pins down how a folder's text files are listed and how one file is read, with inputs built in a
 * fresh temporary folder for each test. Listing returns paths and hands a real failure back
 * through an error code, while reading throws a FileError that names the path at fault. A folder
 * that is missing, or is really a file, counts as having no files and is no error.
 */
#include "store/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace rokuvane {
namespace {

using testing::WriteFileBytes;

TEST(FilesInTest, TheFilesWithTheExtensionOrNoneWithTheReasonItCannotList) {
  testing::TempDir dir;
  // Starts as a failure, so the check below proves that listing a missing folder clears the code
  // and does not just leave it alone.
  std::error_code error = std::make_error_code(std::errc::io_error);
  EXPECT_TRUE(FilesIn(dir / "none", ".txt", error).empty());
  EXPECT_FALSE(error);
  WriteFileBytes(dir / "file", "x");
  EXPECT_TRUE(FilesIn(dir / "file", ".txt", error).empty());
  EXPECT_FALSE(error);

  const std::filesystem::path folder = dir / "rules";
  std::filesystem::create_directory(folder);
  WriteFileBytes(folder / "2026.txt", "");
  WriteFileBytes(folder / "notes.md", "");
  EXPECT_EQ(FilesIn(folder, ".txt", error),
            std::vector<std::filesystem::path>{folder / "2026.txt"});
  EXPECT_FALSE(error);
  // A folder that can be entered but not listed.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_exec |
                                           std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_exec);
  // Root may list a folder whatever its permission bits say, so the refusal only shows up under an
  // unprivileged user.
  EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
    std::error_code listing;
    return FilesIn(folder, ".txt", listing).empty() &&
           listing == std::make_error_code(std::errc::permission_denied);
  }));
  // Gives the read and write bits back, without which the folder's entries could not be listed and
  // removed.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

TEST(ReadTextFilesInTest, EveryFileWithTheExtensionWithItsBytes) {
  testing::TempDir dir;
  WriteFileBytes(dir / "2026.txt", "label a\n");
  WriteFileBytes(dir / "2027.txt", "");
  WriteFileBytes(dir / "notes.md", "not read");
  // The extension runs from the last dot, so this one is ".bak" although ".txt" occurs in the
  // name.
  WriteFileBytes(dir / "2028.txt.bak", "not read");
  std::vector<NamedText> files = ReadTextFilesIn(dir.path(), ".txt");
  // The file system fixes no order of entries, so the result is sorted before it is checked by
  // position.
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
  // The folder's name has the right extension, so it is picked up and then fails as a file.
  std::filesystem::create_directory(dir / "2026.txt");
  try {
    ReadTextFilesIn(dir.path(), ".txt");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.source(), (dir / "2026.txt").string());
  }
}

TEST(ReadTextFileTest, OnlyARegularFileIsRead) {
  testing::TempDir dir;
  WriteFileBytes(dir / "kaisya.ini", "[Transfer]\r\n");
  std::filesystem::create_symlink(dir / "kaisya.ini", dir / "link.ini");
  EXPECT_EQ(ReadTextFile(dir / "link.ini"), "[Transfer]\r\n");
  // A pipe with no writer, a device and a folder in place of a file: each refused at once,
  // never waited on or read without end.
  ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "device.ini");
  // Reading /dev/null would succeed with no bytes, so only a look at the kind of file can refuse
  // it.
  std::filesystem::create_symlink("/dev/null", dir / "empty.ini");
  std::filesystem::create_directory(dir / "folder.ini");
  for (const char* name : {"pipe.ini", "device.ini", "empty.ini", "folder.ini"}) {
    try {
      ReadTextFile(dir / name);
      ADD_FAILURE() << name << " was read";
    } catch (const FileError& error) {
      EXPECT_EQ(error.source(), (dir / name).string()) << name;
    }
  }
  EXPECT_THROW(ReadTextFile(dir / "none.ini"), FileError);
}

}  // namespace
}  // namespace rokuvane
