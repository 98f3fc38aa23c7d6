#include "store/profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;
using namespace std::string_literals;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Code page 932 bytes written out by hand, so the tests do not lean on the encoder:
// "ア" 83 41 and "ヂ" 83 61 differ only in a second byte that looks like "A"/"a"; "ゾ" 83 5D and
// "ソ" 83 5C end in "]" and "\"; "データ" 83 66 81 5B 83 5E.
constexpr char kA[] = "\x83\x41";
constexpr char kDi[] = "\x83\x61";
constexpr char kZo[] = "\x83\x5D";
constexpr char kSo[] = "\x83\x5C";

struct LookupCase {
  const char* name;
  std::string section;
  std::string key;
  std::string expected;
};

class ProfileLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ProfileLookupTest, FindsValueOrDefault) {
  TempDir dir;
  auto path = dir / "rokuvane.ini";
  WriteFileBytes(path,
                 std::string("free text before any section\r\n") +
                     "Orphan=not in a section\r\n"
                     "\r\n"
                     "[Main]\r\n"
                     "path=/srv/rk/Data/\r\n"
                     "  Spaced  =  \t padded value \t \r\n"
                     "Empty=\r\n"
                     "no equals sign here\r\n"
                     "; Commented=hidden\r\n"
                     "Twice=first\r\n"
                     "Twice=second\r\n"
                     "Inner=a=b\r\n"
                     "[PrintForm]\n"  // a line with LF only
                     "OpPrn=True\n"
                     "Printer=Laser\r\n"
                     "[" +
                     kZo + "]\r\n" + kA + "=katakana a\r\n" + "[" + kDi + "]\r\n" +
                     "key=di section\r\n"
                     "[Main]\r\n"
                     "Late=second Main section\r\n");
  const LookupCase& c = GetParam();
  EXPECT_EQ(ReadIniString(path, c.section, c.key, "<default>"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLookupTest,
    ::testing::Values(
        LookupCase{"Exact", "Main", "path", "/srv/rk/Data/"},
        LookupCase{"SectionCaseIgnored", "MAIN", "path", "/srv/rk/Data/"},
        LookupCase{"KeyCaseIgnored", "main", "PATH", "/srv/rk/Data/"},
        LookupCase{"BlanksAroundKeyAndValueTrimmed", "Main", "Spaced", "padded value"},
        LookupCase{"EmptyValueIsNotDefault", "Main", "Empty", ""},
        LookupCase{"MissingKey", "Main", "Ver", "<default>"},
        LookupCase{"MissingSection", "Other", "path", "<default>"},
        LookupCase{"FreeTextBeforeFirstSectionIgnored", "", "Orphan", "<default>"},
        LookupCase{"LineWithoutEqualsIgnored", "Main", "no equals sign here", "<default>"},
        LookupCase{"CommentIgnored", "Main", "; Commented", "<default>"},
        LookupCase{"FirstOfDuplicateKeys", "Main", "Twice", "first"},
        LookupCase{"ValueKeepsLaterEquals", "Main", "Inner", "a=b"},
        LookupCase{"KeyOfOtherSectionNotFound", "PrintForm", "path", "<default>"},
        LookupCase{"LfOnlyLines", "printform", "oppRN", "True"},
        LookupCase{"AfterLfOnlyLines", "PrintForm", "Printer", "Laser"},
        LookupCase{"BracketAsSecondByteOfSectionName", "ゾ", "ア", "katakana a"},
        LookupCase{"SecondByteNotCaseFolded", "ゾ", "ヂ", "<default>"},
        LookupCase{"SecondByteNotCaseFoldedInSection", "ア", "key", "<default>"},
        LookupCase{"SectionWhoseNameHasSecondByteLikeLetter", "ヂ", "KEY", "di section"},
        LookupCase{"OnlyFirstSectionOfSameName", "Main", "Late", "<default>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileReadTest, MissingFileGivesDefault) {
  TempDir dir;
  EXPECT_EQ(ReadIniString(dir / "absent.ini", "Main", "Ver", "131"), "131");
}

TEST(ProfileReadTest, LastLineWithoutLineEndIsRead) {
  TempDir dir;
  auto path = dir / "a.ini";
  WriteFileBytes(path, "[Main]\r\nVer=131");
  EXPECT_EQ(ReadIniString(path, "Main", "Ver", ""), "131");
}

TEST(ProfileReadTest, ValueIsDecodedFromCodePage932) {
  TempDir dir;
  auto path = dir / "a.ini";
  WriteFileBytes(path, "[Main]\r\npath=/srv/\x83\x66\x81\x5B\x83\x5E/\r\n");
  EXPECT_EQ(ReadIniString(path, "Main", "path", ""), "/srv/データ/");
}

struct LimitCase {
  const char* name;
  std::string stored;  // code page 932 bytes
  std::string expected;
};

class ProfileValueLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ProfileValueLimitTest, CutsTo127Bytes) {
  TempDir dir;
  auto path = dir / "a.ini";
  WriteFileBytes(path, "[Main]\r\npath=" + GetParam().stored + "\r\n");
  EXPECT_EQ(ReadIniString(path, "Main", "path", ""), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileValueLimitTest,
    ::testing::Values(LimitCase{"Long200", std::string(200, 'x'), std::string(127, 'x')},
                      LimitCase{"Exactly127", std::string(127, 'x'), std::string(127, 'x')},
                      LimitCase{"Exactly128", std::string(127, 'x') + "y", std::string(127, 'x')},
                      // A double-byte character on bytes 127 and 128 is dropped whole.
                      LimitCase{"DoubleByteOverTheLimit", std::string(126, 'x') + kSo + "z",
                                std::string(126, 'x')},
                      LimitCase{"DoubleByteEndingAtTheLimit", std::string(125, 'x') + kSo + "z",
                                std::string(125, 'x') + "ソ"},
                      LimitCase{"EndsBeforeNul", "abc\0def"s, "abc"},
                      // Blanks are trimmed before the cut, so they do not count towards it.
                      LimitCase{"TrimmedBeforeCut", "   " + std::string(130, 'x'),
                                std::string(127, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileReadTest, DamagedFilesDoNotCrash) {
  const std::vector<std::string> contents = {
      "",
      "[",
      "[Main",
      "=",
      "[Main]\r\n=\r\n",
      "[Main]\r\npath=\x83",   // lead byte without its second byte at the end of the file
      "[\x83]\r\npath=x\r\n",  // the lead byte swallows the closing bracket
      "[Main]\r\n\0\0\0=\0\r\npath=\xFF\xFE\x80\r\n"s,
      "\r\r\r\n\n\n[Main]\r\rpath=\r",
  };
  TempDir dir;
  auto path = dir / "damaged.ini";
  for (const std::string& content : contents) {
    WriteFileBytes(path, content);
    std::string value = ReadIniString(path, "Main", "path", "<default>");
    EXPECT_LE(value.size(), 3 * kProfileValueLimit) << "content size " << content.size();
  }
}

TEST(ProfileReadTest, InvalidBytesBecomeReplacementCharacters) {
  TempDir dir;
  auto path = dir / "a.ini";
  WriteFileBytes(path,
                 "[Main]\r\npath=a\xFF"
                 "b\r\n");
  EXPECT_EQ(ReadIniString(path, "Main", "path", ""),
            "a\xEF\xBF\xBD"
            "b");
}

struct WriteCase {
  const char* name;
  std::string before;  // empty with `missing` for a file that does not exist
  bool missing;
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

class ProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, WritesByteForByte) {
  TempDir dir;
  auto path = dir / "rokuvane.ini";
  const WriteCase& c = GetParam();
  if (!c.missing) WriteFileBytes(path, c.before);
  ASSERT_TRUE(WriteIniString(path, c.section, c.key, c.value));
  EXPECT_EQ(ReadFileBytes(path), c.after);
  // The replacement leaves no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"CreatesFile", "", true, "Main", "Ver", "131", "[Main]\r\nVer=131\r\n"},
        WriteCase{"EmptyFile", "", false, "Main", "Ver", "131", "[Main]\r\nVer=131\r\n"},
        WriteCase{"ReplacesValueInPlace",
                  "; note\r\n[Main]\r\npath=/old/\r\nVer=100\r\n[PrintForm]\r\nOpPrn=True\r\n",
                  false, "Main", "Ver", "131",
                  "; note\r\n[Main]\r\npath=/old/\r\nVer=131\r\n[PrintForm]\r\nOpPrn=True\r\n"},
        WriteCase{"KeepsKeyAsTheFileSpellsIt", "[main]\r\n  ver = 100  \r\n", false, "Main", "Ver",
                  "131", "[main]\r\nver=131\r\n"},
        WriteCase{"NewKeyAfterLastEntryOfSection",
                  "[Main]\r\npath=/d/\r\n\r\n[PrintForm]\r\nOpPrn=True\r\n", false, "Main", "Ver",
                  "131", "[Main]\r\npath=/d/\r\nVer=131\r\n\r\n[PrintForm]\r\nOpPrn=True\r\n"},
        WriteCase{"NewKeyInEmptySection", "[PrintForm]\r\n[Main]\r\npath=/d/\r\n", false,
                  "PrintForm", "Fax", "FAX", "[PrintForm]\r\nFax=FAX\r\n[Main]\r\npath=/d/\r\n"},
        WriteCase{"NewKeyAtEndOfLastSectionWithoutLineEnd", "[Main]\r\npath=/d/", false, "Main",
                  "Ver", "131", "[Main]\r\npath=/d/\r\nVer=131\r\n"},
        WriteCase{"NewSectionAfterFreeText", "notes\r\n\r\n", false, "Main", "path", "/d/",
                  "notes\r\n\r\n[Main]\r\npath=/d/\r\n"},
        WriteCase{"NewSectionAfterFreeTextWithoutLineEnd", "notes", false, "Main", "path", "/d/",
                  "notes\r\n[Main]\r\npath=/d/\r\n"},
        WriteCase{"NewSectionAfterAllOthers", "[Main]\r\nVer=131\r\n", false, "PrintForm", "OpPrn",
                  "False", "[Main]\r\nVer=131\r\n[PrintForm]\r\nOpPrn=False\r\n"},
        WriteCase{"FreeTextEntryIsNotTheKey", "path=free\r\n", false, "Main", "path", "/d/",
                  "path=free\r\n[Main]\r\npath=/d/\r\n"},
        WriteCase{"LfOnlyLinesKeepTheirEnds", "a\n[Main]\npath=/old/\nVer=1\n", false, "Main",
                  "path", "/new/", "a\n[Main]\npath=/new/\nVer=1\n"},
        WriteCase{"LfOnlyFileGetsCrLfForNewLines", "[Main]\npath=/d/\n", false, "Main", "Ver",
                  "131", "[Main]\npath=/d/\nVer=131\r\n"},
        WriteCase{"EmptyValue", "[Main]\r\nVer=131\r\n", false, "Main", "Ver", "",
                  "[Main]\r\nVer=\r\n"},
        WriteCase{"ValueInCodePage932", "", true, "Main", "path", "/srv/データ/",
                  "[Main]\r\npath=/srv/\x83\x66\x81\x5B\x83\x5E/\r\n"},
        WriteCase{"InvalidBytesOfOtherLinesKept", "\xFF\x83\r\n[Main]\r\nx=\xFE\r\n", false, "Main",
                  "Ver", "131", "\xFF\x83\r\n[Main]\r\nx=\xFE\r\nVer=131\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedWriteCase {
  const char* name;
  std::string section;
  std::string key;
  std::string value;
};

class ProfileRefusedWriteTest : public ::testing::TestWithParam<RefusedWriteCase> {};

TEST_P(ProfileRefusedWriteTest, LeavesFileUntouched) {
  TempDir dir;
  auto path = dir / "rokuvane.ini";
  const std::string before = "notes\r\n[Main]\r\npath=/d/\r\n";
  WriteFileBytes(path, before);
  const RefusedWriteCase& c = GetParam();
  EXPECT_FALSE(WriteIniString(path, c.section, c.key, c.value));
  EXPECT_EQ(ReadFileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRefusedWriteTest,
    ::testing::Values(RefusedWriteCase{"ValueWithLineFeed", "Main", "path", "/d/\n[Evil]"},
                      RefusedWriteCase{"ValueWithCarriageReturn", "Main", "path", "a\rb"},
                      RefusedWriteCase{"ValueWithNul", "Main", "path", "a\0b"s},
                      RefusedWriteCase{"ValueNotCodePage932", "Main", "path", "/d/😀/"},
                      RefusedWriteCase{"KeyWithEquals", "Main", "pa=th", "x"},
                      RefusedWriteCase{"EmptyKey", "Main", "", "x"},
                      RefusedWriteCase{"KeyStartingLikeComment", "Main", ";path", "x"},
                      RefusedWriteCase{"KeyWithOuterBlanks", "Main", " path", "x"},
                      RefusedWriteCase{"SectionWithBracket", "Ma]in", "path", "x"},
                      RefusedWriteCase{"EmptySection", "", "path", "x"},
                      RefusedWriteCase{"SectionNotCodePage932", "😀", "path", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileWriteTest, SectionWithBracketAsSecondByteIsAllowed) {
  TempDir dir;
  auto path = dir / "a.ini";
  ASSERT_TRUE(WriteIniString(path, "ゾ", "ア", "v"));
  EXPECT_EQ(ReadFileBytes(path), std::string("[") + kZo + "]\r\n" + kA + "=v\r\n");
  EXPECT_EQ(ReadIniString(path, "ゾ", "ア", ""), "v");
}

TEST(ProfileWriteTest, FolderInTheWayFailsWithoutThrowing) {
  TempDir dir;
  std::filesystem::create_directory(dir / "a.ini");
  EXPECT_FALSE(WriteIniString(dir / "a.ini", "Main", "Ver", "131"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a.ini"));
}

TEST(ProfileWriteTest, LaterWritesKeepEarlierOnesAndReadBack) {
  TempDir dir;
  auto path = dir / "rokuvane.ini";
  ASSERT_TRUE(WriteIniString(path, "Main", "path", "/srv/給与/"));
  ASSERT_TRUE(WriteIniString(path, "PrintForm", "OpPrn", "True"));
  ASSERT_TRUE(WriteIniString(path, "Main", "Ver", "131"));
  ASSERT_TRUE(WriteIniString(path, "main", "PATH", "/srv/other/"));
  EXPECT_EQ(ReadIniString(path, "Main", "path", ""), "/srv/other/");
  EXPECT_EQ(ReadIniString(path, "Main", "Ver", ""), "131");
  EXPECT_EQ(ReadIniString(path, "PrintForm", "OpPrn", ""), "True");
  EXPECT_EQ(ReadFileBytes(path),
            "[Main]\r\npath=/srv/other/\r\nVer=131\r\n[PrintForm]\r\nOpPrn=True\r\n");
}

TEST(ProfileContentTest, LooksUpAndRewritesBytesHeldInMemory) {
  // The same rules as the file functions, without the file: a missing key is none, an unknown
  // line keeps its bytes, a refused value gives none.
  const std::string content = "; note\r\n[Company]\r\nOther=x\r\n";
  EXPECT_EQ(ProfileValue(content, "company", "other"), "x");
  EXPECT_EQ(ProfileValue(content, "Company", "Type"), std::nullopt);
  const std::optional<std::string> written = WithProfileValue(content, "Company", "Type", "a");
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, "; note\r\n[Company]\r\nOther=x\r\nType=a\r\n");
  EXPECT_EQ(ProfileValue(*written, "Company", "Type"), "a");
  EXPECT_EQ(WithProfileValue(content, "Company", "Type", "a\nb"), std::nullopt);
  EXPECT_EQ(WithProfileValue(content, "Company", "A=B", "a"), std::nullopt);
  EXPECT_EQ(WithProfileValue("", "New", "Key", "v"), "[New]\r\nKey=v\r\n");
}

TEST(ProfileContentTest, RemovesAnEntryAndKeepsEveryOtherByte) {
  // Only the first section of the name counts, every line of the key in it goes (a duplicate the
  // reader would find next), and a key of the same name elsewhere stays.
  const std::string content =
      "; note\r\n[A]\r\nKey=1\r\nOther=x\nkey=2\r\n[B]\r\nKey=3\r\n[a]\r\nKey=4";
  EXPECT_EQ(WithoutProfileValue(content, "a", "KEY"),
            "; note\r\n[A]\r\nOther=x\n[B]\r\nKey=3\r\n[a]\r\nKey=4");
  EXPECT_EQ(ProfileValue(WithoutProfileValue(content, "A", "Key"), "A", "Key"), std::nullopt);
  EXPECT_EQ(WithoutProfileValue(content, "A", "Missing"), content);
  EXPECT_EQ(WithoutProfileValue(content, "C", "Key"), content);
  EXPECT_EQ(WithoutProfileValue("[A]\r\nKey=1", "A", "Key"), "[A]\r\n");
}

TEST(ProfileContentTest, ListsSectionsOnceInFileOrder) {
  EXPECT_EQ(ProfileSections("free text\r\n[B]\r\nx=1\r\n[ A ]\r\n[b]\r\n; [C]\r\n[D"),
            (std::vector<std::string>{"B", "A", "D"}));
  EXPECT_EQ(ProfileSections(""), std::vector<std::string>{});
  EXPECT_EQ(ProfileSections("[\x83\x41]\r\n[\x83\x61]\r\n"),
            (std::vector<std::string>{"ア", "ヂ"}));
}

}  // namespace
}  // namespace rokuvane
