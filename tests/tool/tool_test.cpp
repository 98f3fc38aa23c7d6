// rokuvane-tool run as a program, what holds for every command: the help, the refusals that must
// leave every file alone, damaged cards read safely, and no writing command writes without the
// company's lock.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "store/card_record.h"
#include "store/output_file.h"
#include "support/file_bytes.h"
#include "support/unprivileged.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::Snapshot;
using testing::TakeSnapshot;
using testing::ToolRun;
using testing::ToolTest;
using testing::WriteFileBytes;

TEST_F(ToolTest, HelpForTheToolAndEveryCommand) {
  ToolRun tool = Tool({"--help"});
  EXPECT_EQ(tool.status, 0);
  EXPECT_TRUE(tool.out.starts_with("usage: rokuvane-tool <command>")) << tool.out;
  for (const std::string command :
       {"sample", "recompute", "show", "details", "tax", "days", "print"}) {
    // The blanks on both sides make this match the command's row in the list and not a longer word
    // that contains the name.
    EXPECT_NE(tool.out.find("  " + command + " "), std::string::npos) << command;
    ToolRun run = Tool({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_TRUE(run.out.starts_with("usage: rokuvane-tool " + command + " ")) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// A refusal: a non-zero status, one line on standard error, nothing on standard output, and no
// file created, changed or removed.
TEST_F(ToolTest, RefusalsTouchNoFile) {
  const fs::path company = MakeComputedSample();
  fs::create_directory(dir_ / "no-tables");
  const std::string co = company.string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{}, 2, "no command"},
      {{"payroll"}, 2, "unknown command"},
      {{"recompute", "--company", co}, 2, "--year is required"},
      {{"recompute", "--company", co, "--year", "2010", "--colour", "red"}, 2, "unknown option"},
      {{"recompute", "--company", co, "--year", "2010", "extra"}, 2, "unexpected argument"},
      {{"recompute", "--company", co, "--year", "2010", "--year", "2010"}, 2, "given twice"},
      {{"recompute", "--company", co, "--year", "2010abc"}, 2, "four-digit year"},
      {{"recompute", "--company", co, "--year", "1995"}, 2, "from 1996 to 9999"},
      {{"recompute", "--company", co, "--year", "../2010"}, 2, "four-digit year"},
      {{"recompute", "--company", co, "--year", "2010", "--month", "12abc"}, 2, "--month"},
      {{"recompute", "--company", co, "--year", "2010", "--month", "0"}, 2, "--month"},
      {{"recompute", "--company", co, "--year", "2010", "--month", " 4"}, 2, "--month"},
      {{"recompute", "--company", co, "--year", "2010", "--today", "2010-5-10"}, 2, "--today"},
      {{"recompute", "--company", co, "--year", "2010", "--today"}, 2, "needs a value"},
      {{"recompute", "--company", (dir_ / "missing").string(), "--year", "2010"},
       1,
       "company folder not found"},
      // A missing year folder is not created.
      {{"recompute", "--company", co, "--year", "2011"}, 1, "year folder not found"},
      {{"recompute", "--company", co, "--year", "2010", "--program-dir",
        (dir_ / "no-tables").string()},
       1,
       "withholding-tax table not found"},
      {{"show", "--company", co, "--year", "2011"}, 1, "year folder not found"},
      {{"show", "--company", co, "--year", "2010", "--code", "0"}, 2, "--code"},
      {{"show", "--company", co, "--year", "2010", "--json=yes"}, 2, "takes no value"},
      {{"tax", "--amount", "12abc", "--dependents", "0", "--column", "kou"}, 2, "--amount"},
      {{"tax", "--amount", "2147483648", "--dependents", "0", "--column", "kou"}, 2, "--amount"},
      {{"tax", "--amount", "1000", "--dependents", "101", "--column", "kou"}, 2, "--dependents"},
      // A bad amount among several prints none of them.
      {{"tax", "--amount", "1000", "--amount", "12abc", "--dependents", "0", "--column", "kou"},
       2,
       "--amount"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--amount"},
       2,
       "needs a value"},
      {{"tax", "--dependents", "0", "--column", "kou"}, 2, "--amount is required"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--dependents", "1", "--column", "kou"},
       2,
       "given twice"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "hei"}, 2, "--column"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--method", "guess"},
       2,
       "--method"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--tax-rules", "mine"},
       2,
       "--tax-rules"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--date", "2026-1-1"},
       2,
       "--date"},
      {{"recompute", "--company", co, "--year", "2010", "--tax-rules", "gensen.dat"},
       2,
       "--tax-rules"},
      {{"tax", "--amount", "1000", "--dependents", "0", "--column", "kou", "--program-dir",
        (dir_ / "no-tables").string()},
       1,
       "withholding-tax table not found"},
      {{"print", "--company", co, "--year", "2010", "--report", "sheets", "--dump"},
       2,
       "--month is required"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "slips", "--dump"},
       2,
       "--report"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "list"},
       2,
       "give one of"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "list", "--dump",
        "--pdf", (dir_ / "list.pdf").string()},
       2,
       "give one of"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "ledger", "--code",
        "1", "--dump"},
       2,
       "--code goes with"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "sheets", "--code",
        "x", "--dump"},
       2,
       "--code"},
      {{"print", "--company", co, "--year", "2011", "--month", "4", "--report", "list", "--dump"},
       1,
       "year folder not found"},
      {{"print", "--company", co, "--year", "2010", "--month", "4", "--report", "list", "--pdf",
        (dir_ / "missing" / "list.pdf").string()},
       1,
       kMissingFolderRefusal},
      {{"details", "--company", co, "--year", "2010"}, 2, "--month or --code is required"},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--code", "1"},
       2,
       "not both"},
      {{"details", "--company", co, "--year", "2010", "--month", "13"}, 2, "--month"},
      {{"details", "--company", co, "--year", "2010", "--code", "0"}, 2, "--code"},
      {{"details", "--company", co, "--year", "2010", "--code", "32768"}, 2, "--code"},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv", ""},
       2,
       "needs a path"},
      {{"details", "--company", co, "--year", "2011", "--month", "4"}, 1, "year folder not found"},
      // Checked before anything is written: no file in a missing folder, over a folder or over a
      // record file.
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv",
        (dir_ / "missing" / "a.csv").string()},
       1,
       kMissingFolderRefusal},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv", co},
       1,
       kFolderRefusal},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv",
        (company / "2010" / "CaData.rkv").string()},
       1,
       kKeptFileRefusal},
      {{"details", "--company", co, "--year", "2010", "--month", "4", "--csv",
        (company / "." / "kaisya.mas").string()},
       1,
       kKeptFileRefusal},
      {{"details", "--company", co, "--year", "2010", "--month", "4x", "--csv",
        (dir_ / "a.csv").string()},
       2,
       "--month"},
      {{"sample", "--out", co}, 1, "not an empty folder"},
      {{"sample", "--out", (dir_ / "missing" / "deeper").string()}, 1, "folder not found"},
      {{"sample", "--out", (dir_ / "new").string(), "--year", "20x0"}, 2, "four-digit year"},
      {{"sample", "--out", (dir_ / "new").string(), "--today", "2010-4-20"}, 2, "--today"},
      {{"sample", "--out", (dir_ / "new").string(), "--raw=yes"}, 2, "takes no value"},
      // No card of a later year is due yet.
      {{"sample", "--out", (dir_ / "new").string(), "--year", "2011", "--today", "2010-12-25"},
       2,
       "after the year the program opens on (2010)"},
      {{"sample", "--out", (dir_ / "new").string(), "--year", "2012", "--today", "2010-12-26"},
       2,
       "after the year the program opens on (2011)"},
      // The cards are computed with the program's tables, which are checked first.
      {{"sample", "--out", (dir_ / "new").string(), "--program-dir", (dir_ / "no-tables").string()},
       1,
       "withholding-tax table not found"},
  };
  const Snapshot before = TakeSnapshot(dir_.path());
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("rokuvane-tool: ")) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
  EXPECT_EQ(TakeSnapshot(dir_.path()), before);
}

// Random bytes in place of the cards, and a partial record at the end: every command reads them
// without crashing, and recompute either registers a card or refuses it.
TEST_F(ToolTest, DamagedCardsAreReadSafely) {
  const fs::path company = MakeSample();
  const fs::path card_file = company / "2010" / "CaData.rkv";
  // The seed is fixed and the sequence of this generator is laid down by the C++ standard, so
  // every run meets the same bytes and a failure can be repeated.
  std::mt19937 random(20100425);
  // Five whole records and 100 bytes of a sixth.
  std::string bytes(5 * kCardRecordSize + 100, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  // The month is the second 16-bit number of a card, with the low byte first, so these two bytes
  // make it 4.
  bytes[2] = 4;  // the first card keeps a valid month, so that it is computed
  bytes[3] = 0;
  bytes.replace(1443, 3, "131");  // and the stamp of current cards, so that it is read at all
  WriteFileBytes(card_file, bytes);
  const std::string co = company.string();
  // The two show runs come before recompute, so they meet the random bytes untouched; the runs
  // after the loop read what recompute has left.
  for (const std::vector<std::string>& args : {
           std::vector<std::string>{"show", "--company", co, "--year", "2010"},
           std::vector<std::string>{"show", "--company", co, "--year", "2010", "--json"},
           std::vector<std::string>{"recompute", "--company", co, "--year", "2010"},
       }) {
    ToolRun run = Tool(args);
    // A status of 3 is allowed because random day lines may be refused. A crash would give some
    // other status.
    EXPECT_TRUE(run.status == 0 || run.status == 3) << args[0] << " " << run.status << run.err;
  }
  // Recompute neither cuts off the partial record nor fills it up.
  EXPECT_EQ(ReadFileBytes(card_file).size(), bytes.size());
  ToolRun json = Tool({"show", "--company", co, "--year", "2010", "--json"});
  // An escape character from the random bytes must not reach the output as it is, since a terminal
  // would act on it.
  EXPECT_EQ(json.out.find('\x1b'), std::string::npos);
  ToolRun text = Tool({"show", "--company", co, "--year", "2010"});
  for (char c : text.out) {
    // The conversion to unsigned is needed because the bytes of UTF-8 text are 0x80 and above,
    // which would be negative where char is signed and fail the comparison with 0x20.
    EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F));
  }
}

// The writing commands, each on the sample company.
std::vector<std::vector<std::string>> WritingCommands(const fs::path& company) {
  const std::string co = company.string();
  return {{"recompute", "--company", co, "--year", "2010", "--today", "2010-05-10"},
          {"check", "--company", co, "--year", "2010", "--repair"},
          {"upgrade", "--company", co}};
}

std::string LockRefusal(const fs::path& company, const std::string& reason) {
  return "rokuvane-tool: この会社のデータをロックできないため、データを書き込めません。 "
         "フォルダー：" +
         company.string() + " ロックファイル：" + (company / "rokuvane-company.lock").string() +
         " エラー：" + reason + "\n";
}

TEST_F(ToolTest, AWritingCommandWritesNothingWhenTheLockFileIsALink) {
  const fs::path company = MakeSample();
  const fs::path elsewhere = dir_ / "elsewhere.txt";
  WriteFileBytes(elsewhere, "someone's file\n");
  fs::create_symlink(elsewhere, company / "rokuvane-company.lock");
  const Snapshot before = TakeSnapshot(dir_.path());
  for (const std::vector<std::string>& args : WritingCommands(company)) {
    SCOPED_TRACE(args[0]);
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, LockRefusal(company,
                                   "ロックファイルがリンクになっています。（Too many "
                                   "levels of symbolic links）"));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(TakeSnapshot(dir_.path()), before);
  }
  // Reading needs no lock.
  EXPECT_EQ(Tool({"check", "--company", company.string(), "--year", "2010"}).status, 0);
}

TEST_F(ToolTest, AWritingCommandWritesNothingWhenTheLockFileIsReadOnly) {
  // Root writes any file whatever its mode: as root the commands run as the user "nobody", who
  // could write the card files were it not for the lock (they are made writable for everyone).
  const fs::path company = MakeSample();
  const fs::path lock = company / "rokuvane-company.lock";
  WriteFileBytes(lock, "");
  fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
    if (entry.path() != lock) fs::permissions(entry.path(), fs::perms::all);
  }
  fs::permissions(dir_.path(), fs::perms::all);
  fs::permissions(scratch_, fs::perms::all);
  const Snapshot before = TakeSnapshot(dir_.path());
  for (const std::vector<std::string>& args : WritingCommands(company)) {
    SCOPED_TRACE(args[0]);
    EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
      const ToolRun run = Tool(args);
      return run.status == 1 && run.err == LockRefusal(company,
                                                       "ロックファイルに書き込む権限がありません。"
                                                       "（Permission denied）");
    }));
    EXPECT_EQ(TakeSnapshot(dir_.path()), before);
  }
}

// The tool loads no Qt library: only a print into a PDF file or on a printer does, in
// rokuvane-print, which the tool runs in its place. The dynamic loader's own account of the
// libraries it loads tells (LD_DEBUG).
TEST_F(ToolTest, OnlyAPrintOnTheQtPrinterLoadsQt) {
  const fs::path company = MakeSample();
  const std::string co = company.string();
  auto loaded = [&](const std::vector<std::string>& args) {
    const ToolRun run = testing::RunProgram(testing::kTool, args, scratch_, "env LD_DEBUG=libs");
    EXPECT_EQ(run.status, 0) << run.err.substr(run.err.rfind("rokuvane-tool:") + 1);
    // The loader spoke, so that the library it did not name would have been named.
    EXPECT_NE(run.err.find("libc.so"), std::string::npos);
    return run.err;
  };
  const std::vector<std::vector<std::string>> plain = {
      {"recompute", "--company", co, "--year", "2010", "--today", "2010-05-10"},
      {"show", "--company", co, "--year", "2010", "--code", "1"},
      {"tax", "--amount", "216070", "--dependents", "2", "--column", "kou", "--date", "2026-04-25"},
      {"print", "--company", co, "--year", "2010", "--month", "4", "--report", "list", "--dump"},
  };
  for (const std::vector<std::string>& args : plain) {
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(loaded(args).find("libQt6"), std::string::npos);
  }
#ifdef ROKUVANE_QT_PRINTER
  const std::string printing = loaded({"print", "--company", co, "--year", "2010", "--month", "4",
                                       "--report", "list", "--pdf", (dir_ / "list.pdf").string()});
  EXPECT_NE(printing.find("libQt6PrintSupport"), std::string::npos);
#endif
}

}  // namespace
}  // namespace rokuvane
