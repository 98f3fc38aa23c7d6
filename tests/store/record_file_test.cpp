/*
 * Exercises fixed-size records numbered from one, and the replacement of a whole file by way of a
 * temporary file beside it. The record tests mostly seed raw bytes, act through RecordFile and
 * read the raw bytes back through a separate stream, so the layout on disk is checked and not just
 * the class's own view of it. The replacement tests start from a target with old content and use
 * the commit hook to throw, or to end a forked process, at a chosen step. The rename is the
 * dividing point: a stop before it must leave the old content, a stop after it the new. GoogleTest
 * builds a fresh fixture object for each test, so its members carry nothing over.
 */
#include "store/record_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace rokuvane {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// Goes round the classes under test by using its own stream. A file that can't be opened also
// gives an empty string, so a test that expects empty content has to check separately that the
// file exists.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using testing::WriteFileBytes;

Bytes Rec(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Turns a FileError into its number so that a test can compare it with EXPECT_EQ. Zero means that
// nothing was thrown; an exception of another type passes through and fails the test.
int ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.number();
  }
  return 0;
}

class RecordFileTest : public ::testing::Test {
 protected:
  // Must stay declared before path_, whose initializer uses it: members are initialized in the
  // order of their declaration.
  testing::TempDir dir_;
  fs::path path_ = dir_ / "Data.rkv";
};

TEST_F(RecordFileTest, OpeningCreatesAMissingFileEmpty) {
  RecordFile file(path_, 4);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(fs::file_size(path_), 0u);
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(file.record_size(), 4u);
  EXPECT_EQ(file.path(), path_);
}

TEST_F(RecordFileTest, RecordsAreNumberedFromOne) {
  {
    RecordFile file(path_, 4);
    file.Write(1, Rec("AAAA"));
    // The s suffix keeps the zero byte: as a plain literal the text would end at it, and the
    // record would be two bytes long instead of four.
    file.Write(2, Rec("BB\0\xFF"s));
    file.Write(3, Rec("CCCC"));
    file.Write(2, Rec("bbbb"));  // rewriting leaves its neighbours
    file.Flush();
    EXPECT_EQ(file.Count(), 3);
  }
  // Checked after the scope has closed the first RecordFile. The file is the twelve record bytes
  // and nothing else, with no header or separators.
  EXPECT_EQ(FileBytes(path_), "AAAAbbbbCCCC");
  RecordFile again(path_, 4);
  EXPECT_EQ(again.Read(1), Rec("AAAA"));
  EXPECT_EQ(again.Read(2), Rec("bbbb"));
  EXPECT_EQ(again.Read(3), Rec("CCCC"));
}

TEST_F(RecordFileTest, RecordsBeyondTheEndReadAsZeros) {
  WriteFileBytes(path_, "AAAABBBB");
  RecordFile file(path_, 4);
  // Record 3 starts at offset (3 - 1) * 4 = 8, exactly the end of the eight-byte file, so this is
  // the first record with no bytes behind it.
  EXPECT_EQ(file.Read(3), Bytes(4, 0));
  EXPECT_EQ(file.Read(1000000), Bytes(4, 0));
  EXPECT_EQ(FileBytes(path_), "AAAABBBB");  // reading never extends
}

// A buffer read into again holds only what the second read found: what lies beyond the end of
// the file reads as zero, not as what the buffer held before; the held form reads the same.
TEST_F(RecordFileTest, ReadingIntoAReusedBufferReadsAsReadRecords) {
  WriteFileBytes(path_, "AAAABBBBCCCCDD");
  const RecordFile file(path_, 4);
  // Held is given the content as bytes, so the same reads can be compared between a file on disk
  // and content in memory.
  const RecordFile held = RecordFile::Held(path_, 4, Rec("AAAABBBBCCCCDD"));
  for (const RecordFile* read : {&file, &held}) {
    Bytes buffer;
    read->ReadRecordsInto(1, 3, buffer);
    EXPECT_EQ(buffer, Rec("AAAABBBBCCCC"));
    // Record 3 starts at offset 8 and twelve bytes are wanted, but only six exist: CCCCDD is
    // followed by six zeros. The buffer still holds twelve bytes from the read before, so a read
    // that filled only the first six would leave old letters behind.
    read->ReadRecordsInto(3, 3, buffer);
    EXPECT_EQ(buffer, Rec("CCCCDD\0\0\0\0\0\0"s));
    EXPECT_EQ(buffer, read->ReadRecords(3, 3));
    // Asks for less than the buffer holds, which must shrink from twelve bytes to four.
    read->ReadRecordsInto(2, 1, buffer);
    EXPECT_EQ(buffer, Rec("BBBB"));
    read->ReadRecordsInto(2, 0, buffer);
    EXPECT_TRUE(buffer.empty());
  }
}

TEST_F(RecordFileTest, PartialTailIsNotCountedAndReadsPaddedWithZeros) {
  WriteFileBytes(path_, "AAAABBBBCC");
  RecordFile file(path_, 4);
  // Ten bytes make two whole records, with two bytes left over. Count leaves the remainder out,
  // yet record 3 can still be read and shows it.
  EXPECT_EQ(file.Count(), 2);
  EXPECT_EQ(file.Read(3), Rec("CC\0\0"s));
}

TEST_F(RecordFileTest, ReadingIntoABufferLeavesNothingOfWhatItHeld) {
  WriteFileBytes(path_, "AAAABBBBCC");
  const RecordFile on_disk(path_, 4);
  const RecordFile held = RecordFile::Held(path_, 4, Rec("AAAABBBBCC"));
  // Opening a missing file read-only succeeds, and its records read as zeros like those past the
  // end of a real file.
  const RecordFile missing(dir_ / "missing.rkv", 4, FileAccess::kReadOnly);
  struct Case {
    const RecordFile* file;
    std::int64_t first, count;
    std::string read;
  };
  // The cases cover a read that runs into the partial tail, one wholly past the end, and one of no
  // records. For example, records 3 and 4 of the held content start at offset 8 and want eight
  // bytes; two exist, so CC is followed by six zeros.
  for (const Case& c : {Case{&on_disk, 2, 2, "BBBBCC\0\0"s}, Case{&on_disk, 4, 1, "\0\0\0\0"s},
                        Case{&held, 1, 3, "AAAABBBBCC\0\0"s}, Case{&held, 3, 2, "CC\0\0\0\0\0\0"s},
                        Case{&missing, 1, 2, "\0\0\0\0\0\0\0\0"s}, Case{&on_disk, 1, 0, ""s}}) {
    // Longer than any result expected here and filled with a byte that none of them contains, so a
    // missing resize or a missing zero fill shows up in the comparison.
    Bytes buffer(64, 0xEE);  // what an earlier piece left
    c.file->ReadRecordsInto(c.first, c.count, buffer);
    EXPECT_EQ(buffer, Rec(c.read)) << c.first << " " << c.count;
    EXPECT_EQ(c.file->ReadRecords(c.first, c.count), Rec(c.read));
  }
}

TEST_F(RecordFileTest, RecordsReadIntoAKeptBufferAreThoseReadAnew) {
  WriteFileBytes(path_, "AAAABBBBCC");
  const RecordFile file(path_, 4);
  const RecordFile held = RecordFile::Held(path_, 4, Rec("AAAABBBBCC"));
  for (const RecordFile* from : {&file, &held}) {
    // A buffer full of other bytes, longer and shorter than the records asked for: past the end
    // of the file, and in the partial tail, the records read as zeros all the same.
    for (std::size_t kept : {0u, 3u, 20u}) {
      Bytes buffer(kept, 0xEE);
      from->ReadRecordsInto(2, 3, buffer);
      EXPECT_EQ(buffer, Rec("BBBBCC\0\0\0\0\0\0"s)) << kept;
      EXPECT_EQ(buffer, from->ReadRecords(2, 3));
      from->ReadRecordsInto(1, 0, buffer);
      EXPECT_TRUE(buffer.empty());
    }
  }
  Bytes buffer;
  // The two bad arguments are told apart by exception type: a record number below one is a
  // FileError, a negative count is std::invalid_argument.
  EXPECT_THROW(file.ReadRecordsInto(0, 1, buffer), FileError);
  EXPECT_THROW(file.ReadRecordsInto(1, -1, buffer), std::invalid_argument);
}

TEST_F(RecordFileTest, WritingPastTheEndExtendsWithZeros) {
  RecordFile file(path_, 3);
  file.Write(3, Rec("XYZ"));
  EXPECT_EQ(file.Count(), 3);
  // Record 3 starts at offset (3 - 1) * 3 = 6, so six zero bytes come before it. The bytes are
  // read while the RecordFile is open and without a Flush, so a write must not linger in a buffer
  // inside the object.
  EXPECT_EQ(FileBytes(path_), "\0\0\0\0\0\0XYZ"s);
  EXPECT_EQ(file.Read(1), Bytes(3, 0));
}

TEST_F(RecordFileTest, WritingOverAPartialTailCompletesIt) {
  WriteFileBytes(path_, "AAAABB");
  RecordFile file(path_, 4);
  file.Write(2, Rec("CCCC"));
  EXPECT_EQ(FileBytes(path_), "AAAACCCC");
}

TEST_F(RecordFileTest, BadRecordNumbersAreRefused) {
  WriteFileBytes(path_, "AAAA");
  RecordFile file(path_, 4);
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // The last value is the smallest whose offset overflows for four-byte records. kMax / 4 is 2^61
  // - 1, so the number is 2^61 + 1 and its offset is 2^61 * 4 = 2^63, one more than kMax. Such a
  // number must be refused, even for reading, and not treated as a record beyond the end.
  const std::int64_t numbers[] = {
      0, -1, -32768, std::numeric_limits<std::int64_t>::min(), kMax, kMax / 4 + 2};
  for (std::int64_t n : numbers) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ErrorNumberOf([&] { file.Read(n); }), kErrBadRecordNumber);
    EXPECT_EQ(ErrorNumberOf([&] { file.Write(n, Rec("BBBB")); }), kErrBadRecordNumber);
  }
  EXPECT_EQ(FileBytes(path_), "AAAA");
}

TEST_F(RecordFileTest, RecordOfTheWrongSizeIsRefused) {
  WriteFileBytes(path_, "AAAA");
  RecordFile file(path_, 4);
  EXPECT_EQ(ErrorNumberOf([&] { file.Write(1, Rec("BBB")); }), kErrBadRecordLength);
  // Aimed at record 2, which doesn't exist yet: a length check made only after extending the file
  // would show in the final comparison.
  EXPECT_EQ(ErrorNumberOf([&] { file.Write(2, Rec("BBBBB")); }), kErrBadRecordLength);
  EXPECT_EQ(ErrorNumberOf([&] { file.Write(1, Bytes{}); }), kErrBadRecordLength);
  EXPECT_EQ(FileBytes(path_), "AAAA");
}

TEST_F(RecordFileTest, TruncateCutsToWholeRecords) {
  WriteFileBytes(path_, "AAAABBBBCC");
  RecordFile file(path_, 4);
  // Keeping two records cuts ten bytes to eight, so the partial tail goes although both whole
  // records stay.
  file.Truncate(2);
  EXPECT_EQ(FileBytes(path_), "AAAABBBB");
  file.Truncate(1);
  EXPECT_EQ(FileBytes(path_), "AAAA");
  file.Truncate(0);
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(FileBytes(path_), "");
  EXPECT_EQ(ErrorNumberOf([&] { file.Truncate(-1); }), kErrBadRecordNumber);
}

TEST_F(RecordFileTest, MissingFolderAndFolderInsteadOfFile) {
  // Opening creates a missing file but not a missing folder. A folder at the path itself gives a
  // different error number.
  EXPECT_EQ(ErrorNumberOf([&] { RecordFile(dir_ / "missing" / "Data.rkv", 4); }), kErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { RecordFile(dir_.path(), 4); }), kErrPathFileAccess);
}

TEST_F(RecordFileTest, LinkInPlaceOfTheFileIsNotFollowed) {
  const fs::path elsewhere = dir_ / "elsewhere.rkv";
  WriteFileBytes(elsewhere, "AAAA");
  fs::create_symlink(elsewhere, path_);
  for (FileAccess access : {FileAccess::kReadWrite, FileAccess::kReadOnly}) {
    EXPECT_EQ(ErrorNumberOf([&] { RecordFile(path_, 4, access); }), kErrPathFileAccess);
  }
  // Removes the link itself, not the file it leads to, which is compared at the end of the test.
  fs::remove(path_);
  // A link to nothing is the case where an open that creates missing files could create one at the
  // far end of the link.
  fs::create_symlink(dir_ / "dangling.rkv", path_);
  EXPECT_EQ(ErrorNumberOf([&] { RecordFile(path_, 4); }), kErrPathFileAccess);
  EXPECT_FALSE(fs::exists(dir_ / "dangling.rkv"));
  EXPECT_EQ(FileBytes(elsewhere), "AAAA");
}

TEST_F(RecordFileTest, ReadOnlyFileReadsAndRefusesWrites) {
  WriteFileBytes(path_, "AAAABBBB");
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root passes permission checks regardless of the mode bits, so the read has to run as an
  // unprivileged user to show that read-only access doesn't ask for write permission.
  EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
    RecordFile file(path_, 4, FileAccess::kReadOnly);
    return file.Count() == 2 && file.Read(2) == Rec("BBBB");
  }));
  RecordFile file(path_, 4, FileAccess::kReadOnly);
  EXPECT_EQ(ErrorNumberOf([&] { file.Write(1, Rec("CCCC")); }), kErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { file.Truncate(0); }), kErrPathFileAccess);
  file.Flush();  // nothing to push
  EXPECT_EQ(FileBytes(path_), "AAAABBBB");
}

TEST_F(RecordFileTest, MissingReadOnlyFileIsEmptyAndNotCreated) {
  const RecordFile file(path_, 4, FileAccess::kReadOnly);
  // A read-only RecordFile counts as open even with no file behind it, so callers can't use
  // is_open to find out whether the file exists.
  EXPECT_TRUE(file.is_open());
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(file.Read(1), Bytes(4, 0));
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(RecordFileTest, ZeroRecordSizeIsAProgrammingError) {
  EXPECT_THROW(RecordFile(path_, 0), std::invalid_argument);
}

TEST_F(RecordFileTest, ClosedFileRefusesWork) {
  RecordFile file(path_, 4);
  file.Close();
  EXPECT_FALSE(file.is_open());
  EXPECT_THROW(file.Read(1), FileError);
  EXPECT_THROW(file.Write(1, Rec("AAAA")), FileError);
  EXPECT_THROW(file.Count(), FileError);
  file.Close();  // closing twice is harmless
}

TEST_F(RecordFileTest, MovingHandsOverTheOpenFile) {
  RecordFile first(path_, 4);
  first.Write(1, Rec("AAAA"));
  RecordFile second(std::move(first));
  EXPECT_FALSE(first.is_open());  // NOLINT: checking the moved-from state on purpose
  EXPECT_TRUE(second.is_open());
  EXPECT_EQ(second.Read(1), Rec("AAAA"));

  RecordFile other(dir_ / "Other.rkv", 2);
  // The assignment must bring over the record size and path as well as the open file. Had the size
  // stayed at 2, the four-byte write below would be refused.
  other = std::move(second);
  EXPECT_EQ(other.record_size(), 4u);
  EXPECT_EQ(other.path(), path_);
  other.Write(2, Rec("BBBB"));
  EXPECT_EQ(FileBytes(path_), "AAAABBBB");
}

// Puts a target with known old content in place before each test, so a replaced target can be told
// from an untouched one.
class ReplacementFileTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFileBytes(target_, "old content"); }

  std::vector<fs::path> Leftovers() const { return LeftoverReplacements(target_); }

  testing::TempDir dir_;
  fs::path target_ = dir_ / "CaData.rkv";
};

TEST_F(ReplacementFileTest, CommitReplacesTheTarget) {
  ReplacementFile file(target_);
  EXPECT_EQ(file.temporary_path().parent_path(), dir_.path());
  EXPECT_TRUE(IsReplacementName(file.temporary_path().filename().string(), "CaData.rkv"))
      << file.temporary_path();
  // The temporary file exists from construction on, and a live writer's file is listed just like
  // an abandoned one. That is why clearing leftovers is left to whoever holds the target's lock.
  EXPECT_EQ(Leftovers(), std::vector<fs::path>{file.temporary_path()});
  file.Append("new "s);
  // The space after \xFF matters: a hex escape takes in as many hex digits as follow, so a c
  // directly after it would become part of the escape.
  file.Append(Rec("\0\xFF content"s));
  EXPECT_EQ(FileBytes(target_), "old content");  // nothing visible before the commit
  file.Commit();
  EXPECT_EQ(FileBytes(target_), "new \0\xFF content"s);
  EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
}

TEST_F(ReplacementFileTest, ALargeReplacementWrittenInSlicesIsWholeAfterTheCommit) {
  // Larger than the slices whose write-back starts while the rest is written.
  std::string content;
  // Running numbers make the content differ from place to place, so a lost or swapped slice is
  // noticed. The size passes 5 * 1048576 + 123 = 5243003 bytes, which gives eighteen appends of up
  // to 300000 bytes, the last one shorter.
  for (int i = 0; content.size() < (5u << 20) + 123; ++i) content += std::to_string(i) + ",";
  ReplacementFile file(target_);
  for (std::size_t at = 0; at < content.size(); at += 300000) {
    file.Append(std::string_view(content).substr(at, 300000));
  }
  file.Commit();
  // Comparing the result as a bool keeps a failure from printing two strings of over five
  // megabytes.
  EXPECT_EQ(FileBytes(target_) == content, true);
}

TEST_F(ReplacementFileTest, CommitCreatesAMissingTarget) {
  const fs::path fresh = dir_ / "IdData.rkv";
  ReplaceFileContent(fresh, "ABCD");
  EXPECT_EQ(FileBytes(fresh), "ABCD");
  EXPECT_EQ(LeftoverReplacements(fresh), std::vector<fs::path>{});
}

TEST_F(ReplacementFileTest, EmptyContentLeavesAnEmptyFile) {
  ReplaceFileContent(target_, "");
  // Needed beside the content check, because FileBytes gives an empty string for a missing file
  // too.
  EXPECT_TRUE(fs::exists(target_));
  EXPECT_EQ(FileBytes(target_), "");
}

TEST_F(ReplacementFileTest, AbandonedReplacementLeavesTheTargetAndRemovesItsFile) {
  {
    ReplacementFile file(target_);
    file.Append("half written"s);
    EXPECT_TRUE(fs::exists(file.temporary_path()));
  }
  EXPECT_EQ(FileBytes(target_), "old content");
  EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
}

TEST_F(ReplacementFileTest, StepThatFailsBeforeTheRenameKeepsTheTarget) {
  for (CommitStep failing : {CommitStep::kSync, CommitStep::kClose, CommitStep::kRename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    {
      ReplacementFile file(target_);
      file.Append("new content"s);
      // The hook runs before the step it is told about: throwing at kRename still leaves the old
      // target in place.
      file.set_commit_hook([failing](CommitStep step) {
        if (step == failing) throw FileError(kErrDiskFull, "test", "disk full");
      });
      EXPECT_THROW(file.Commit(), FileError);
      // A failed commit can't be retried. The second call is a misuse of the object, reported as
      // std::logic_error and not as another FileError.
      EXPECT_THROW(file.Commit(), std::logic_error);
    }
    // Checked after the inner scope, when the destructor has run, so both the target and the
    // removal of the temporary file are seen in their final state.
    EXPECT_EQ(FileBytes(target_), "old content");
    EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
  }
}

TEST_F(ReplacementFileTest, FailureAfterTheRenameHasReplacedTheTarget) {
  ReplacementFile file(target_);
  file.Append("new content"s);
  file.set_commit_hook([](CommitStep step) {
    if (step == CommitStep::kSyncFolder) throw FileError(kErrPathFileAccess, "test", "io");
  });
  // An exception from Commit doesn't prove that the old content is still there: by this step the
  // rename has happened. Callers must not rely on a failed commit having changed nothing.
  EXPECT_THROW(file.Commit(), FileError);
  EXPECT_EQ(FileBytes(target_), "new content");
  EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
}

TEST_F(ReplacementFileTest, HookSeesTheStepsInOrder) {
  std::vector<CommitStep> steps;
  ReplacementFile file(target_);
  file.set_commit_hook([&steps](CommitStep step) { steps.push_back(step); });
  file.Commit();
  // The order carries the guarantee: the content is synced before the rename puts it under the
  // target's name, and the folder is synced last because the rename is a change to the folder.
  EXPECT_EQ(steps, (std::vector<CommitStep>{CommitStep::kSync, CommitStep::kClose,
                                            CommitStep::kRename, CommitStep::kSyncFolder}));
}

// A crash ends the process where it stands: no destructor runs, the temporary file stays. The
// death tests fork, so the child works on this test's own folder.
void CrashAt(const fs::path& target, std::optional<CommitStep> crash_step) {
  // Runs in the child process of a death test, so the parent can learn the outcome only from the
  // exit code and from the files left on disk.
  ReplacementFile file(target);
  file.Append("new content"s);
  if (!crash_step) _exit(0);  // before Commit is called at all
  file.set_commit_hook([crash_step](CommitStep step) {
    if (step == *crash_step) _exit(0);
  });
  file.Commit();
  // Reached only if Commit returned without the hook seeing the chosen step. The different code
  // makes the parent's check for exit code 0 fail, so a step that is skipped can't pass as a
  // crash.
  _exit(1);
}

TEST_F(ReplacementFileTest, CrashBeforeTheRenameLeavesTheOldFile) {
  // The empty optional stands for a crash after the append but before Commit, and is traced as -1
  // below.
  const std::optional<CommitStep> steps[] = {std::nullopt, CommitStep::kSync, CommitStep::kClose,
                                             CommitStep::kRename};
  for (const auto& step : steps) {
    SCOPED_TRACE(step ? static_cast<int>(*step) : -1);
    EXPECT_EXIT(CrashAt(target_, step), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(FileBytes(target_), "old content");
    const std::vector<fs::path> left = Leftovers();
    // An assertion that stops the test, since the next line uses the first element. Exactly one is
    // expected in each round because the round before cleared its own leftover.
    ASSERT_EQ(left.size(), 1u);
    // Holds even for the crash before Commit, so appended bytes must have reached the file by then
    // and not be waiting in a buffer that _exit would discard.
    EXPECT_EQ(FileBytes(left[0]), "new content");
    // The holder of the target's lock clears what the crash left.
    RemoveLeftoverReplacements(target_);
    EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
    EXPECT_EQ(FileBytes(target_), "old content");
  }
}

TEST_F(ReplacementFileTest, CrashAfterTheRenameLeavesTheNewFile) {
  // When the hook sees this step the rename is done, so the temporary name is gone and the crash
  // leaves nothing to clear.
  EXPECT_EXIT(CrashAt(target_, CommitStep::kSyncFolder), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(FileBytes(target_), "new content");
  EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
}

TEST_F(ReplacementFileTest, TwoWritersOfOneTargetNeverShareAFile) {
  // Each writes a file of its own; the one committed last is the target, whole.
  ReplacementFile first(target_);
  // Opened while the first writer is still active, so the two temporary files exist side by side
  // and need different names.
  ReplacementFile second(target_);
  EXPECT_NE(first.temporary_path(), second.temporary_path());
  first.Append("first writer"s);
  second.Append("second"s);
  first.Commit();
  EXPECT_EQ(FileBytes(target_), "first writer");
  second.Commit();
  EXPECT_EQ(FileBytes(target_), "second");
  EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
}

TEST_F(ReplacementFileTest, AWriterLeavesOtherFilesAtTemporaryNamesAlone) {
  // The file an earlier release left at its single name, and a link someone put there: neither
  // is written through nor removed by a writer (it may be another writer's).
  const fs::path earlier = dir_ / "CaData.rkv.tmp";
  WriteFileBytes(earlier, "stale content from an interrupted run");
  const fs::path elsewhere = dir_ / "Jyugyo.mas";
  WriteFileBytes(elsewhere, "master");
  // The name has the form a writer's own temporary file could have, so it counts as a leftover
  // although it is a link.
  const fs::path link = dir_ / "CaData.rkv.tmp.AAAAAA";
  fs::create_symlink(elsewhere, link);
  ReplaceFileContent(target_, "new");
  EXPECT_EQ(FileBytes(target_), "new");
  EXPECT_EQ(FileBytes(earlier), "stale content from an interrupted run");
  EXPECT_EQ(FileBytes(elsewhere), "master");
  // The list comes back sorted by path, with the shorter name first; the comparison depends on
  // that order.
  EXPECT_EQ(Leftovers(), (std::vector<fs::path>{earlier, link}));
  // Cleared by the lock's holder: the link goes, never what it leads to.
  RemoveLeftoverReplacements(target_);
  EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
  EXPECT_EQ(FileBytes(elsewhere), "master");
}

TEST_F(ReplacementFileTest, OnlyTheWritersOwnNamesAreLeftovers) {
  // A leftover is the target's file name followed by .tmp, either alone or with a dot and exactly
  // six letters or digits. Five or seven characters, a hyphen, a further extension or a different
  // start each rule a name out.
  struct Case {
    const char* name;
    bool leftover;
  };
  const Case cases[] = {
      {"CaData.rkv.tmp", true},
      {"CaData.rkv.tmp.Ab3xZ9", true},
      {"CaData.rkv.tmp.000000", true},
      {"CaData.rkv.tmp.Ab3xZ", false},
      {"CaData.rkv.tmp.Ab3xZ90", false},
      {"CaData.rkv.tmp.Ab3x-9", false},
      {"CaData.rkv.tmp.Ab3xZ9.txt", false},
      {"CaData.rkv.tmp.", false},
      {"CaData.rkv.tmpAb3xZ9", false},
      {"CaData.rkv.temp", false},
      {"xCaData.rkv.tmp", false},
      {"IdData.rkv.tmp.Ab3xZ9", false},
      {"CaData.rkv", false},
      {"CaData.rkv.bak", false},
  };
  std::vector<fs::path> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsReplacementName(c.name, "CaData.rkv"), c.leftover);
    // This is the target itself: writing the name into it would destroy the old content that the
    // last check compares.
    if (std::string(c.name) == "CaData.rkv") continue;
    WriteFileBytes(dir_ / c.name, c.name);
    if (c.leftover) expected.push_back(dir_ / c.name);
  }
  // Folder has six letters, so the name alone would fit; only the check of the file type keeps it
  // off the list.
  fs::create_directory(dir_ / "CaData.rkv.tmp.Folder");  // a folder is nobody's temporary file
  // The table isn't in path order: 000000 sorts before Ab3xZ9 but is listed after it.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Leftovers(), expected);
  RemoveLeftoverReplacements(target_);
  EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.leftover) << c.name;
  EXPECT_TRUE(fs::is_directory(dir_ / "CaData.rkv.tmp.Folder"));
  EXPECT_EQ(FileBytes(target_), "old content");
}

TEST_F(ReplacementFileTest, RenameThatFailsKeepsTheTargetAndCleansUp) {
  const fs::path folder_target = dir_ / "Folder";
  // A file can't be renamed over a folder, so this makes the real rename fail, without a hook. The
  // temporary file can still be created and filled, and the error comes only from Commit.
  fs::create_directories(folder_target / "inside");
  {
    ReplacementFile file(folder_target);
    file.Append("new"s);
    EXPECT_THROW(file.Commit(), FileError);
  }
  EXPECT_TRUE(fs::is_directory(folder_target / "inside"));
  EXPECT_EQ(LeftoverReplacements(folder_target), std::vector<fs::path>{});
}

TEST_F(ReplacementFileTest, TargetInAMissingFolderIsRefused) {
  // The temporary file is created in the target's own folder, so a missing folder is noticed at
  // construction, before any content is written.
  EXPECT_EQ(ErrorNumberOf([&] { ReplacementFile(dir_ / "missing" / "CaData.rkv"); }),
            kErrFileNotFound);
}

TEST_F(ReplacementFileTest, NothingMoreAfterCommit) {
  ReplacementFile file(target_);
  file.Commit();
  EXPECT_THROW(file.Append("late"s), std::logic_error);
  EXPECT_THROW(file.Commit(), std::logic_error);
  // A commit without any append is valid and replaces the old content with an empty file. The
  // refused late append must not have reached it either.
  EXPECT_EQ(FileBytes(target_), "");
}

}  // namespace
}  // namespace rokuvane
