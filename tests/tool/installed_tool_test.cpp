// rokuvane-tool installed into a prefix (bin/ beside share/rokuvane): it keeps its program
// directory in the user's data folder, seeded from the share folder, and says once which newer
// rule files it added there. --program-dir still names the folder outright.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

const fs::path kBuild = ROKUVANE_BINARY_DIR;

using InstalledRun = testing::ProgramRun;
using testing::ShellQuote;

class InstalledToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(prefix_ / "bin");
    fs::copy_file(kBuild / "rokuvane-tool", prefix_ / "bin" / "rokuvane-tool");
    fs::create_directories(share_ / "withholding");
    fs::copy_file(kBuild / "gensen.dat", share_ / "gensen.dat");
    fs::copy_file(kBuild / "Koyo0104.dat", share_ / "Koyo0104.dat");
    for (const auto& entry : fs::directory_iterator(kBuild / "withholding")) {
      fs::copy_file(entry.path(), share_ / "withholding" / entry.path().filename());
    }
    fs::create_directories(home_);
  }

  // The installed tool with nothing of this process's environment but HOME (unless left out).
  InstalledRun Tool(const std::vector<std::string>& args, bool with_home = true) {
    std::string environment = "env -i";
    if (with_home) environment += " HOME=" + ShellQuote(home_.string());
    return testing::RunProgram(prefix_ / "bin" / "rokuvane-tool", args, temp_.path(), environment);
  }

  static std::vector<std::string> TaxOn(const std::string& date) {
    return {"tax", "--amount", "216070", "--dependents", "2", "--column", "kou", "--date", date};
  }

  TempDir temp_;
  fs::path prefix_ = temp_ / "prefix";
  fs::path share_ = prefix_ / "share" / "rokuvane";
  fs::path home_ = temp_ / "home";
  fs::path user_dir_ = home_ / ".local" / "share" / "rokuvane";
};

TEST_F(InstalledToolTest, SeedsThePerUserFolderAndReadsItsTables) {
  const InstalledRun run = Tool(TaxOn("2026-04-25"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1670\n");
  // The first seeding is not news.
  EXPECT_EQ(run.err, "令和8年分\n");
  EXPECT_EQ(ReadFileBytes(user_dir_ / "gensen.dat"), ReadFileBytes(share_ / "gensen.dat"));
  EXPECT_TRUE(fs::is_regular_file(user_dir_ / "withholding" / "2026.txt"));
  EXPECT_FALSE(fs::exists(share_ / "rokuvane.shipped"));
}

TEST_F(InstalledToolTest, NewerRuleFileIsAddedAndReportedOnce) {
  ASSERT_EQ(Tool(TaxOn("2026-04-25")).status, 0);
  // A newer release ships the next period (here the same rules under the next year's name).
  std::string next = ReadFileBytes(share_ / "withholding" / "2027.txt");
  const auto replace = [&next](const std::string& from, const std::string& to) {
    next.replace(next.find(from), from.size(), to);
  };
  replace("label 令和9年分", "label 令和10年分");
  replace("from 2027-01", "from 2028-01");
  replace("known_through 2027-12-31", "known_through 2028-12-31");
  WriteFileBytes(share_ / "withholding" / "2028.txt", next);

  const InstalledRun added = Tool(TaxOn("2028-04-25"));
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.err, "rokuvane-tool: added the newer withholding rule data " +
                           (user_dir_ / "withholding" / "2028.txt").string() + "\n令和10年分\n");
  EXPECT_EQ(added.out, "1510\n");

  const InstalledRun again = Tool(TaxOn("2028-04-25"));
  EXPECT_EQ(again.err, "令和10年分\n");
}

TEST_F(InstalledToolTest, ProgramDirOptionIsUsedAsGiven) {
  std::vector<std::string> args = TaxOn("2026-04-25");
  args.insert(args.end(), {"--program-dir", kBuild.string()});
  const InstalledRun run = Tool(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1670\n");
  EXPECT_FALSE(fs::exists(home_ / ".local"));
}

TEST_F(InstalledToolTest, NoUserFolderIsAnError) {
  // Without HOME there is nowhere to keep the program directory; nothing is guessed.
  const InstalledRun run = Tool(TaxOn("2026-04-25"), false);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("give --program-dir"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace rokuvane
