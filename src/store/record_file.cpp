#include "store/record_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "store/file_error.h"

namespace rokuvane {
namespace {

constexpr off_t kMaxOffset = std::numeric_limits<off_t>::max();

// A replacement file is named target + kReplacementInfix + kUniqueSuffixLength of these.
constexpr char kReplacementInfix[] = ".tmp.";
constexpr char kSuffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kUniqueSuffixLength = 6;
constexpr int kMaxNameAttempts = 100;

// Six letters or digits, different for every call in practice (the system's random bytes, or
// the process, the clock and a counter where it has none); a name that exists is simply tried
// again.
std::string UniqueSuffix() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    bits = static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15ULL ^
           static_cast<std::uint64_t>(getpid()) << 32 ^ counter++;
  }
  std::string suffix;
  constexpr std::size_t kLetters = sizeof kSuffixLetters - 1;
  for (std::size_t i = 0; i < kUniqueSuffixLength; ++i, bits /= kLetters) {
    suffix += kSuffixLetters[bits % kLetters];
  }
  return suffix;
}

[[noreturn]] void ThrowErrno(const std::filesystem::path& path) {
  const int error = errno;  // before anything else can change it
  throw FileErrorFromErrno(error, path.string());
}

// Byte offset of record n (from 1), refusing numbers whose record would lie beyond what a file
// offset can hold.
off_t RecordOffset(std::int64_t n, std::size_t record_size, const std::filesystem::path& path) {
  const auto size = static_cast<off_t>(record_size);
  // Dividing the limit instead of multiplying n keeps the check itself from overflowing. One
  // record size is held back so that the end of record n fits too, which Truncate relies on. With
  // 100-byte records, record 3 starts at 200.
  if (n < 1 || n - 1 > (kMaxOffset - size) / size) {
    throw FileError(kErrBadRecordNumber, path.string(), "bad record number " + std::to_string(n));
  }
  return static_cast<off_t>(n - 1) * size;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset,
              const std::filesystem::path& path) {
  // pwrite may take fewer bytes than asked, so the loop moves on by what was taken. An error
  // midway leaves the earlier bytes in the file.
  while (size > 0) {
    const ssize_t written = pwrite(fd, data, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path);
    }
    // A zero result sets no errno and could repeat forever, so it is reported as a full disk.
    if (written == 0) {
      errno = ENOSPC;
      ThrowErrno(path);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
}

// Like WriteAll, but write moves the descriptor's own position forward, so no offset is tracked.
void AppendAll(int fd, const std::uint8_t* data, std::size_t size,
               const std::filesystem::path& path) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path);
    }
    if (written == 0) {
      errno = ENOSPC;
      ThrowErrno(path);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path path, std::size_t record_size, FileAccess access)
    : path_(std::move(path)), record_size_(record_size), access_(access) {
  // A size of 0 would divide by zero in RecordOffset and Count, and one above kMaxOffset would not
  // survive the cast to off_t.
  if (record_size_ == 0 || record_size_ > static_cast<std::size_t>(kMaxOffset)) {
    throw std::invalid_argument("record size must be at least one byte");
  }
  const int flags = access_ == FileAccess::kReadOnly ? O_RDONLY : O_RDWR | O_CREAT;
  // O_NOFOLLOW makes a link as the last path component fail with ELOOP, handled below; links among
  // the parent folders are still followed.
  fd_ = open(path_.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ >= 0) return;
  if (errno == ELOOP) {
    throw FileError(kErrPathFileAccess, path_.string(),
                    "the file is a symbolic link; the folder looks damaged");
  }
  if (errno == ENOENT && access_ == FileAccess::kReadOnly) {
    missing_ = true;
    return;
  }
  ThrowErrno(path_);
}

RecordFile RecordFile::Held(std::filesystem::path path, std::size_t record_size, Bytes content) {
  if (record_size == 0 || record_size > static_cast<std::size_t>(kMaxOffset)) {
    throw std::invalid_argument("record size must be at least one byte");
  }
  RecordFile file;
  file.path_ = std::move(path);
  file.record_size_ = record_size;
  file.access_ = FileAccess::kReadOnly;
  file.held_ = std::make_shared<const Bytes>(std::move(content));
  return file;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      record_size_(other.record_size_),
      access_(other.access_),
      fd_(std::exchange(other.fd_, -1)),
      missing_(std::exchange(other.missing_, false)),
      held_(std::move(other.held_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    record_size_ = other.record_size_;
    access_ = other.access_;
    fd_ = std::exchange(other.fd_, -1);
    missing_ = std::exchange(other.missing_, false);
    held_ = std::move(other.held_);
  }
  return *this;
}

// Runs first in Write and Truncate. Since a missing file can only come from read-only access, this
// also keeps them from using its invalid descriptor.
void RecordFile::RefuseWrite() const {
  if (access_ == FileAccess::kReadOnly) {
    throw FileError(kErrPathFileAccess, path_.string(), "the file is open for reading only");
  }
}

off_t RecordFile::Length() const {
  if (missing_) return 0;
  if (held_) return static_cast<off_t>(held_->size());
  struct stat info {};
  if (fstat(fd_, &info) != 0) ThrowErrno(path_);
  return info.st_size;
}

std::int64_t RecordFile::Count() const {
  return static_cast<std::int64_t>(Length() / static_cast<off_t>(record_size_));
}

void RecordFile::ReadAt(off_t offset, std::uint8_t* out, std::size_t size) const {
  std::size_t filled = 0;
  if (held_) {
    const auto length = static_cast<off_t>(held_->size());
    if (offset < length) {
      filled = std::min(size, static_cast<std::size_t>(length - offset));
      std::copy_n(held_->begin() + offset, filled, out);
    }
  } else if (!missing_) {
    while (filled < size) {
      const ssize_t got = pread(fd_, out + filled, size - filled, offset);
      if (got < 0) {
        if (errno == EINTR) continue;
        ThrowErrno(path_);
      }
      if (got == 0) break;  // end of file
      filled += static_cast<std::size_t>(got);
      offset += got;
    }
  }
  std::fill(out + filled, out + size, std::uint8_t{0});
}

Bytes RecordFile::Read(std::int64_t n) const {
  Bytes record(record_size_, 0);
  // The number is checked before ReadAt looks at missing_, so a bad one throws even for a missing
  // file.
  ReadAt(RecordOffset(n, record_size_, path_), record.data(), record.size());
  return record;
}

Bytes RecordFile::ReadRecords(std::int64_t first, std::int64_t count) const {
  Bytes records;
  ReadRecordsInto(first, count, records);
  return records;
}

void RecordFile::ReadRecordsInto(std::int64_t first, std::int64_t count, Bytes& out) const {
  if (count < 0) throw std::invalid_argument("negative record count");
  if (count == 0) {
    out.clear();
    return;
  }
  const off_t offset = RecordOffset(first, record_size_, path_);
  RecordOffset(first + count - 1, record_size_, path_);  // the last one must be addressable too
  out.resize(static_cast<std::size_t>(count) * record_size_);
  ReadAt(offset, out.data(), out.size());
}

Bytes RecordFile::PartialTail() const {
  const off_t length = Length();
  const auto size = static_cast<off_t>(record_size_);
  const off_t whole = length / size * size;
  Bytes tail(static_cast<std::size_t>(length - whole), 0);
  ReadAt(whole, tail.data(), tail.size());
  return tail;
}

void RecordFile::Write(std::int64_t n, ByteView bytes) {
  RefuseWrite();
  // A shorter buffer would leave old bytes in the record, and a longer one would run into the
  // next.
  if (bytes.size() != record_size_) {
    throw FileError(kErrBadRecordLength, path_.string(),
                    "record of " + std::to_string(bytes.size()) + " bytes for a file of " +
                        std::to_string(record_size_) + "-byte records");
  }
  // Writing past the end is allowed; the skipped records then exist and read as zeros.
  WriteAll(fd_, bytes.data(), bytes.size(), RecordOffset(n, record_size_, path_), path_);
}

void RecordFile::Flush() {
  if (access_ == FileAccess::kReadOnly) return;  // nothing was written
  if (fsync(fd_) != 0) ThrowErrno(path_);
}

void RecordFile::Truncate(std::int64_t count) {
  RefuseWrite();
  // Zero is handled apart because RecordOffset refuses numbers below 1. A count beyond the current
  // end lengthens the file with zeros.
  const off_t length =
      count == 0 ? 0 : RecordOffset(count, record_size_, path_) + static_cast<off_t>(record_size_);
  if (ftruncate(fd_, length) != 0) ThrowErrno(path_);
}

void RecordFile::Close() {
  missing_ = false;
  held_.reset();
  if (fd_ < 0) return;
  // The descriptor is gone even when close reports an error, so it is never closed twice.
  const int result = ::close(std::exchange(fd_, -1));
  if (result != 0 && errno != EINTR) ThrowErrno(path_);
}

ReplacementFile::ReplacementFile(std::filesystem::path target) : target_(std::move(target)) {
  // A name of its own, made here and now: never an existing file, nor a link someone put there,
  // nor the file of another writer of the same target.
  for (int attempt = 1;; ++attempt) {
    temporary_ = target_;
    temporary_ += kReplacementInfix;
    temporary_ += UniqueSuffix();
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST || attempt == kMaxNameAttempts) ThrowErrno(temporary_);
  }
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) unlink(temporary_.c_str());
}

void ReplacementFile::Append(ByteView bytes) {
  if (committed_ || fd_ < 0) throw std::logic_error("replacement file already committed or failed");
  AppendAll(fd_, bytes.data(), bytes.size(), temporary_);
  appended_ += static_cast<off_t>(bytes.size());
  // What is written goes on to the disk while the rest is still coming, a slice behind, so that
  // the sync at the commit finds little left to do. Only a start: the sync still waits for it
  // all, and a system that cannot start it early just leaves it to the sync.
  constexpr off_t kWriteBackSlice = 1 << 20;
  if (appended_ - started_ >= 2 * kWriteBackSlice) {
    const off_t end = appended_ - kWriteBackSlice;
    sync_file_range(fd_, started_, end - started_, SYNC_FILE_RANGE_WRITE);
    started_ = end;
  }
}

void ReplacementFile::Append(std::string_view bytes) {
  Append(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void ReplacementFile::Commit() {
  if (committed_ || fd_ < 0) throw std::logic_error("replacement file already committed or failed");
  try {
    CommitSteps();
  } catch (...) {
    // A commit that failed is not tried again: the writer is spent, and its destructor removes
    // the temporary file unless the rename already happened.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    throw;
  }
}

void ReplacementFile::CommitSteps() {
  const auto step = [this](CommitStep next) {
    // The hook runs before its step; if it throws, Commit treats that like a failure of the step.
    if (hook_) hook_(next);
  };

  step(CommitStep::kSync);
  // The content must be on disk before the rename, or a crash could leave the target's name on
  // incomplete data.
  if (fsync(fd_) != 0) ThrowErrno(temporary_);

  step(CommitStep::kClose);
  if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) ThrowErrno(temporary_);

  step(CommitStep::kRename);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) ThrowErrno(target_);
  // Set before the folder sync: if that fails, Commit throws although the target already holds the
  // new content.
  committed_ = true;

  // The rename itself is only durable once the folder is on disk too. File systems that cannot
  // sync a folder say EINVAL; the rename stands there all the same.
  step(CommitStep::kSyncFolder);
  std::filesystem::path folder = target_.parent_path();
  // A bare file name has an empty parent path, which open would refuse.
  if (folder.empty()) folder = ".";
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) ThrowErrno(folder);
  const int synced = fsync(folder_fd);
  // Saved because the close below may change errno.
  const int sync_error = errno;
  ::close(folder_fd);
  if (synced != 0 && sync_error != EINVAL) {
    errno = sync_error;
    ThrowErrno(folder);
  }
}

bool IsReplacementName(std::string_view name, std::string_view target_name) {
  if (!name.starts_with(target_name)) return false;
  name.remove_prefix(target_name.size());
  if (name == ".tmp") return true;  // the single name of earlier releases
  if (!name.starts_with(kReplacementInfix)) return false;
  name.remove_prefix(std::string_view(kReplacementInfix).size());
  return name.size() == kUniqueSuffixLength && std::all_of(name.begin(), name.end(), [](char c) {
           return std::string_view(kSuffixLetters).find(c) != std::string_view::npos;
         });
}

std::vector<std::filesystem::path> LeftoverReplacements(const std::filesystem::path& target) {
  std::vector<std::filesystem::path> found;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string target_name = target.filename().string();
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Only what a writer made: a file, never a folder of that name.
    if (IsReplacementName(name, target_name) && !entry->is_directory(error)) {
      found.push_back(entry->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

void RemoveLeftoverReplacements(const std::filesystem::path& target) {
  for (const std::filesystem::path& leftover : LeftoverReplacements(target)) {
    if (unlink(leftover.c_str()) != 0 && errno != ENOENT) ThrowErrno(leftover);
  }
}

void ReplaceFileContent(const std::filesystem::path& target, std::string_view content) {
  // If a step throws before the rename, the old target stays whole and the destructor removes the
  // temporary file.
  ReplacementFile file(target);
  file.Append(content);
  file.Commit();
}

}  // namespace rokuvane
