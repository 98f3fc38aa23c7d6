#include "store/program_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  WriteFileBytes(path, bytes);
}

// A shipped folder: both tables and the rule files named.
void WriteShippedData(const fs::path& folder, const std::vector<std::string>& rule_files) {
  WriteFile(folder / "gensen.dat", "shipped gensen");
  WriteFile(folder / "Koyo0104.dat", "shipped koyo");
  for (const std::string& name : rule_files) {
    WriteFile(folder / "withholding" / name, "shipped " + name);
  }
}

// An installed prefix: bin/rokuvane and share/rokuvane with the shipped data.
fs::path InstallInto(const fs::path& prefix, const std::vector<std::string>& rule_files) {
  WriteFile(prefix / "bin" / "rokuvane", "program");
  WriteShippedData(prefix / "share" / "rokuvane", rule_files);
  return prefix / "bin" / "rokuvane";
}

TEST(UserProgramDirectoryTest, XdgDataHomeFirstThenHome) {
  struct Case {
    UserEnvironment environment;
    std::string expected;
  };
  for (const Case& c : {
           Case{{"/data/me", "/home/me"}, "/data/me/rokuvane"},
           Case{{"", "/home/me"}, "/home/me/.local/share/rokuvane"},
           // A relative XDG_DATA_HOME is ignored, as the base directory rules ask.
           Case{{"relative/data", "/home/me"}, "/home/me/.local/share/rokuvane"},
       }) {
    EXPECT_EQ(UserProgramDirectory(c.environment), fs::path(c.expected))
        << c.environment.xdg_data_home << " | " << c.environment.home;
  }
}

TEST(UserProgramDirectoryTest, NoUsableFolderIsAnError) {
  for (const UserEnvironment& environment :
       {UserEnvironment{"", ""}, UserEnvironment{"data", "home"}}) {
    EXPECT_THROW(UserProgramDirectory(environment), ProgramDirectoryError)
        << environment.xdg_data_home << " | " << environment.home;
  }
}

TEST(ResolveProgramDirectoryTest, BuildFolderIsItsOwnProgramDirectory) {
  TempDir temp;
  const fs::path build = temp / "build";
  WriteShippedData(build, {"2026.txt"});
  const UserEnvironment environment{(temp / "data").string(), (temp / "home").string()};

  const ProgramLayout layout = ResolveProgramDirectory(build / "rokuvane", environment);

  EXPECT_EQ(layout.kind, ProgramDirectoryKind::kBesideProgram);
  EXPECT_EQ(layout.program_dir, build);
  EXPECT_EQ(layout.shipped_dir, build);
  EXPECT_TRUE(layout.added_rule_files.empty());
  EXPECT_FALSE(fs::exists(temp / "data"));
  EXPECT_FALSE(fs::exists(temp / "home"));
}

TEST(ResolveProgramDirectoryTest, BinFolderHoldingTheTablesStaysTheProgramDirectory) {
  // A copy kept whole in one writable folder is used as it is, even when named bin.
  TempDir temp;
  const fs::path executable = InstallInto(temp / "prefix", {"2026.txt"});
  WriteShippedData(executable.parent_path(), {});
  const ProgramLayout layout =
      ResolveProgramDirectory(executable, {(temp / "data").string(), (temp / "home").string()});
  EXPECT_EQ(layout.kind, ProgramDirectoryKind::kBesideProgram);
  EXPECT_EQ(layout.program_dir, executable.parent_path());
  EXPECT_FALSE(fs::exists(temp / "data"));
}

TEST(ResolveProgramDirectoryTest, WithoutTablesOrShareFolderTheOwnFolderAsBefore) {
  TempDir temp;
  struct Case {
    fs::path executable;
    std::string why;
  };
  WriteFile(temp / "loose" / "rokuvane", "program");
  // share/rokuvane exists, but the program is not in a bin folder beside it.
  WriteShippedData(temp / "other" / "share" / "rokuvane", {});
  WriteFile(temp / "other" / "programs" / "rokuvane", "program");
  // A bin folder without a share folder beside it.
  WriteFile(temp / "bare" / "bin" / "rokuvane", "program");
  for (const Case& c : {Case{temp / "loose" / "rokuvane", "no tables"},
                        Case{temp / "other" / "programs" / "rokuvane", "not in bin"},
                        Case{temp / "bare" / "bin" / "rokuvane", "no share folder"}}) {
    const ProgramLayout layout =
        ResolveProgramDirectory(c.executable, {(temp / "data").string(), (temp / "home").string()});
    EXPECT_EQ(layout.kind, ProgramDirectoryKind::kBesideProgram) << c.why;
    EXPECT_EQ(layout.program_dir, c.executable.parent_path()) << c.why;
  }
  EXPECT_FALSE(fs::exists(temp / "data"));
}

TEST(ResolveProgramDirectoryTest, InstalledProgramUsesTheSeededUserFolder) {
  TempDir temp;
  const fs::path executable = InstallInto(temp / "usr", {"2020.txt", "2026.txt"});
  const fs::path user_dir = temp / "home" / ".local" / "share" / "rokuvane";

  const ProgramLayout layout = ResolveProgramDirectory(executable, {"", (temp / "home").string()});

  EXPECT_EQ(layout.kind, ProgramDirectoryKind::kPerUser);
  EXPECT_EQ(layout.program_dir, user_dir);
  EXPECT_EQ(layout.shipped_dir, temp / "usr" / "share" / "rokuvane");
  // The first seeding is no news: nothing is reported.
  EXPECT_TRUE(layout.added_rule_files.empty());
  EXPECT_EQ(ReadFileBytes(user_dir / "gensen.dat"), "shipped gensen");
  EXPECT_EQ(ReadFileBytes(user_dir / "Koyo0104.dat"), "shipped koyo");
  EXPECT_EQ(ReadFileBytes(user_dir / "withholding" / "2020.txt"), "shipped 2020.txt");
  EXPECT_EQ(ReadFileBytes(user_dir / "withholding" / "2026.txt"), "shipped 2026.txt");
  EXPECT_EQ(ReadFileBytes(user_dir / "rokuvane.shipped"),
            "withholding/2020.txt\nwithholding/2026.txt\n");
  // Nothing but the shipped data is written, and nothing into the share folder.
  EXPECT_FALSE(fs::exists(user_dir / "rokuvane.ini"));
  EXPECT_FALSE(fs::exists(temp / "usr" / "share" / "rokuvane" / "rokuvane.shipped"));
}

TEST(ResolveProgramDirectoryTest, ReadOnlyFolderWithTablesIsTreatedAsInstalled) {
  // Tables in a folder the user cannot write (a system-wide copy) do not make it the program
  // directory: the settings file and the tax table must be writable.
  TempDir temp;
  const fs::path executable = InstallInto(temp / "prefix", {"2026.txt"});
  WriteShippedData(executable.parent_path(), {});
  const fs::path data = temp / "data";
  fs::create_directories(data);
  fs::permissions(executable.parent_path(), fs::perms::owner_write | fs::perms::group_write,
                  fs::perm_options::remove);
  fs::permissions(data, fs::perms::all, fs::perm_options::add);

  EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
    const ProgramLayout layout = ResolveProgramDirectory(executable, {data.string(), ""});
    return layout.kind == ProgramDirectoryKind::kPerUser &&
           layout.program_dir == data / "rokuvane" &&
           ReadFileBytes(data / "rokuvane" / "gensen.dat") == "shipped gensen";
  }));
}

TEST(ResolveProgramDirectoryTest, UnusableUserFolderIsReported) {
  TempDir temp;
  const fs::path executable = InstallInto(temp / "usr", {"2026.txt"});
  // Where the folder should go there is a file.
  WriteFile(temp / "data" / "rokuvane", "not a folder");
  EXPECT_THROW(ResolveProgramDirectory(executable, {(temp / "data").string(), ""}),
               ProgramDirectoryError);
  EXPECT_THROW(ResolveProgramDirectory(executable, {"", ""}), ProgramDirectoryError);
  EXPECT_EQ(ReadFileBytes(temp / "data" / "rokuvane"), "not a folder");
}

TEST(SeedProgramDirectoryTest, NeverReplacesTheUsersFiles) {
  TempDir temp;
  WriteShippedData(temp / "share", {"2026.txt"});
  const fs::path user = temp / "user";
  // Versions entered with the tax table window, a rule file changed by hand, the settings.
  WriteFile(user / "gensen.dat", "user gensen");
  WriteFile(user / "withholding" / "2026.txt", "user 2026");
  WriteFile(user / "rokuvane.ini", "[Main]\r\npath=Company\r\n");

  EXPECT_TRUE(SeedProgramDirectory(temp / "share", user).empty());

  EXPECT_EQ(ReadFileBytes(user / "gensen.dat"), "user gensen");
  EXPECT_EQ(ReadFileBytes(user / "withholding" / "2026.txt"), "user 2026");
  EXPECT_EQ(ReadFileBytes(user / "rokuvane.ini"), "[Main]\r\npath=Company\r\n");
  // Only the missing table is added.
  EXPECT_EQ(ReadFileBytes(user / "Koyo0104.dat"), "shipped koyo");
  // The user's own file for the period counts as given: a later start leaves it alone too.
  EXPECT_EQ(ReadFileBytes(user / "rokuvane.shipped"), "withholding/2026.txt\n");
}

TEST(SeedProgramDirectoryTest, NewerRuleFileIsAddedAndReportedOnce) {
  TempDir temp;
  const fs::path share = temp / "share";
  const fs::path user = temp / "user";
  WriteShippedData(share, {"2020.txt", "2026.txt"});
  ASSERT_TRUE(SeedProgramDirectory(share, user).empty());

  // A newer release ships the next periods.
  WriteFile(share / "withholding" / "2027.txt", "shipped 2027.txt");
  WriteFile(share / "withholding" / "2028.txt", "shipped 2028.txt");
  EXPECT_EQ(SeedProgramDirectory(share, user), (std::vector<std::string>{"2027.txt", "2028.txt"}));
  EXPECT_EQ(ReadFileBytes(user / "withholding" / "2027.txt"), "shipped 2027.txt");
  EXPECT_EQ(ReadFileBytes(user / "withholding" / "2028.txt"), "shipped 2028.txt");

  // The next start has nothing to say, and a file the user then removed stays removed.
  EXPECT_TRUE(SeedProgramDirectory(share, user).empty());
  fs::remove(user / "withholding" / "2027.txt");
  EXPECT_TRUE(SeedProgramDirectory(share, user).empty());
  EXPECT_FALSE(fs::exists(user / "withholding" / "2027.txt"));
}

TEST(SeedProgramDirectoryTest, GivesTheSocialInsuranceRulesFileByFile) {
  TempDir temp;
  const fs::path share = temp / "share";
  const fs::path user = temp / "user";
  WriteShippedData(share, {"2026.txt"});
  WriteFile(share / kSocialInsuranceFolderName / "health-2026-03.txt", "shipped health");
  // Only withholding periods are reported: a new insurance rate is no question.
  EXPECT_TRUE(SeedProgramDirectory(share, user).empty());
  EXPECT_EQ(ReadFileBytes(user / kSocialInsuranceFolderName / "health-2026-03.txt"),
            "shipped health");
  WriteFile(share / kSocialInsuranceFolderName / "health-2027-03.txt", "shipped 2027");
  EXPECT_TRUE(SeedProgramDirectory(share, user).empty());
  EXPECT_EQ(ReadFileBytes(user / kSocialInsuranceFolderName / "health-2027-03.txt"),
            "shipped 2027");
}

TEST(SeedProgramDirectoryTest, MissingTableIsGivenBack) {
  TempDir temp;
  WriteShippedData(temp / "share", {"2026.txt"});
  const fs::path user = temp / "user";
  SeedProgramDirectory(temp / "share", user);
  fs::remove(user / "gensen.dat");
  EXPECT_TRUE(SeedProgramDirectory(temp / "share", user).empty());
  EXPECT_EQ(ReadFileBytes(user / "gensen.dat"), "shipped gensen");
}

TEST(SeedProgramDirectoryTest, CopiesAreWritableByTheUser) {
  // A share folder of read-only files still gives the user a tax table they can add to.
  TempDir temp;
  WriteShippedData(temp / "share", {"2026.txt"});
  fs::permissions(temp / "share" / "gensen.dat",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SeedProgramDirectory(temp / "share", temp / "user");
  const fs::perms perms = fs::status(temp / "user" / "gensen.dat").permissions();
  EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
}

TEST(SeedProgramDirectoryTest, ExistingFolderWithoutNoteGetsWhatItLacks) {
  // A folder made by hand (or by an older copy) has no note yet: what it lacks is added and
  // reported, what it holds is kept.
  TempDir temp;
  WriteShippedData(temp / "share", {"2020.txt", "2026.txt"});
  const fs::path user = temp / "user";
  WriteFile(user / "withholding" / "2020.txt", "user 2020");
  EXPECT_EQ(SeedProgramDirectory(temp / "share", user), std::vector<std::string>{"2026.txt"});
  EXPECT_EQ(ReadFileBytes(user / "withholding" / "2020.txt"), "user 2020");
}

TEST(SeedProgramDirectoryTest, OnlyRuleFilesAreTakenFromTheRulesFolder) {
  TempDir temp;
  WriteShippedData(temp / "share", {"2026.txt"});
  WriteFile(temp / "share" / "withholding" / "README", "notes");
  fs::create_directories(temp / "share" / "withholding" / "old.txt");
  SeedProgramDirectory(temp / "share", temp / "user");
  EXPECT_FALSE(fs::exists(temp / "user" / "withholding" / "README"));
  EXPECT_FALSE(fs::exists(temp / "user" / "withholding" / "old.txt"));
  EXPECT_EQ(ReadFileBytes(temp / "user" / "rokuvane.shipped"), "withholding/2026.txt\n");
}

TEST(SeedProgramDirectoryTest, InsuranceRatesAreGivenFileByFileWithoutReport) {
  // The published employment-insurance rates travel like the rule files; a new period is not
  // reported here, since each company is asked whether to add it.
  TempDir temp;
  const fs::path share = temp / "share";
  const fs::path user = temp / "user";
  WriteShippedData(share, {"2026.txt"});
  WriteFile(share / "employment_insurance" / "2025.txt", "shipped 2025");
  ASSERT_TRUE(SeedProgramDirectory(share, user).empty());
  EXPECT_EQ(ReadFileBytes(user / "employment_insurance" / "2025.txt"), "shipped 2025");

  WriteFile(user / "employment_insurance" / "2025.txt", "user 2025");
  WriteFile(share / "employment_insurance" / "2026.txt", "shipped 2026");
  EXPECT_TRUE(SeedProgramDirectory(share, user).empty());
  EXPECT_EQ(ReadFileBytes(user / "employment_insurance" / "2025.txt"), "user 2025");
  EXPECT_EQ(ReadFileBytes(user / "employment_insurance" / "2026.txt"), "shipped 2026");
  EXPECT_EQ(ReadFileBytes(user / "rokuvane.shipped"),
            "employment_insurance/2025.txt\nemployment_insurance/2026.txt\nwithholding/2026.txt\n");
}

}  // namespace
}  // namespace rokuvane
