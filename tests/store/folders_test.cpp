/*
 * Decides which folders may hold a company's data, creates company and year folders, and turns a
 * company path into text that fits the settings file. UseOfFolder classifies a folder by its place
 * and content; the folder list, the check of a typed name and EnsureCompanyFolder are all tested
 * against the same program directory tree. Folder creation announces the missing folder first and
 * creates it afterwards. The table tests at the end cover year text, path splitting, folder names
 * and the choice between absolute and relative storage.
 */
#include "store/folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "store/profile.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;
using namespace std::string_literals;

// Collects the folders announced as missing, in order.
struct MessageLog {
  std::vector<std::string> shown;
  // The returned function points back at this log, so the log must stay alive and in place as long
  // as the function is in use.
  AnnounceMissingFolder callback() {
    return [this](const MissingFolder& folder) { shown.push_back(folder.path); };
  }
};

// Company paths carry a final separator, which lets a year be appended as plain text. The folder
// itself is not created here.
std::string CompanyPathIn(const TempDir& dir, const std::string& name) {
  return (dir.path() / name).string() + "/";
}

TEST(EnsureCompanyFolderTest, MissingFolderIsCreatedAfterTheMessage) {
  TempDir dir;
  std::string company = CompanyPathIn(dir, "Data");
  MessageLog log;
  // A lambda of its own is used in place of log.callback() so that the disk can be looked at in
  // the moment of the announcement.
  EnsureCompanyFolder(dir.path(), company, [&](const MissingFolder& folder) {
    EXPECT_FALSE(std::filesystem::exists(company)) << "created before the message";
    log.shown.push_back(folder.path);
  });
  EXPECT_EQ(log.shown, std::vector<std::string>{company});
  EXPECT_TRUE(std::filesystem::is_directory(company));
}

TEST(EnsureCompanyFolderTest, ExistingFolderGivesNoMessage) {
  TempDir dir;
  std::string company = CompanyPathIn(dir, "Data");
  std::filesystem::create_directory(company);
  MessageLog log;
  EnsureCompanyFolder(dir.path(), company, log.callback());
  EXPECT_TRUE(log.shown.empty());
}

TEST(EnsureCompanyFolderTest, MissingParentIsAPathError) {
  TempDir dir;
  // The parent "gone" does not exist either. Just the last level may be created, so this has to
  // fail and not build the whole chain.
  std::string company = CompanyPathIn(dir, "gone/Data");
  MessageLog log;
  try {
    EnsureCompanyFolder(dir.path(), company, log.callback());
    FAIL() << "no error for a missing parent";
  } catch (const FileError& error) {
    EXPECT_EQ(error.number(), kErrPathNotFound);
  }
  // The message comes before the attempt, so it is shown once even though the creation then fails.
  EXPECT_EQ(log.shown.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

TEST(EnsureCompanyFolderTest, FileInTheWayIsAnError) {
  TempDir dir;
  // The name is taken by a plain file, so the folder neither exists nor can be created.
  std::ofstream(dir / "Data") << "not a folder";
  MessageLog log;
  EXPECT_THROW(EnsureCompanyFolder(dir.path(), CompanyPathIn(dir, "Data"), log.callback()),
               FileError);
}

// The program's own folders and what a folder beside them would be as the company folder.
class ProgramDirFixture : public ::testing::Test {
 protected:
  // Data holds kaisya.mas but no Jyugyo.mas, and Staff the reverse, so either file alone must mark
  // a company folder. New stays empty and Notes holds a file that is neither of the two.
  ProgramDirFixture() {
    std::filesystem::create_directories(program() / "withholding");
    std::ofstream(program() / "withholding" / "2026.txt") << "label x\n";
    std::filesystem::create_directories(program() / "help");
    std::ofstream(program() / "help" / "rokuvane.qhc") << "help";
    std::filesystem::create_directories(program() / "Data" / "2026");
    std::ofstream(program() / "Data" / "kaisya.mas") << std::string(672, '\0');
    std::filesystem::create_directories(program() / "Staff");
    std::ofstream(program() / "Staff" / "Jyugyo.mas") << std::string(768, '\0');
    std::filesystem::create_directories(program() / "New");
    std::filesystem::create_directories(program() / "Notes");
    std::ofstream(program() / "Notes" / "memo.txt") << "memo";
    std::ofstream(program() / "rokuvane.ini") << "[Main]\r\n";
  }
  // The program directory sits one level below the temporary one, which leaves room for siblings
  // and for a parent that contains it.
  std::filesystem::path program() const { return dir_.path() / "rk"; }

  TempDir dir_;
};

using FolderUseTest = ProgramDirFixture;

TEST_F(FolderUseTest, EachFolderIsWhatItHolds) {
  namespace fs = std::filesystem;
  // The link lies outside the program directory but leads into it, so comparing the path text
  // alone would miss it.
  fs::create_directory_symlink(program() / "help", dir_.path() / "help-link");
  // The same folder appears with and without a final separator and by way of "..", since the
  // spelling must not change the answer. The program directory itself is off limits, while its
  // parent is merely kOther.
  const struct {
    fs::path folder;
    FolderUse use;
  } cases[] = {
      {program() / "Data", FolderUse::kCompany},
      {program() / "Data/", FolderUse::kCompany},
      {program() / "Staff", FolderUse::kCompany},
      {program() / "New", FolderUse::kEmpty},
      {program() / "Gone", FolderUse::kMissing},
      {program() / "Notes", FolderUse::kOther},
      {program() / "rokuvane.ini", FolderUse::kFile},
      {program(), FolderUse::kProgram},
      {program() / "", FolderUse::kProgram},
      {program() / "help", FolderUse::kProgram},
      {program() / "help/", FolderUse::kProgram},
      {program() / "withholding", FolderUse::kProgram},
      // Every folder of shipped data, missing or not.
      {program() / "year_end", FolderUse::kProgram},
      {program() / "social_insurance", FolderUse::kProgram},
      {program() / "minimum_wage", FolderUse::kProgram},
      {program() / "employment_insurance", FolderUse::kProgram},
      {program() / "help" / "Sub", FolderUse::kProgram},  // missing, but inside the help
      {program() / "Data" / ".." / "help", FolderUse::kProgram},
      {dir_.path() / "help-link", FolderUse::kProgram},
      {dir_.path(), FolderUse::kOther},  // holds the program directory
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UseOfFolder(program(), c.folder), c.use) << c.folder;
  }
  // An empty help folder is still the program's.
  fs::remove_all(program() / "help");
  // Judged by content alone this folder would be kEmpty and could be taken for a new company, so
  // its place has to decide first.
  fs::create_directory(program() / "help");
  EXPECT_EQ(UseOfFolder(program(), program() / "help"), FolderUse::kProgram);
}

TEST_F(FolderUseTest, TheListOffersCompaniesAndEmptyFoldersOnly) {
  // Of the folders in the tree, help and withholding belong to the program and Notes holds other
  // files, which leaves two companies and the empty New.
  EXPECT_EQ(ListCompanyFolders(program(), program()),
            (std::vector<std::string>{"Data", "New", "Staff"}));
  // A company folder kept elsewhere lists its siblings the same way; the program directory
  // among them is left out.
  std::filesystem::create_directories(dir_.path() / "Branch");
  EXPECT_EQ(ListCompanyFolders(program(), dir_.path()), (std::vector<std::string>{"Branch"}));
}

TEST_F(FolderUseTest, TheProgramsFoldersNeverBecomeTheCompanyFolder) {
  MessageLog log;
  // "help/Sub" does not exist yet, so it would be created if the location were not checked before
  // the missing folder is handled.
  for (const std::string name : {"help", "withholding", "help/Sub"}) {
    const std::string company = (program() / name).string() + "/";
    try {
      EnsureCompanyFolder(program(), company, log.callback());
      ADD_FAILURE() << name << " was accepted";
    } catch (const FileError& error) {
      EXPECT_EQ(error.number(), kErrPathFileAccess) << name;
    }
  }
  // The refusal comes before the announcement, so the user is not told of a folder that will not
  // be made.
  EXPECT_TRUE(log.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(program() / "help" / "Sub"));
  EXPECT_EQ(ListSubfolders(program() / "help"), std::vector<std::string>{});

  // A missing folder is accepted, since EnsureCompanyFolder can create it later. A file in the way
  // counts as an invalid name, while kFile in use still tells the cause.
  const struct {
    std::string name;
    CompanyPathRefusal refusal;
    FolderUse use;
  } cases[] = {
      {"help", CompanyPathRefusal::kProgramFolder, FolderUse::kProgram},
      {"withholding", CompanyPathRefusal::kProgramFolder, FolderUse::kProgram},
      {"Notes", CompanyPathRefusal::kNotACompany, FolderUse::kOther},
      {"rokuvane.ini", CompanyPathRefusal::kInvalidName, FolderUse::kFile},
      {"Data", CompanyPathRefusal::kNone, FolderUse::kCompany},
      {"New", CompanyPathRefusal::kNone, FolderUse::kEmpty},
      {"Gone", CompanyPathRefusal::kNone, FolderUse::kMissing},
  };
  const std::string parent = program().string() + "/";
  for (const auto& c : cases) {
    const CompanyPathCheck check = CheckCompanyPath(program(), parent, c.name);
    EXPECT_EQ(check.refusal, c.refusal) << c.name;
    EXPECT_EQ(check.use, c.use) << c.name;
    // A path is present exactly when nothing was refused, so callers may test either one.
    EXPECT_EQ(check.company_path.has_value(), c.refusal == CompanyPathRefusal::kNone) << c.name;
  }
}

TEST(EnsureYearFolderTest, MissingYearFolderIsCreatedWithTheMessage) {
  TempDir dir;
  std::string company = CompanyPathIn(dir, "Data");
  std::filesystem::create_directory(company);
  MessageLog log;
  std::filesystem::path year = EnsureYearFolder(company, "2001", log.callback());
  // Unlike the company path, the year path has no final separator.
  EXPECT_EQ(year, std::filesystem::path(company + "2001"));
  EXPECT_TRUE(std::filesystem::is_directory(year));
  EXPECT_EQ(log.shown, std::vector<std::string>{company + "2001"});
}

TEST(EnsureYearFolderTest, ExistingYearFolderGivesNoMessage) {
  TempDir dir;
  std::string company = CompanyPathIn(dir, "Data");
  std::filesystem::create_directories(company + "2001");
  MessageLog log;
  EXPECT_EQ(EnsureYearFolder(company, "2001", log.callback()),
            std::filesystem::path(company + "2001"));
  EXPECT_TRUE(log.shown.empty());
}

TEST(EnsureYearFolderTest, TextThatIsNotFourDigitsNamesNoFolder) {
  TempDir dir;
  std::string company = CompanyPathIn(dir, "Data");
  std::filesystem::create_directory(company);
  // Appending ".." or an absolute path such as "/tmp" would lead out of the company folder. The
  // full-width digits look like a year but are not ASCII digits.
  for (const std::string year : {"", "01", "20011", "2001abc", "../x", "..", "/tmp", "２００１"}) {
    MessageLog log;
    EXPECT_THROW(EnsureYearFolder(company, year, log.callback()), std::invalid_argument) << year;
    EXPECT_TRUE(log.shown.empty()) << year;
  }
  // The braces stand for the end iterator, so the distance is the number of entries: none in the
  // company folder, and just Data beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(company), {}), 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ListSubfoldersTest, ListsEveryFolderSortedAndNoFiles) {
  TempDir dir;
  for (const char* name : {"2001", "Data", "backup", "1999", "Zeta", "alpha", "給与"}) {
    std::filesystem::create_directory(dir / name);
  }
  std::ofstream(dir / "kaisya.mas") << "";
  std::ofstream(dir / "Jyugyo.mas") << "";
  // Letter case is ignored in the order: comparing bytes would put Data and Zeta before alpha.
  EXPECT_EQ(ListSubfolders(dir.path()),
            (std::vector<std::string>{"1999", "2001", "alpha", "backup", "Data", "Zeta", "給与"}));
}

TEST(ListSubfoldersTest, MissingFolderListsNothing) {
  TempDir dir;
  // Listing a missing folder gives an empty list and does not throw.
  EXPECT_TRUE(ListSubfolders(dir / "absent").empty());
}

struct YearCase {
  // Becomes the last part of the test's name. GoogleTest accepts letters, digits and underscores
  // there, and no two cases of a suite may share a name.
  const char* name;
  std::string text;
  std::optional<std::string> year;  // nullopt: refused with the range message
};

class ChooseYearTest : public ::testing::TestWithParam<YearCase> {};

// ChooseYear returns the folder name as text, not a number, so "02001" has to come back as "2001".
TEST_P(ChooseYearTest, AcceptsOnly1996To9999) {
  EXPECT_EQ(ChooseYear(GetParam().text), GetParam().year);
}

// Blanks are skipped even between digits, and an exponent may use e or D: 2.001D3 is 2001. The
// fraction is dropped, not rounded, and the range is tested before that: 1996.9 gives 1996 and
// 1995.99 is refused, but so is 9999.5, which would fit once cut to 9999.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseYearTest,
    ::testing::Values(
        YearCase{"JustBelow", "1995", std::nullopt}, YearCase{"First", "1996", "1996"},
        YearCase{"Last", "9999", "9999"}, YearCase{"JustAbove", "10000", std::nullopt},
        YearCase{"Typical", "2001", "2001"},
        // The leading number becomes the year; the rest of the text never names a folder.
        YearCase{"TrailingLetters", "2001abc", "2001"}, YearCase{"TrailingPath", "2001/..", "2001"},
        YearCase{"TrailingBackslashPath", "2001\\..\\..", "2001"},
        YearCase{"FolderName", "Data", std::nullopt}, YearCase{"Empty", "", std::nullopt},
        YearCase{"LeadingBlanks", "  2001", "2001"}, YearCase{"BlanksInside", "2 0\t0 1", "2001"},
        YearCase{"Fraction", "1996.9", "1996"}, YearCase{"FractionBelow", "1995.99", std::nullopt},
        YearCase{"FractionAbove", "9999.5", std::nullopt}, YearCase{"PlusSign", "+2001", "2001"},
        YearCase{"Negative", "-2001", std::nullopt}, YearCase{"Exponent", "2e3", "2000"},
        YearCase{"ExponentWithD", "2.001D3", "2001"},
        YearCase{"ExponentWithoutDigits", "2001e", "2001"},
        YearCase{"LeadingZeros", "02001", "2001"},
        YearCase{"FullWidthDigits", "２００１", std::nullopt},
        YearCase{"Huge", "99999999999999999999", std::nullopt},
        YearCase{"Overflow", "1e400", std::nullopt}, YearCase{"PointOnly", ".", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
  const char* name;
  std::string company_path;
  // Keeps its final separator, so parent, name and a closing separator put together give the usual
  // company path again.
  std::string parent;
  std::string folder;
};

class SplitCompanyPathTest : public ::testing::TestWithParam<SplitCase> {};

// A separator at the very end does not count as the split point, which is why "/opt/Data" and
// "/opt/Data/" would give the same two parts.
TEST_P(SplitCompanyPathTest, SplitsAtLastSeparatorBeforeTheEnd) {
  CompanyPathParts parts = SplitCompanyPath(GetParam().company_path);
  EXPECT_EQ(parts.parent, GetParam().parent);
  EXPECT_EQ(parts.name, GetParam().folder);
}

// "/Data/" still has the root as its parent, but "/" has no separator before its end and gives two
// empty parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCompanyPathTest,
    ::testing::Values(SplitCase{"Usual", "/opt/rokuvane/Data/", "/opt/rokuvane/", "Data"},
                      SplitCase{"UnderRoot", "/Data/", "/", "Data"},
                      SplitCase{"WithoutFinalSeparator", "/opt/Data", "/opt/", "Data"},
                      SplitCase{"Japanese", "/opt/給与/", "/opt/", "給与"},
                      SplitCase{"Root", "/", "", ""}, SplitCase{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
  const char* name;
  std::string text;
  std::optional<std::string> company_path;  // nullopt: refused as an invalid name
};

class CheckCompanyPathTest : public ::testing::TestWithParam<ChangeCase> {};

// The text is a name to be placed under the parent, not a path, so anything that could lead
// elsewhere is refused as a whole and not cut down to a usable part.
TEST_P(CheckCompanyPathTest, AcceptsOnlyABareFolderName) {
  const CompanyPathCheck check =
      CheckCompanyPath("/opt/rokuvane", "/opt/rokuvane/", GetParam().text);
  EXPECT_EQ(check.company_path, GetParam().company_path);
  EXPECT_EQ(check.refusal,
            check.company_path ? CompanyPathRefusal::kNone : CompanyPathRefusal::kInvalidName);
}

// A name of 113 bytes makes 14 + 113 + 1 = 128 as a whole, but 114 relative to the program
// directory. At 126 the relative form fills the 127, and at 127 it is one byte too long as well.
// The Nul case needs the s suffix, because a plain literal would end at the zero byte and leave
// the valid name "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCompanyPathTest,
    ::testing::Values(
        ChangeCase{"Usual", "Branch", "/opt/rokuvane/Branch/"},
        ChangeCase{"Japanese", "本店", "/opt/rokuvane/本店/"},
        ChangeCase{"InnerBlank", "New Data", "/opt/rokuvane/New Data/"},
        ChangeCase{"Empty", "", std::nullopt}, ChangeCase{"Blank", "  ", std::nullopt},
        ChangeCase{"Dot", ".", std::nullopt}, ChangeCase{"DotDot", "..", std::nullopt},
        ChangeCase{"Separator", "a/b", std::nullopt},
        ChangeCase{"UpAndAway", "../../etc", std::nullopt},
        ChangeCase{"AbsolutePath", "/etc", std::nullopt},
        ChangeCase{"Backslash", "a\\b", std::nullopt}, ChangeCase{"Nul", "a\0b"s, std::nullopt},
        ChangeCase{"LineFeed", "a\nb", std::nullopt},
        ChangeCase{"NotCodePage932", "😀", std::nullopt},
        ChangeCase{"InvalidUtf8", "a\xFF", std::nullopt},
        // "/opt/rokuvane/" is 14 bytes; with the final "/" 112 more bytes fill the 127.
        ChangeCase{"FillsSettingsValue", std::string(112, 'x'),
                   "/opt/rokuvane/" + std::string(112, 'x') + "/"},
        // Too long as a whole, but inside the program directory: stored relative to it.
        ChangeCase{"StoredRelative", std::string(113, 'x'),
                   "/opt/rokuvane/" + std::string(113, 'x') + "/"},
        ChangeCase{"FillsRelativeValue", std::string(126, 'x'),
                   "/opt/rokuvane/" + std::string(126, 'x') + "/"},
        ChangeCase{"TooLongEvenAlone", std::string(127, 'x'), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
  const char* name;
  std::string program_dir;
  std::string parent;
  std::string text;
  std::optional<std::string> company_path;  // nullopt: refused for its place
};

class FolderPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// The typed names are fine in these cases. The refusal must therefore point at the parent folder,
// since choosing another name of the same length would not help.
TEST_P(FolderPlaceTest, APlaceThatCannotBeStoredIsNamedAsTheCause) {
  const PlaceCase& c = GetParam();
  const CompanyPathCheck check = CheckCompanyPath(c.program_dir, c.parent, c.text);
  EXPECT_EQ(check.company_path, c.company_path);
  EXPECT_EQ(check.refusal,
            c.company_path ? CompanyPathRefusal::kNone : CompanyPathRefusal::kUnstorablePlace);
}

// This is 5 + 100 + 1 = 106 bytes. With a name of 20 and the final separator it reaches exactly
// 127 and fits; with 30 it is 137.
const std::string kLongFolder = "/srv/" + std::string(100, 'l') + "/";

// The é has no place in code page 932, so such paths can be stored only relative to the program
// directory. Being inside is a matter of whole path steps: "rk2" merely starts with the same
// letters as "rk", and "rk/../" leaves the directory again.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderPlaceTest,
    ::testing::Values(
        PlaceCase{"InsideAccentedProgramDir", "/home/josé/rk", "/home/josé/rk/", "Branch",
                  "/home/josé/rk/Branch/"},
        PlaceCase{"InsideProgramDirWithSeparator", "/home/josé/rk/", "/home/josé/rk/", "Branch",
                  "/home/josé/rk/Branch/"},
        PlaceCase{"BesideAccentedProgramDir", "/home/josé/rk", "/home/josé/", "Co", std::nullopt},
        PlaceCase{"PrefixOfAnotherFolder", "/home/josé/rk", "/home/josé/rk2/", "Co", std::nullopt},
        PlaceCase{"UpFromProgramDir", "/home/josé/rk", "/home/josé/rk/../", "Co", std::nullopt},
        PlaceCase{"LongPlaceOutside", "/opt/rk", kLongFolder, std::string(30, 'c'), std::nullopt},
        PlaceCase{"LongPlaceFits", "/opt/rk", kLongFolder, std::string(20, 'c'),
                  kLongFolder + std::string(20, 'c') + "/"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
  const char* name;
  std::string company_path;
  // The text for the settings file; nullopt when neither the absolute nor the relative form can be
  // stored.
  std::optional<std::string> value;
};

class CompanyPathValueTest : public ::testing::TestWithParam<ValueCase> {};

// The program directory has an é in it, so absolute paths inside it do not fit and the relative
// form has to be used.
TEST_P(CompanyPathValueTest, AbsoluteWheneverItFitsElseRelativeToTheProgramDir) {
  const std::optional<std::string> value =
      CompanyPathValue("/home/josé/rk", GetParam().company_path);
  EXPECT_EQ(value, GetParam().value);
  if (value) {
    // What was stored must lead back to the same path, whichever of the two forms was chosen.
    EXPECT_EQ(CompanyPathFromValue("/home/josé/rk", *value), GetParam().company_path);
  }
}

// The program directory itself leaves no relative part to store. Steps such as "..", "." or an
// empty one are refused even where the path would stay inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompanyPathValueTest,
    ::testing::Values(ValueCase{"StorableElsewhere", "/srv/rk/Data/", "/srv/rk/Data/"},
                      ValueCase{"Inside", "/home/josé/rk/Data/", "Data/"},
                      ValueCase{"TwoLevelsInside", "/home/josé/rk/Data/2024/", "Data/2024/"},
                      ValueCase{"ProgramDirItself", "/home/josé/rk/", std::nullopt},
                      ValueCase{"Outside", "/home/josé/Data/", std::nullopt},
                      ValueCase{"DotDot", "/home/josé/rk/../Data/", std::nullopt},
                      ValueCase{"Dot", "/home/josé/rk/./Data/", std::nullopt},
                      ValueCase{"EmptyStep", "/home/josé/rk//Data/", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitsSettingsValueTest, OnlyPathsThatReadBackWhole) {
  TempDir dir;
  const std::filesystem::path ini = dir / "rokuvane.ini";
  // 1 + 125 + 1 = 127 bytes, the longest value that is read back whole; one more byte is refused
  // below.
  const std::string fills = "/" + std::string(125, 'x') + "/";
  struct Case {
    std::string path;
    bool fits;
  };
  // Blanks or tabs at either end, line breaks, a zero byte and characters outside code page 932
  // would not come back as written. The s suffix keeps the text after the zero byte in the string.
  for (const Case& c :
       {Case{"/opt/rokuvane/Data/", true}, Case{"/opt/本店/", true}, Case{fills, true},
        Case{fills + "x", false}, Case{" /opt/Data/", false}, Case{"/opt/Data/	", false},
        Case{"/opt/a\rb/", false}, Case{"/opt/a\nb/", false}, Case{"/opt/a\0b/"s, false},
        Case{"/opt/😀/", false}}) {
    EXPECT_EQ(FitsSettingsValue(c.path), c.fits) << c.path;
    // An accepted path is also written and read back, so the answer is held against the real
    // settings reader. Each case overwrites the same key.
    if (c.fits) {
      ASSERT_TRUE(WriteIniString(ini, "Main", "path", c.path));
      EXPECT_EQ(ReadIniString(ini, "Main", "path", ""), c.path);
    }
  }
  // A folder change from a company path without a parent keeps the name's blanks off the file.
  EXPECT_FALSE(CheckCompanyPath("/nonexistent-program", "", " Data").company_path.has_value());
}

}  // namespace
}  // namespace rokuvane
