// The one writer of the files a user names for output: which targets it refuses (the program's
// own files by name, through links and hard links, folders, devices), and how it writes the rest
// (a temporary file beside the target, renamed at the end; nothing left behind by a failure).

#include "store/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "store/kept_files.h"
#include "store/output_stream.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Names are compared whole and without case. Besides the fixed names, any .lock file is kept, and
// so are temporary names built from the program's own.
TEST(KeptFileNameTest, TheProgramsNamesInAnyCase) {
  for (const char* name : {"CaData.rkv",
                           "IdData.rkv",
                           "CaData.dum",
                           "CaData.dam",
                           "IdData.dam",
                           "Jyugyo.mas",
                           "kaisya.mas",
                           "Koyo.dat",
                           "gensen.dat",
                           "Koyo0104.dat",
                           "CaData.095",
                           "CaData.096",
                           "CaData.097",
                           "Jyugyo.095",
                           "Jyugyo.096",
                           "Jyugyo.097",
                           "rokuvane-company.lock",
                           "rokuvane.lock",
                           "rokuvane.shipped",
                           "rokuvane.ini",
                           "rokuvane-tool.ini",
                           "CADATA.RKV",
                           "KAISYA.MAS",
                           "cadata.095",
                           "CaData.rkv.tmp",
                           "IdData.rkv.tmp",
                           "kaisya.mas.1234.tmp",
                           ".rokuvane-0a1b2c3d.tmp",
                           "other.lock",
                           "rokuvane",
                           "rokuvane-tool"}) {
    EXPECT_TRUE(IsKeptFileName(name)) << name;
  }
  // Near misses: a longer extension, the number after 097, a kept name without its extension, and
  // kept extensions used as the name itself.
  for (const char* name : {"月別明細_2010年4月.csv", "Rokuvane.pdf", "CaData.rkvx", "Koyo.datum",
                           "CaData.098", "kaisya", "tmp", "report.pdf", "lock.txt", "help"}) {
    EXPECT_FALSE(IsKeptFileName(name)) << name;
  }
  EXPECT_TRUE(IsKeptSubfolderName("help"));
  EXPECT_TRUE(IsKeptSubfolderName("withholding"));
  EXPECT_TRUE(IsKeptSubfolderName("minimum_wage"));
  EXPECT_TRUE(IsKeptSubfolderName("year_end"));
  EXPECT_TRUE(IsKeptSubfolderName("social_insurance"));
  EXPECT_FALSE(IsKeptSubfolderName("2010"));
}

// A program directory, a company with a year, a company the run does not name, and a folder of
// the user's where outputs go.
class OutputTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // create_directories makes the parents too. No year_end or 2012 folder is made, and tests that
    // need one must create it.
    for (const fs::path& folder :
         {program_ / "withholding", program_ / "help", company_ / "2010", other_ / "2011", out_}) {
      fs::create_directories(folder);
    }
    for (const fs::path& file :
         {program_ / "gensen.dat", program_ / "Koyo0104.dat", program_ / "rokuvane.ini",
          program_ / "rokuvane.lock", program_ / "withholding" / "2026.txt",
          program_ / "help" / "rokuvane.qch", company_ / "kaisya.mas", company_ / "Jyugyo.mas",
          company_ / "Koyo.dat", company_ / "Jyugyo.095", company_ / "rokuvane-company.lock",
          company_ / "2010" / "CaData.rkv", company_ / "2010" / "IdData.rkv",
          company_ / "2010" / "CaData.dum", company_ / "2010" / "CaData.095", other_ / "kaisya.mas",
          other_ / "2011" / "CaData.rkv", out_ / "old.csv"}) {
      // Each file holds its own name, so a test can tell afterwards whether it was overwritten.
      WriteFileBytes(file, "kept " + file.filename().string());
    }
  }

  // The refusal's description; "" when the target may be written.
  std::string RefusalOf(const fs::path& target) {
    // Only OutputFileError counts as a refusal; any other exception escapes and fails the test.
    try {
      CheckOutputTarget(target, kept_);
    } catch (const OutputFileError& error) {
      return error.description();
    }
    return "";
  }

  // Members are initialised in the order they are declared: the paths are built from dir_, and
  // kept_ from the paths, so this order must stay.
  testing::TempDir dir_;
  fs::path program_ = dir_ / "program";
  fs::path company_ = dir_ / "company";
  fs::path other_ = dir_ / "other";
  fs::path out_ = dir_ / "out";
  // The other company is left out on purpose. Refusals inside it have to come from what is found
  // on disk, not from the folders listed here.
  KeptFolders kept_{{program_}, company_};
};

TEST_F(OutputTargetTest, EveryFileTheProgramKeepsIsRefused) {
  std::vector<fs::path> kept_files;
  for (const fs::path& folder : {program_, program_ / "withholding", program_ / "help", company_,
                                 company_ / "2010", other_, other_ / "2011"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) kept_files.push_back(entry.path());
    }
  }
  // Four files directly in the program folder, one each in withholding and help, five in the
  // company, four in its year, and two in the other company. The count also keeps the loop below
  // from passing with nothing to check.
  ASSERT_EQ(kept_files.size(), 17u);
  int n = 0;
  for (const fs::path& file : kept_files) {
    ++n;
    EXPECT_EQ(RefusalOf(file), kKeptFileRefusal) << file;
    // Spelled another way, through a link, or as another hard link of the same file.
    EXPECT_EQ(RefusalOf(file.parent_path() / "." / file.filename()), kKeptFileRefusal) << file;
    // Numbered because some file names occur in two folders, and given a harmless extension so
    // that the link's own name cannot cause the refusal.
    const fs::path link = out_ / ("link" + std::to_string(n) + ".pdf");
    fs::create_symlink(file, link);
    EXPECT_EQ(RefusalOf(link), kKeptFileRefusal) << link;
  }
  for (const fs::path& file : {company_ / "2010" / "CaData.rkv", company_ / "kaisya.mas",
                               program_ / "gensen.dat", company_ / "Koyo.dat"}) {
    const fs::path hard = out_ / ("hard-" + file.filename().string() + ".csv");
    // A hard link has no path leading back to the kept file, so neither its name nor resolving
    // links can give it away; it has to be recognised as the same file.
    fs::create_hard_link(file, hard);
    EXPECT_EQ(RefusalOf(hard), kKeptFileRefusal) << hard;
  }
}

TEST_F(OutputTargetTest, NamesTheProgramUsesAreRefusedInItsFolders) {
  // Files the program would make there, not made yet, named directly or through a link.
  for (const fs::path& target :
       {company_ / "2010" / "CaData.096", company_ / "2010" / "IdData.rkv.tmp",
        company_ / "2010" / "CADATA.097", company_ / "2010" / "x.tmp", company_ / "Jyugyo.097",
        company_ / "new.lock", company_ / "2012" / "CaData.rkv", program_ / "other.ini",
        program_ / "withholding" / "2027.txt", program_ / "help" / "topic.pdf",
        program_ / "year_end" / "2026.txt", other_ / "2011" / "IdData.rkv", other_ / "Koyo.dat"}) {
    // Without its folder a target would be refused for the missing folder, and the test would not
    // reach the rule about names.
    if (!fs::exists(target.parent_path())) fs::create_directory(target.parent_path());
    // In help, withholding and year_end it is the folder that decides: topic.pdf is refused there,
    // while Rokuvane.pdf directly in the program folder is allowed below.
    EXPECT_EQ(RefusalOf(target), kKeptFileRefusal) << target;
    const fs::path dangling = out_ / ("to-" + target.filename().string());
    // The link points at a file that does not exist yet, so it has to be followed without relying
    // on its target being there.
    fs::create_symlink(target, dangling);
    EXPECT_EQ(RefusalOf(dangling), kKeptFileRefusal) << dangling;
  }
  // Other names in those folders are the user's to write, as are the program's names elsewhere.
  for (const fs::path& target :
       {company_ / "月別明細_2010年4月.csv", company_ / "2010" / "給与計算表.pdf",
        program_ / "Rokuvane.pdf", out_ / "CaData.rkv", out_ / "old.csv", out_ / "new.csv"}) {
    // Both the place and the name count: CaData.rkv is allowed in the user's own folder, though it
    // would be refused in a company's year.
    EXPECT_EQ(RefusalOf(target), "") << target;
  }
}

TEST_F(OutputTargetTest, FoldersDevicesAndMissingFoldersAreRefused) {
  const fs::path fifo = out_ / "pipe";
  // Nothing reads from this pipe, so an ordinary open for writing would block; the check has to
  // refuse it first.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory_symlink(company_, out_ / "company-link");
  struct Case {
    fs::path target;
    std::string refusal;
  };
  // Paths that end in a dot, a slash or nothing count as folders, as does a link to one. A parent
  // that is a regular file, old.csv here, counts as a missing folder. The last case reaches a kept
  // file through a linked folder and must still be refused for the file.
  const Case cases[] = {
      {out_, kFolderRefusal},
      {company_ / "2010", kFolderRefusal},
      {out_ / "company-link", kFolderRefusal},
      {out_ / ".", kFolderRefusal},
      {out_ / "..", kFolderRefusal},
      {out_.string() + "/", kFolderRefusal},
      {"", kFolderRefusal},
      {"/dev/full", kNotAFileRefusal},
      {"/dev/null", kNotAFileRefusal},
      {fifo, kNotAFileRefusal},
      {out_ / "missing" / "a.csv", kMissingFolderRefusal},
      {out_ / "old.csv" / "a.csv", kMissingFolderRefusal},
      {out_ / "company-link" / "2010" / "CaData.rkv", kKeptFileRefusal},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusalOf(c.target), c.refusal) << c.target;
}

TEST_F(OutputTargetTest, RefusalNamesTheFileAndTheKeptFileItIs) {
  const fs::path link = out_ / "cards.pdf";
  fs::create_symlink(company_ / "2010" / "CaData.rkv", link);
  try {
    CheckOutputTarget(link, kept_);
    FAIL() << "not refused";
  } catch (const OutputFileError& error) {
    // The path the user gave comes first, then the kept file it leads to, since the name cards.pdf
    // alone would not explain the refusal.
    EXPECT_EQ(FileErrorText(error), std::string(kKeptFileRefusal) + ": " + link.string() +
                                        " (= " + (company_ / "2010" / "CaData.rkv").string() + ")");
  }
  try {
    CheckOutputTarget(out_ / "missing" / "a.csv", kept_);
    FAIL() << "not refused";
  } catch (const OutputFileError& error) {
    // The folder that is missing is named, not the file that was to go into it.
    EXPECT_EQ(FileErrorText(error),
              std::string(kMissingFolderRefusal) + ": " + (out_ / "missing").string());
    EXPECT_EQ(error.number(), kErrPathNotFound);
  }
}

TEST_F(OutputTargetTest, LinksLeadToTheFileTheyName) {
  fs::create_directory(out_ / "real");
  fs::create_symlink(out_ / "real", out_ / "folder-link");
  // A relative link, to be resolved from the folder that holds the link and not from the working
  // directory.
  fs::create_symlink("real/report.csv", out_ / "report.csv");
  // The result has its links resolved, so the expected path is made canonical too, in case the
  // temporary folder itself lies behind a link.
  EXPECT_EQ(CheckOutputTarget(out_ / "report.csv", kept_),
            fs::canonical(out_) / "real" / "report.csv");
  EXPECT_EQ(CheckOutputTarget(out_ / "folder-link" / "x.csv", kept_),
            fs::canonical(out_) / "real" / "x.csv");
  // The name that stands for standard output is passed through unchanged and never looked up as a
  // file.
  EXPECT_EQ(CheckOutputTarget(kStandardOutputName, kept_), fs::path(kStandardOutputName));
  fs::create_symlink("loop-b", out_ / "loop-a");
  fs::create_symlink("loop-a", out_ / "loop-b");
  // Two links that point at each other must end in a refusal, not in an endless search.
  EXPECT_THROW(CheckOutputTarget(out_ / "loop-a", kept_), OutputFileError);

  // Written through the link: the link stays, the file it names gets the content.
  WriteOutputFile(out_ / "report.csv", kept_, "a,b\n");
  // A rename onto the link's own path would replace the link, so the writer has to work on the
  // path it resolves to.
  EXPECT_TRUE(fs::is_symlink(out_ / "report.csv"));
  EXPECT_EQ(ReadFileBytes(out_ / "real" / "report.csv"), "a,b\n");
}

TEST_F(OutputTargetTest, RefusedTargetsAreNeverWritten) {
  const fs::path cards = company_ / "2010" / "CaData.rkv";
  const fs::path link = out_ / "cards.csv";
  fs::create_symlink(cards, link);
  for (const fs::path& target : {cards, link, out_ / "missing" / "x.csv"}) {
    EXPECT_THROW(WriteOutputFile(target, kept_, "x"), OutputFileError) << target;
  }
  // The text from SetUp is still there, so nothing was written before the refusal.
  EXPECT_EQ(ReadFileBytes(cards), "kept CaData.rkv");
  EXPECT_TRUE(fs::is_symlink(link));
  for (const fs::path& folder : {company_ / "2010", out_}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      // The refusal must also come before a temporary file is made, beside the kept file or beside
      // the link.
      EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path();
    }
  }
}

TEST(WithDefaultExtensionTest, OnlyANewNameWithoutOneGetsIt) {
  testing::TempDir dir;
  WriteFileBytes(dir / "plain", "x");
  EXPECT_EQ(WithDefaultExtension(dir / "report", ".pdf"), dir / "report.pdf");
  EXPECT_EQ(WithDefaultExtension(dir / "report.PDF", ".pdf"), dir / "report.PDF");
  EXPECT_EQ(WithDefaultExtension(dir / "list.txt", ".pdf"), dir / "list.txt");
  // A file that already exists keeps its name: adding .pdf would point to another file than the
  // one the user chose. Folders, devices and standard output are left alone too, for the target
  // check to judge.
  EXPECT_EQ(WithDefaultExtension(dir / "plain", ".pdf"), dir / "plain");
  EXPECT_EQ(WithDefaultExtension(dir.path(), ".pdf"), dir.path());
  EXPECT_EQ(WithDefaultExtension("/dev/full", ".pdf"), fs::path("/dev/full"));
  EXPECT_EQ(WithDefaultExtension(kStandardOutputName, ".pdf"), fs::path(kStandardOutputName));
}

// Every file of the folder but the named ones: what a writer left behind.
std::vector<std::string> LeftOver(const fs::path& folder, const std::vector<std::string>& names) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(names.begin(), names.end(), name) == names.end()) left.push_back(name);
  }
  return left;
}

TEST(OutputFileTest, WritesThroughATemporaryFileRenamedAtTheEnd) {
  testing::TempDir dir;
  const fs::path target = dir / "table.csv";
  WriteFileBytes(target, "earlier");
  // A new temporary file would have a mode of its own, so the check for 0640 after the commit
  // shows that the old file's mode was carried over.
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  {
    OutputFile file(target, {});
    EXPECT_EQ(file.target(), target);
    // It has to lie in the target's folder, because a rename cannot move a file from one file
    // system to another.
    EXPECT_EQ(file.temporary_path().parent_path(), dir.path());
    EXPECT_TRUE(fs::exists(file.temporary_path()));
    file.Write("a,b\n");
    file.Write(std::string(200000, 'x'));
    file.Flush();
    // Nothing is in place before the commit.
    EXPECT_EQ(ReadFileBytes(target), "earlier");
    file.Commit();
    EXPECT_FALSE(fs::exists(file.temporary_path()));
    // A commit ends the writer. Using it again is a mistake of the caller, so it throws
    // logic_error and not a file error.
    EXPECT_THROW(file.Write("more"), std::logic_error);
    EXPECT_THROW(file.Commit(), std::logic_error);
  }
  EXPECT_EQ(ReadFileBytes(target), "a,b\n" + std::string(200000, 'x'));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(LeftOver(dir.path(), {"table.csv"}), std::vector<std::string>{});

  // Two writers of the same target at once each have their own temporary file.
  OutputFile first(target, {});
  OutputFile second(target, {});
  // With one shared name the two writers would mix their bytes in a single file.
  EXPECT_NE(first.temporary_path(), second.temporary_path());
}

TEST(OutputFileTest, AWriterNotCommittedLeavesTheTargetAsItWas) {
  testing::TempDir dir;
  const fs::path target = dir / "ledger.pdf";
  WriteFileBytes(target, "earlier");
  {
    OutputFile file(target, {});
    // Leaving the scope without a commit must discard the data, which is what happens when an
    // exception cuts a report short.
    file.Write(std::string(100000, 'p'));
  }
  EXPECT_EQ(ReadFileBytes(target), "earlier");
  {
    // Here no target existed before, so none may appear either.
    OutputFile file(dir / "new.pdf", {});
    file.Write("p");
  }
  EXPECT_EQ(LeftOver(dir.path(), {"ledger.pdf"}), std::vector<std::string>{});
}

// System calls that fail as a full disk, a quota or a failing device would.
struct FailingCalls {
  std::size_t writable = 0;  // bytes the disk takes before a write fails
  int write_error = ENOSPC;
  int fsync_error = 0;
  int close_error = 0;

  // The calls keep a pointer to this object, so it must stay in place and outlive the OutputFile
  // that uses them.
  OutputCalls Calls() {
    return {[this](int fd, const void* data, std::size_t size) -> ssize_t {
              if (writable == 0) {
                errno = write_error;
                return -1;
              }
              // Takes only what still fits, as a nearly full disk does. With 70000 bytes left and
              // more asked for, the write returns 70000, and only the next one fails, so the
              // writer must carry on after a short write to meet the error.
              const std::size_t now = std::min(size, writable);
              writable -= now;
              return ::write(fd, data, now);
            },
            [this](int fd) {
              if (fsync_error == 0) return ::fsync(fd);
              errno = fsync_error;
              return -1;
            },
            [this](int fd) {
              ::close(fd);
              // The descriptor has really been closed by now, so a simulated failure leaks
              // nothing.
              if (close_error == 0) return 0;
              errno = close_error;
              return -1;
            }};
  }
};

TEST(OutputFileTest, AFailureNamesTheFileAndLeavesNoTemporaryFile) {
  struct Case {
    const char* what;
    FailingCalls calls;
    int number;
    std::string description;
  };
  // Far more than the 150000 bytes written below, so in those cases no write fails and the error
  // comes from the later call.
  const std::size_t lots = std::size_t(1) << 30;
  // The numbers are the bytes that fit, then the errors of write, fsync and close. A quota that is
  // used up is reported like a full disk; other errors keep the system's own text.
  const Case cases[] = {
      {"full at once", {0, ENOSPC}, kErrDiskFull, kDiskFullText},
      {"full half way", {70000, ENOSPC}, kErrDiskFull, kDiskFullText},
      {"quota", {100, EDQUOT}, kErrDiskFull, kDiskFullText},
      {"device", {100, EIO}, kErrPathFileAccess, std::strerror(EIO)},
      {"sync", {lots, 0, ENOSPC}, kErrDiskFull, kDiskFullText},
      {"close", {lots, 0, 0, EDQUOT}, kErrDiskFull, kDiskFullText},
      {"close of a device", {lots, 0, 0, EIO}, kErrPathFileAccess, std::strerror(EIO)},
  };
  // A copy, because the cases are const and writing uses up the count of bytes. It is declared
  // before the file, so it outlives the calls that point to it.
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    const fs::path target = dir / "明細.csv";
    WriteFileBytes(target, "earlier");
    OutputFile file(target, {}, c.calls.Calls());
    try {
      // Whether a write error shows here or only in the commit depends on buffering, so both calls
      // stand inside the try.
      file.Write(std::string(150000, 'x'));
      file.Commit();
      ADD_FAILURE() << "no error";
    } catch (const OutputFileError& error) {
      EXPECT_EQ(error.number(), c.number);
      EXPECT_EQ(FileErrorText(error), c.description + ": " + target.string());
    }
    EXPECT_EQ(ReadFileBytes(target), "earlier");
    // The writer is still alive here, so the temporary file must go at the moment of failure, not
    // when the writer is destroyed.
    EXPECT_EQ(LeftOver(dir.path(), {"明細.csv"}), std::vector<std::string>{});
    // After a failure the writer is finished, just as after a commit.
    EXPECT_THROW(file.Write("x"), std::logic_error);
  }
}

// Runs `write` with standard output going to `path`; restores it after.
template <typename Write>
void WithStandardOutputAt(const char* path, Write write) {
  // Text still buffered for the real standard output must leave first, or it would end up in the
  // other file.
  fflush(stdout);
  const int saved = dup(1);
  // No O_CREAT, so the path must already exist.
  const int fd = ::open(path, O_WRONLY);
  // Returns from the helper before descriptor 1 has been changed, so a failed open leaves standard
  // output as it was.
  ASSERT_GE(fd, 0);
  dup2(fd, 1);
  ::close(fd);
  write();
  // The saved copy is put back so that later test output reaches its usual place.
  dup2(saved, 1);
  ::close(saved);
}

TEST(OutputFileTest, StandardOutputChecksEveryWrite) {
  // Stays empty if no error is thrown, and then the comparison below fails.
  std::optional<std::string> failure;
  // On Linux every write to this device fails with ENOSPC, so a real full-disk error is met
  // without the replaced calls.
  WithStandardOutputAt("/dev/full", [&] {
    try {
      OutputFile out(kStandardOutputName, {});
      EXPECT_TRUE(out.is_standard_output());
      out.Write("月別明細\n");
      out.Commit();
    } catch (const OutputFileError& error) {
      failure = FileErrorText(error);
    }
  });
  EXPECT_EQ(failure, std::string(kDiskFullText) + ": " + kStandardOutputText);

  testing::TempDir dir;
  const fs::path captured = dir / "out.txt";
  // Creates the file, since the helper opens only what exists.
  WriteFileBytes(captured, "");
  WithStandardOutputAt(captured.c_str(), [&] {
    OutputFile out(kStandardOutputName, {});
    out.Write("a\n");
    out.Commit();
  });
  EXPECT_EQ(ReadFileBytes(captured), "a\n");
}

TEST(OutputStreamTest, AFailedWriteThrowsOutOfTheStream) {
  testing::TempDir dir;
  const fs::path target = dir / "dump.txt";
  // Ten bytes fit: the first line takes 7 and would pass, so the failure has to come from the long
  // text after it.
  FailingCalls calls{10};
  OutputFile file(target, {}, calls.Calls());
  OutputStream out(file);
  out << "page 1\n";
  // A standard stream by default swallows an exception from its buffer and only sets badbit. Here
  // it has to come out, or a long report would run on after the disk is full.
  EXPECT_THROW(out << std::string(100000, 'x') << std::flush, OutputFileError);
  EXPECT_FALSE(fs::exists(target));
  // With no names excepted, the folder must be quite empty: neither target nor temporary file.
  EXPECT_EQ(LeftOver(dir.path(), {}), std::vector<std::string>{});

  OutputFile good(target, {});
  OutputStream text(good);
  text << "page " << 1 << '\n';
  // Flushed before the commit, so that anything the stream still holds reaches the file while it
  // can be written.
  text.flush();
  good.Commit();
  EXPECT_EQ(ReadFileBytes(target), "page 1\n");
}

// Replaced by a rename, a file the user made read-only would be lost all the same: it is refused.
TEST(OutputFileTest, AProtectedFileIsRefused) {
  testing::TempDir dir;
  // Anyone may create and rename files in this folder, so the refusal can come only from the mode
  // of the file itself.
  fs::permissions(dir.path(), fs::perms::all);
  const fs::path target = dir / "kept.csv";
  WriteFileBytes(target, "mine");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root may write whatever the mode says, so the check has to run as an ordinary user. All
  // conditions go into the single result the lambda returns.
  EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
    try {
      WriteOutputFile(target, {}, "new");
    } catch (const OutputFileError& error) {
      return error.description() == kProtectedFileRefusal &&
             error.number() == kErrPermissionDenied && ReadFileBytes(target) == "mine" &&
             LeftOver(dir.path(), {"kept.csv"}).empty();
    }
    // Reached when no error was thrown, which means the read-only file was replaced.
    return false;
  }));
}

TEST(FileErrorTextTest, TheProblemAndTheFile) {
  EXPECT_EQ(FileErrorText(FileErrorFromErrno(ENOSPC, "/home/a/給与.pdf")),
            "ディスクの空きが足りません: /home/a/給与.pdf");
  EXPECT_EQ(FileErrorFromErrno(EDQUOT, "x").number(), kErrDiskFull);
  // The closing 。 of the description is dropped, because the name follows it after a colon.
  EXPECT_EQ(FileErrorText(FileError(kErrPrinter, "PDFファイル", "キャンセルされました。")),
            "キャンセルされました: PDFファイル");
  // With an empty source there is no colon either, only the problem itself.
  EXPECT_EQ(FileErrorText(FileError(kErrPathFileAccess, "", "印刷を始められません。")),
            "印刷を始められません");
}

}  // namespace
}  // namespace rokuvane
