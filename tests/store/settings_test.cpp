#include "store/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/profile.h"
#include "support/file_bytes.h"
#include "support/first_run_notes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;
using namespace std::string_literals;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

using testing::kFirstRunNotes;

TEST(SettingsFilePathTest, LowerCaseProgramNameBesideTheProgram) {
  struct Case {
    std::string executable;
    std::string settings;
  };
  for (const Case& c : {Case{"/opt/rokuvane/rokuvane", "/opt/rokuvane/rokuvane.ini"},
                        Case{"/opt/rokuvane/Rokuvane", "/opt/rokuvane/rokuvane.ini"},
                        Case{"/opt/RK/ROKUVANE.EXE", "/opt/RK/rokuvane.ini"},
                        Case{"/rokuvane", "/rokuvane.ini"}, Case{"rokuvane", "rokuvane.ini"}}) {
    EXPECT_EQ(SettingsFilePath(c.executable).string(), c.settings) << c.executable;
  }
  EXPECT_EQ(ProgramDirectory("/opt/rokuvane/rokuvane"), std::filesystem::path("/opt/rokuvane"));
  // An installed program keeps the same name in its per-user program directory.
  EXPECT_EQ(SettingsFilePath("/home/me/.local/share/rokuvane", "/usr/bin/Rokuvane").string(),
            "/home/me/.local/share/rokuvane/rokuvane.ini");
}

TEST(SettingsFilePathTest, RunningProgramIsFound) {
  std::filesystem::path executable = CurrentExecutablePath();
  EXPECT_TRUE(std::filesystem::is_regular_file(executable));
  EXPECT_EQ(SettingsFilePath(executable).parent_path(), executable.parent_path());
}

struct ConversionCase {
  const char* name;
  std::string before;
  SettingsCheck result;
  std::string after;
};

class CheckSettingsFileTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CheckSettingsFileTest, ConvertsOnlyFilesWithoutMainSection) {
  TempDir dir;
  auto path = dir / "rokuvane.ini";
  WriteFileBytes(path, GetParam().before);
  EXPECT_EQ(CheckSettingsFile(path), GetParam().result);
  EXPECT_EQ(ReadFileBytes(path), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckSettingsFileTest,
    ::testing::Values(
        ConversionCase{"PathLineOnly", "path=/opt/rk/Data/\r\n", SettingsCheck::kConverted,
                       "[Main]\r\npath=/opt/rk/Data/\r\nVer=131\r\n\r\n"},
        ConversionCase{"NotesThenPath", kFirstRunNotes + "path=/opt/rk/Data/\r\n",
                       SettingsCheck::kConverted,
                       kFirstRunNotes + "[Main]\r\npath=/opt/rk/Data/\r\nVer=131\r\n\r\n"},
        ConversionCase{"LinesAfterPathKept", "path=/d/\r\nOther=1\r\n[PrintForm]\r\nOpPrn=True",
                       SettingsCheck::kConverted,
                       "[Main]\r\npath=/d/\r\nOther=1\r\nVer=131\r\n[PrintForm]\r\nOpPrn=True\r\n"
                       "\r\n"},
        ConversionCase{"LineEndsBecomeCrLf", "note\npath=/d/\rx=1\n", SettingsCheck::kConverted,
                       "note\r\n[Main]\r\npath=/d/\r\nx=1\r\nVer=131\r\n\r\n"},
        ConversionCase{"InvalidBytesKept", "\xFF\x83\r\npath=/\xFE/\r\n", SettingsCheck::kConverted,
                       "\xFF\x83\r\n[Main]\r\npath=/\xFE/\r\nVer=131\r\n\r\n"},
        ConversionCase{"NoPathLine", "just notes\r\n", SettingsCheck::kConverted,
                       "just notes\r\n\r\n[Main]\r\nVer=131\r\n"},
        ConversionCase{"EmptyFile", "", SettingsCheck::kConverted, "\r\n[Main]\r\nVer=131\r\n"},
        ConversionCase{"MainSectionFirst", "[Main]\r\npath=/d/\r\n", SettingsCheck::kCurrent,
                       "[Main]\r\npath=/d/\r\n"},
        ConversionCase{"MainSectionAfterNotes", kFirstRunNotes + "[Main]\npath=/d/",
                       SettingsCheck::kCurrent, kFirstRunNotes + "[Main]\npath=/d/"},
        ConversionCase{"MainSectionWithTrailingText", "path=/d/\r\n[Main] old\r\n",
                       SettingsCheck::kCurrent, "path=/d/\r\n[Main] old\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckSettingsFileTest, MissingFileIsLeftMissing) {
  TempDir dir;
  EXPECT_EQ(CheckSettingsFile(dir / "rokuvane.ini"), SettingsCheck::kNoFile);
  EXPECT_FALSE(std::filesystem::exists(dir / "rokuvane.ini"));
}

TEST(StampSettingsVersionTest, WritesVersionOnlyWhenItDiffers) {
  struct Case {
    std::string before;
    std::string after;
  };
  for (const Case& c : {Case{"[Main]\r\nVer=100\r\n", "[Main]\r\nVer=131\r\n"},
                        Case{"[Main]\r\npath=/d/\r\n", "[Main]\r\npath=/d/\r\nVer=131\r\n"},
                        // Already current: a rewrite would have tidied the blanks away.
                        Case{"[Main]\r\n Ver = 131 \r\n", "[Main]\r\n Ver = 131 \r\n"}}) {
    TempDir dir;
    auto path = dir / "rokuvane.ini";
    WriteFileBytes(path, c.before);
    StampSettingsVersion(path);
    EXPECT_EQ(ReadFileBytes(path), c.after) << c.before;
  }
}

struct StoredPathCase {
  const char* name;
  std::string value;
  std::string company_path;
};

class ReadCompanyPathTest : public ::testing::TestWithParam<StoredPathCase> {};

TEST_P(ReadCompanyPathTest, RelativeValueLiesInTheProgramDirectory) {
  TempDir dir;
  const std::filesystem::path settings = dir / "rokuvane.ini";
  WriteFileBytes(settings, "[Main]\r\npath=" + GetParam().value + "\r\n");
  EXPECT_EQ(ReadCompanyPath(settings, "/opt/rk"), GetParam().company_path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCompanyPathTest,
    ::testing::Values(StoredPathCase{"Absolute", "/srv/rk/Data/", "/srv/rk/Data/"},
                      StoredPathCase{"AbsoluteWithoutSeparator", "/srv/rk/Data", "/srv/rk/Data/"},
                      StoredPathCase{"Relative", "Data/", "/opt/rk/Data/"},
                      StoredPathCase{"RelativeWithoutSeparator", "Data", "/opt/rk/Data/"},
                      StoredPathCase{"RelativeTwoLevels", "Data/Shop/", "/opt/rk/Data/Shop/"},
                      StoredPathCase{"Missing", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteCompanyPathTest, WritesNothingWhenThePathCannotBeStored) {
  TempDir dir;
  const std::filesystem::path settings = dir / "rokuvane.ini";
  WriteFileBytes(settings, "[Main]\r\npath=/srv/rk/Data/\r\n");
  EXPECT_FALSE(WriteCompanyPath(settings, "/home/josé/rk", "/home/josé/Data/"));
  EXPECT_EQ(ReadFileBytes(settings), "[Main]\r\npath=/srv/rk/Data/\r\n");
  EXPECT_TRUE(WriteCompanyPath(settings, "/home/josé/rk", "/home/josé/rk/Data/"));
  EXPECT_EQ(ReadFileBytes(settings), "[Main]\r\npath=Data/\r\n");
}

}  // namespace
}  // namespace rokuvane
