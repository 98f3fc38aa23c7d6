#pragma once
// Random-access files of fixed-size records without a header, numbered from 1, and the
// replace-through-a-temporary-file writer for rewrites.
//
// Every failure is a FileError, so that a damaged file shows the standard error box instead of
// ending the program: a record number below 1 or beyond what a file can address is error 63
// (bad record number), a record of the wrong size error 59 (bad record length), and system
// errors carry the classic number of their errno.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/bytes.h"

namespace rokuvane {

// How a record file is opened. A file that is only read (a table the computation looks up) is
// opened read-only, so that a file the user protected stays usable; a missing one then reads as
// empty and is not created.
enum class FileAccess { kReadWrite, kReadOnly };

class RecordFile {
 public:
  // Opens the file, creating it empty when it is missing and opened for writing. A final
  // symbolic link is never followed: a link in place of a record file is a damaged folder, and
  // writing through it would change a file elsewhere. Throws FileError when it cannot be opened;
  // record_size must be at least 1.
  RecordFile(std::filesystem::path path, std::size_t record_size,
             FileAccess access = FileAccess::kReadWrite);
  // A read-only file whose bytes are `content`, held in memory: the version of `path` a reader
  // sees before the writer that holds the company puts it on disk (an index rebuilt from the
  // cards). Nothing is opened.
  static RecordFile Held(std::filesystem::path path, std::size_t record_size, Bytes content);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  const std::filesystem::path& path() const { return path_; }
  std::size_t record_size() const { return record_size_; }

  // Whole records in the file: length / size (a trailing partial record does not count).
  std::int64_t Count() const;
  // Record n (from 1). Bytes beyond the end of the file read as zero, so a record past the end
  // or the partial tail of a damaged file comes back as a full-size buffer. n < 1 throws.
  Bytes Read(std::int64_t n) const;
  // Records first..first+count-1 in one piece, read as Read reads each; count >= 0.
  Bytes ReadRecords(std::int64_t first, std::int64_t count) const;
  // The same into `out`, resized to the records read: a reader going through a file a piece at
  // a time reuses one buffer.
  void ReadRecordsInto(std::int64_t first, std::int64_t count, Bytes& out) const;
  // The bytes after the last whole record (a damaged file's partial record); usually none.
  Bytes PartialTail() const;
  // Writes record n (from 1); `bytes` must be exactly record_size long. Writing past the end
  // extends the file (the gap reads as zeros). A read-only file refuses with error 75.
  void Write(std::int64_t n, ByteView bytes);
  // Pushes the written data to the disk (fsync).
  void Flush();
  // Cuts the file to `count` records (also removes a partial tail); a longer count extends it
  // with zeros.
  void Truncate(std::int64_t count);
  void Close();
  bool is_open() const { return fd_ >= 0 || missing_ || held_ != nullptr; }

 private:
  RecordFile() = default;
  void RefuseWrite() const;
  // The length of the file in bytes.
  off_t Length() const;
  // Fills `size` bytes from `offset`; what lies past the end of the file is set to zero.
  void ReadAt(off_t offset, std::uint8_t* out, std::size_t size) const;

  std::filesystem::path path_;
  std::size_t record_size_ = 1;
  FileAccess access_ = FileAccess::kReadWrite;
  int fd_ = -1;
  bool missing_ = false;               // opened read-only and not there: no records
  std::shared_ptr<const Bytes> held_;  // the content of a file held in memory (Held)
};

// The steps of ReplacementFile::Commit, in order.
enum class CommitStep { kSync, kClose, kRename, kSyncFolder };
// Called before each step. Tests use it to stop a commit half-way: a hook that throws fails that
// step (the temporary file is removed, the target kept); one that ends the process at once
// leaves the disk as a crash at that point would.
using CommitHook = std::function<void(CommitStep)>;

// Writes a new version of a file beside it, then flush, fsync and rename over the target, so that
// a crash leaves either the old file or the new one. The temporary file has a name of its own
// (target + ".tmp." + six letters or digits), made exclusively, so that two writers of one target
// never write into one file and nothing at that name is written through. A writer destroyed
// without Commit(), or whose Commit() failed before the rename, removes its temporary file and
// leaves the target untouched; only a crash leaves one behind (LeftoverReplacements).
class ReplacementFile {
 public:
  explicit ReplacementFile(std::filesystem::path target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  const std::filesystem::path& temporary_path() const { return temporary_; }
  void set_commit_hook(CommitHook hook) { hook_ = std::move(hook); }
  void Append(ByteView bytes);
  void Append(std::string_view bytes);
  // flush + fsync + rename + fsync of the folder. Commit once: after it, and after a commit that
  // failed, Append and Commit throw std::logic_error.
  void Commit();

 private:
  void CommitSteps();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  off_t appended_ = 0;  // bytes written so far
  off_t started_ = 0;   // bytes whose write-back to the disk was started
  bool committed_ = false;
  CommitHook hook_;
};

// Whether the file name `name` is one a ReplacementFile of `target_name` gives its temporary
// file (or the single name target_name + ".tmp" of earlier releases).
bool IsReplacementName(std::string_view name, std::string_view target_name);
// The temporary files of `target` in its folder, in name order: what writers cut off by a crash
// left. A folder of such a name is not one.
std::vector<std::filesystem::path> LeftoverReplacements(const std::filesystem::path& target);
// Removes them. Only while no other process may be writing `target`: under the lock that guards
// it (the company's lock for the files of a company).
void RemoveLeftoverReplacements(const std::filesystem::path& target);

// Replaces the whole file with `content` through a ReplacementFile.
void ReplaceFileContent(const std::filesystem::path& target, std::string_view content);

}  // namespace rokuvane
