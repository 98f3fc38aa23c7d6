/*
 * Takes employee details from typed structs through SetDetail and SetMunicipalityOn into an
 * EmployeeDetails, out to a file and back again. Expected files are compared as raw bytes, so
 * encoding, line ends and the order of sections and keys are all pinned. A value that would not
 * read back is refused when it is set. A damaged date passes Read and is refused when DetailOf
 * asks for that employee.
 */
#include "store/employee_details.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "store/sjis.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

EmployeeDetail Yamada() {
  EmployeeDetail d;
  d.kana = "ﾔﾏﾀﾞ ﾀﾛｳ";
  d.born = CalendarDate{1980, 1, 1};
  d.address = "愛知県名古屋市中区栄三丁目１５番３３号";
  return d;
}

TEST(EmployeeDetailsTest, MissingFileHasNoEmployees) {
  TempDir dir;
  const EmployeeDetails details = EmployeeDetails::Read(dir / kEmployeeDetailsFileName);
  EXPECT_EQ(details, EmployeeDetails{});
  EXPECT_EQ(DetailOf(details, 12), EmployeeDetail{});
  EXPECT_EQ(MunicipalityOn(details, 12, 2027), "");
  EXPECT_TRUE(details.Codes().empty());
}

TEST(EmployeeDetailsTest, WritesCodePage932AndReadsItBack) {
  TempDir dir;
  const std::filesystem::path path = dir / kEmployeeDetailsFileName;
  EmployeeDetails details;
  SetDetail(details, 12, Yamada());
  SetMunicipalityOn(details, 12, 2027, "名古屋市中区");
  // Code 3 is set after code 12 to show that sections keep the order in which they were added and
  // are not sorted by code.
  EmployeeDetail left;
  left.left = CalendarDate{2026, 8, 31};
  SetDetail(details, 3, left);
  details.Write(path);

  EXPECT_EQ(ReadFileBytes(path),
            EncodeSjis("[12]\r\nKana=ﾔﾏﾀﾞ ﾀﾛｳ\r\nBorn=1980-01-01\r\n"
                       "Address=愛知県名古屋市中区栄三丁目１５番３３号\r\n"
                       "Municipality.2027=名古屋市中区\r\n[3]\r\nLeft=2026-08-31\r\n"));
  const EmployeeDetails read = EmployeeDetails::Read(path);
  EXPECT_EQ(DetailOf(read, 12), Yamada());
  EXPECT_EQ(DetailOf(read, 3), left);
  EXPECT_EQ(MunicipalityOn(read, 12, 2027), "名古屋市中区");
  // The municipality is stored under a key with its year, so the entry for 2027 does not answer
  // for 2026.
  EXPECT_EQ(MunicipalityOn(read, 12, 2026), "");
  EXPECT_EQ(read.Codes(), (std::vector<std::int16_t>{12, 3}));
}

TEST(EmployeeDetailsTest, RewriteKeepsUnknownEntriesByteForByte) {
  // A later release's grades, a comment, LF line ends and a section that is not a code stay as
  // they were; a detail emptied takes its key out.
  TempDir dir;
  const std::filesystem::path path = dir / kEmployeeDetailsFileName;
  // [012] is not another spelling of [12]: its Kana must neither reach employee 12 nor be
  // rewritten.
  const std::string before = EncodeSjis(
      "; hand-written\r\n[12]\nKana=ﾔﾏﾀﾞ\nGrade.2026-09=22\nBorn=1980-01-01\n"
      "[Notes]\r\nx=y\r\n[012]\r\nKana=z\r\n");
  WriteFileBytes(path, before);
  EmployeeDetails details = EmployeeDetails::Read(path);
  details.Write(path);
  EXPECT_EQ(ReadFileBytes(path), before);

  EmployeeDetail changed = DetailOf(details, 12);
  changed.kana = "ﾔﾏﾀﾞ ﾀﾛｳ";
  // Clearing the date removes its whole line, while the changed Kana line keeps its place and its
  // bare LF.
  changed.born.reset();
  SetDetail(details, 12, changed);
  details.Write(path);
  EXPECT_EQ(ReadFileBytes(path),
            EncodeSjis("; hand-written\r\n[12]\nKana=ﾔﾏﾀﾞ ﾀﾛｳ\nGrade.2026-09=22\n"
                       "[Notes]\r\nx=y\r\n[012]\r\nKana=z\r\n"));
  EXPECT_EQ(details.Codes(), std::vector<std::int16_t>{12});
  EXPECT_EQ(details.Get(12, EmployeeDetailKey{"Grade.2026-09"}), "22");
}

TEST(EmployeeDetailsTest, RefusesWhatCannotReadBack) {
  EmployeeDetails details;
  EmployeeDetail d;
  d.address = "line\r\nbreak";
  EXPECT_THROW(SetDetail(details, 1, d), std::invalid_argument);
  d.address = " padded";
  EXPECT_THROW(SetDetail(details, 1, d), std::invalid_argument);
  d.address = std::string(126, 'x') + "住";  // 128 bytes: the reader would cut it
  EXPECT_THROW(SetDetail(details, 1, d), std::invalid_argument);
  d.address = "\xF0\x9F\x98\x80";  // not code page 932
  EXPECT_THROW(SetDetail(details, 1, d), std::invalid_argument);
  // A refused set must leave nothing behind, not even an empty [1] section.
  EXPECT_EQ(details, EmployeeDetails{});
  // The limit counts code page 932 bytes: 125 plus 2 for the kanji is 127, although this UTF-8
  // string is itself 128 bytes long.
  d.address = std::string(125, 'x') + "住";  // 127 bytes
  SetDetail(details, 1, d);
  EXPECT_EQ(DetailOf(details, 1).address, d.address);
}

TEST(EmployeeDetailsTest, ADamagedDateIsNamedNeverTakenForNone) {
  TempDir dir;
  const std::filesystem::path path = dir / kEmployeeDetailsFileName;
  // The text has the right shape, but February has no 30th day, so checking the digits alone would
  // let it through.
  WriteFileBytes(path, "[7]\r\nBorn=1980-02-30\r\n");
  const EmployeeDetails details = EmployeeDetails::Read(path);
  try {
    DetailOf(details, 7);
    FAIL() << "a damaged date was read";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "[7] Born: \"1980-02-30\" is not a date yyyy-mm-dd");
  }
}

TEST(EmployeeDetailsTest, AFileThatCannotBeReadIsAnError) {
  TempDir dir;
  // A directory under the file's name exists but cannot be read, so it must not pass for the
  // missing file that gives empty details.
  std::filesystem::create_directory(dir / kEmployeeDetailsFileName);
  EXPECT_THROW(EmployeeDetails::Read(dir / kEmployeeDetailsFileName), FileError);
}

}  // namespace
}  // namespace rokuvane
