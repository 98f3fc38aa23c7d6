// The files rokuvane-tool writes for the user (print --pdf, details --csv, days --csv) and its
// standard output: never over a file the program keeps, a folder or a device, and a write that
// fails is a failure with its message, never exit status 0.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/company_settings.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/output_file.h"
#include "store/published_insurance.h"
#include "store/rate_files.h"
#include "support/file_bytes.h"
#include "support/full_device.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

const fs::path kBuild = ROKUVANE_BINARY_DIR;

class ToolOutputTest : public ::testing::Test {
 protected:
  // The tool in a program directory of its own, beside copies of the tables: whatever it did
  // wrong would reach these copies, never the build's.
  void SetUp() override {
    fs::create_directories(program_);
    fs::create_directories(out_);
    fs::copy_file(kBuild / "rokuvane-tool", tool_);
#ifdef ROKUVANE_QT_PRINTER
    // What prints a PDF file for the tool, beside it as it is installed.
    fs::copy_file(kBuild / "rokuvane-print", print_program_);
#endif
    fs::copy_file(kBuild / kTaxTableFileName, program_ / kTaxTableFileName);
    fs::copy_file(kBuild / kGradedInsuranceFileName, program_ / kGradedInsuranceFileName);
    fs::copy(kBuild / "withholding", program_ / "withholding");
    fs::copy(kBuild / kEmploymentInsuranceFolderName, program_ / kEmploymentInsuranceFolderName);
    WriteFileBytes(program_ / "rokuvane.ini", "[Main]\r\n");
    ProgramRun sample = Tool({"sample", "--out", company_.string(), "--today", "2010-05-10"});
    ASSERT_EQ(sample.status, 0) << sample.err;
    // The files that only some runs leave: a backup of an upgrade, a removal's new card file,
    // the company's lock.
    WriteFileBytes(year_ / "CaData.095", "backup of older cards");
    WriteFileBytes(year_ / kCardRemovalFileName, "cards being removed");
    WriteFileBytes(company_ / "Jyugyo.096", "backup of an older master");
    if (!fs::exists(company_ / kCompanyLockFileName)) {
      WriteFileBytes(company_ / kCompanyLockFileName, "rokuvane-tool recompute\n");
    }
  }

  ProgramRun Tool(const std::vector<std::string>& args) {
    return testing::RunProgram(tool_, args, scratch_.path());
  }
  ProgramRun ToolWithOutputTo(const std::vector<std::string>& args, const fs::path& out) {
    return testing::RunProgramWithOutputTo(tool_, args, scratch_.path(), out);
  }

  // Every file but the tool's programs, with its bytes (links as what they point to).
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      if (entry.path() == tool_ || entry.path() == print_program_) continue;
      const std::string key = fs::relative(entry.path(), dir_.path()).string();
      if (entry.is_symlink()) {
        files[key] = "-> " + fs::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file()) {
        files[key] = ReadFileBytes(entry.path());
      } else {
        files[key] = "<folder>";
      }
    }
    return files;
  }

  // The kept files a user might name: each record file, table, backup, lock and setting.
  std::vector<fs::path> KeptFiles() const {
    return {year_ / kCardDataFileName,
            year_ / kCardIndexFileName,
            year_ / "CaData.095",
            year_ / kCardRemovalFileName,
            company_ / kEmployeeFileName,
            company_ / kCompanyFileName,
            company_ / kRatePeriodsFileName,
            company_ / "Jyugyo.096",
            company_ / kCompanyLockFileName,
            program_ / kTaxTableFileName,
            program_ / kGradedInsuranceFileName,
            program_ / "rokuvane.ini",
            program_ / "withholding" / "2026.txt",
            company_ / kCompanySettingsFileName,
            program_ / kEmploymentInsuranceFolderName / "2026.txt"};
  }

  testing::TempDir dir_;
  testing::TempDir scratch_;
  fs::path program_ = dir_ / "program";
  fs::path tool_ = program_ / "rokuvane-tool";
  fs::path print_program_ = program_ / "rokuvane-print";
  fs::path company_ = dir_ / "company";
  fs::path year_ = company_ / "2010";
  fs::path out_ = dir_ / "out";
};

// Runs the tool with each target and expects the refusal, with every file as it was.
struct Refused {
  fs::path target;
  std::string refusal;
};

TEST_F(ToolOutputTest, PrintPdfNeverReplacesAKeptFileAFolderOrADevice) {
  std::vector<Refused> cases;
  for (const fs::path& kept : KeptFiles()) cases.push_back({kept, kKeptFileRefusal});
  fs::create_symlink(year_ / kCardDataFileName, out_ / "cards.pdf");
  fs::create_hard_link(company_ / kCompanyFileName, out_ / "company.pdf");
  cases.push_back({out_ / "cards.pdf", kKeptFileRefusal});
  cases.push_back({out_ / "company.pdf", kKeptFileRefusal});
  // Names the program would give a file there, even before it does.
  cases.push_back({year_ / "CaData.096", kKeptFileRefusal});
  cases.push_back({year_ / "IdData.rkv.tmp", kKeptFileRefusal});
  cases.push_back({out_, kFolderRefusal});
  cases.push_back({testing::MakeFullDevice(out_ / "full"), kNotAFileRefusal});

  const std::map<std::string, std::string> before = Files();
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.target.string());
    const ProgramRun run = Tool({"print", "--company", company_.string(), "--year", "2010",
                                 "--month", "4", "--report", "list", "--pdf", c.target.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("rokuvane-tool: " + c.refusal + ": " + c.target.string()))
        << run.err;
  }
  EXPECT_EQ(Files(), before);
}

TEST_F(ToolOutputTest, CsvNeverReplacesAKeptFile) {
  std::vector<Refused> cases;
  for (const fs::path& kept : KeptFiles()) cases.push_back({kept, kKeptFileRefusal});
  fs::create_symlink(company_ / kRatePeriodsFileName, out_ / "rates.csv");
  cases.push_back({out_ / "rates.csv", kKeptFileRefusal});
  cases.push_back({company_ / "Koyo.dat.tmp", kKeptFileRefusal});
  cases.push_back({year_, kFolderRefusal});
  cases.push_back({testing::MakeFullDevice(out_ / "full"), kNotAFileRefusal});

  const std::map<std::string, std::string> before = Files();
  for (const std::string command : {"details", "days"}) {
    for (const Refused& c : cases) {
      SCOPED_TRACE(command + " " + c.target.string());
      const ProgramRun run = Tool({command, "--company", company_.string(), "--year", "2010",
                                   "--month", "4", "--csv", c.target.string()});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_TRUE(run.err.starts_with("rokuvane-tool: " + c.refusal + ": " + c.target.string()))
          << run.err;
    }
  }
  EXPECT_EQ(Files(), before);

  // A file of the user's in the company folder is written, and nothing is left beside it.
  const fs::path mine = company_ / "月別明細_2010年4月.csv";
  const ProgramRun saved = Tool({"details", "--company", company_.string(), "--year", "2010",
                                 "--month", "4", "--csv", mine.string()});
  ASSERT_EQ(saved.status, 0) << saved.err;
  std::map<std::string, std::string> after = Files();
  EXPECT_TRUE(ReadFileBytes(mine).starts_with("\xEF\xBB\xBF"));
  after.erase(fs::relative(mine, dir_.path()).string());
  EXPECT_EQ(after, before);
}

TEST_F(ToolOutputTest, AFullStandardOutputIsAFailureWithItsMessage) {
  const std::string co = company_.string();
  const std::vector<std::vector<std::string>> commands = {
      {"show", "--company", co, "--year", "2010"},
      {"show", "--company", co, "--year", "2010", "--json"},
      {"check", "--company", co, "--year", "2010"},
      {"days", "--company", co, "--year", "2010", "--month", "4"},
      {"days", "--company", co, "--year", "2010", "--month", "4", "--csv", "-"},
      {"details", "--company", co, "--year", "2010", "--month", "4"},
      {"details", "--company", co, "--year", "2010", "--code", "1", "--csv", "-"},
      {"print", "--company", co, "--year", "2010", "--month", "4", "--report", "sheets", "--dump"},
      {"--help"},
      {"details", "--help"},
  };
  const std::map<std::string, std::string> before = Files();
  for (const std::vector<std::string>& args : commands) {
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    SCOPED_TRACE(shown);
    // Into a file the output is what a pipe gets.
    const ProgramRun piped = Tool(args);
    ASSERT_EQ(piped.status, 0) << piped.err;
    ASSERT_FALSE(piped.out.empty());
    const fs::path file = scratch_ / "out.txt";
    const ProgramRun into_file = ToolWithOutputTo(args, file);
    EXPECT_EQ(into_file.status, 0) << into_file.err;
    EXPECT_EQ(ReadFileBytes(file), piped.out);

    const ProgramRun full = ToolWithOutputTo(args, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err,
              "rokuvane-tool: " + std::string(kDiskFullText) + ": " + kStandardOutputText + "\n");
  }
  EXPECT_EQ(Files(), before);
}

// A PDF file may go to standard output too, with the same checks.
TEST_F(ToolOutputTest, PrintPdfToStandardOutput) {
  const std::vector<std::string> args = {
      "print", "--company", company_.string(), "--year", "2010", "--month",
      "4",     "--report",  "ledger",          "--pdf",  "-"};
  const ProgramRun piped = Tool(args);
  if (piped.status == 1 && piped.err.find("without the Qt printer") != std::string::npos) {
    GTEST_SKIP() << "a build without the windows prints only --dump";
  }
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_TRUE(piped.out.starts_with("%PDF-")) << piped.out.substr(0, 20);
  EXPECT_TRUE(piped.out.find("%%EOF") != std::string::npos);
  const ProgramRun full = ToolWithOutputTo(args, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err,
            "rokuvane-tool: " + std::string(kDiskFullText) + ": " + kStandardOutputText + "\n");
}

}  // namespace
}  // namespace rokuvane
