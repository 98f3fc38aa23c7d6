#include "forms/installation_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::TempDir;
using testing::WriteFileBytes;

namespace fs = std::filesystem;

// A per-user program directory seeded from the build folder's shipped data.
ProgramLayout SeededLayout(const TempDir& temp) {
  ProgramLayout layout;
  layout.kind = ProgramDirectoryKind::kPerUser;
  layout.shipped_dir = ROKUVANE_BINARY_DIR;
  layout.program_dir = temp / "user";
  SeedProgramDirectory(layout.shipped_dir, layout.program_dir);
  return layout;
}

bool AnyLine(const InstallationReport& report, const std::string& part) {
  for (const std::string& line : report.lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(InstallationCheckTest, SeededFolderPasses) {
  TempDir temp;
  const ProgramLayout layout = SeededLayout(temp);
  const InstallationReport report = CheckInstallation(layout, temp / "no-help.qhc");
  EXPECT_TRUE(report.ok);
  EXPECT_THAT(report.lines, Contains(HasSubstr("(per user)")));
  EXPECT_THAT(report.lines, Contains(HasSubstr("gensen.dat: ")));
  EXPECT_THAT(report.lines, Contains(HasSubstr("Koyo0104.dat: ")));
  EXPECT_THAT(report.lines, Contains(HasSubstr("to 令和9年分")));
  EXPECT_THAT(report.lines, Contains(HasSubstr("to 令和8年度, known through 2027-03-31")));
  EXPECT_THAT(report.lines,
              Contains("social-insurance rules: health from 2024-03 to 2026-03, known through "
                       "2027-02; pension and 支援金 to 2026-04, known through 2027-03; grades "
                       "from 2020-09"));
  EXPECT_FALSE(AnyLine(report, "error: "));
}

TEST(InstallationCheckTest, HelpIsReportedEitherWay) {
  TempDir temp;
  const ProgramLayout layout = SeededLayout(temp);
  const fs::path collection = temp / "share" / "help" / "rokuvane.qhc";
  EXPECT_TRUE(AnyLine(CheckInstallation(layout, collection), "help: not installed"));
  fs::create_directories(collection.parent_path());
  WriteFileBytes(collection, "collection");
  const InstallationReport report = CheckInstallation(layout, collection);
  EXPECT_TRUE(report.ok);
  EXPECT_THAT(report.lines, Contains("help: " + collection.string()));
}

TEST(InstallationCheckTest, MissingOrDamagedDataFails) {
  struct Case {
    std::string why;
    void (*damage)(const fs::path& program_dir);
    std::string expected;
  };
  const Case cases[] = {
      {"no rule data", [](const fs::path& dir) { fs::remove_all(dir / "withholding"); },
       "error: no withholding rule data"},
      {"empty tax table", [](const fs::path& dir) { WriteFileBytes(dir / "gensen.dat", ""); },
       "error: gensen.dat holds no tax table"},
      {"damaged rule file",
       [](const fs::path& dir) { WriteFileBytes(dir / "withholding" / "2026.txt", "nonsense\n"); },
       "error: "},
      {"damaged graded table",
       [](const fs::path& dir) { WriteFileBytes(dir / "Koyo0104.dat", "x,y\n"); }, "error: "},
      {"no graded table", [](const fs::path& dir) { fs::remove(dir / "Koyo0104.dat"); }, "error: "},
      {"no insurance rate data",
       [](const fs::path& dir) { fs::remove_all(dir / "employment_insurance"); },
       "error: no employment-insurance rate data"},
      {"damaged insurance rate file",
       [](const fs::path& dir) {
         WriteFileBytes(dir / "employment_insurance" / "2026.txt", "period x\n");
       },
       "2026.txt line 1"},
      {"no social-insurance data",
       [](const fs::path& dir) { fs::remove_all(dir / "social_insurance"); },
       "error: no complete social-insurance rule data"},
      {"damaged social-insurance file",
       [](const fs::path& dir) {
         WriteFileBytes(dir / "social_insurance" / "pension.txt", "table pension\nrate\n");
       },
       "pension.txt line 2"},
      {"no program directory", [](const fs::path& dir) { fs::remove_all(dir); },
       "error: the program directory is missing"},
  };
  for (const Case& c : cases) {
    TempDir temp;
    const ProgramLayout layout = SeededLayout(temp);
    c.damage(layout.program_dir);
    const InstallationReport report = CheckInstallation(layout, temp / "help.qhc");
    EXPECT_FALSE(report.ok) << c.why;
    EXPECT_TRUE(AnyLine(report, c.expected)) << c.why;
  }
}

}  // namespace
}  // namespace rokuvane
