#include "store/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace rokuvane {
namespace {

// Links followed at most from the named file to a real one, as the system allows.
constexpr int kMaxLinks = 40;
constexpr int kTemporaryAttempts = 32;
constexpr std::size_t kBufferSize = 64 * 1024;

[[noreturn]] void Refuse(const char* why, const std::string& source,
                         int number = kErrPathFileAccess) {
  throw OutputFileError(number, source, why);
}

OutputFileError FromErrno(int errno_value, const std::string& source) {
  const FileError error = FileErrorFromErrno(errno_value, source);
  return OutputFileError(error.number(), error.source(), error.description());
}

// The folder of `file`, every link in it resolved; the refusal names the folder as given.
std::filesystem::path ExistingFolderOf(const std::filesystem::path& file,
                                       const std::filesystem::path& named) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::canonical(file.parent_path(), error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    const std::filesystem::path shown = named.has_parent_path() ? named.parent_path() : ".";
    Refuse(kMissingFolderRefusal, shown.string(), kErrPathNotFound);
  }
  return folder;
}

std::string TemporaryName() {
  static thread_local std::mt19937 random{std::random_device{}()};
  char name[32];
  std::snprintf(name, sizeof name, ".rokuvane-%08x.tmp", static_cast<unsigned>(random()));
  return name;
}

}  // namespace

OutputCalls SystemOutputCalls() {
  return {[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
          [](int fd) { return ::fsync(fd); }, [](int fd) { return ::close(fd); }};
}

std::filesystem::path CheckOutputTarget(const std::filesystem::path& target,
                                        const KeptFolders& kept) {
  if (target == kStandardOutputName) return target;
  const std::string named = target.string();
  const std::string name = target.filename().string();
  if (named.empty() || name.empty() || name == "." || name == "..") {
    Refuse(kFolderRefusal, named);
  }

  // The real file: the folder's links resolved, then each final link followed.
  std::filesystem::path file = std::filesystem::absolute(target);
  struct stat info {};
  bool exists = false;
  for (int links = 0;; ++links) {
    file = ExistingFolderOf(file, target) / file.filename();
    if (::lstat(file.c_str(), &info) != 0) {
      if (errno != ENOENT) throw FromErrno(errno, named);
      break;
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      break;
    }
    if (links == kMaxLinks) throw FromErrno(ELOOP, named);
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink(file, error);
    if (error) throw FromErrno(error.value(), named);
    file = link.is_absolute() ? link : file.parent_path() / link;
    const std::string link_name = file.filename().string();
    if (link_name.empty() || link_name == "." || link_name == "..") Refuse(kFolderRefusal, named);
  }

  if (exists) {
    if (S_ISDIR(info.st_mode)) Refuse(kFolderRefusal, named);
    if (!S_ISREG(info.st_mode)) Refuse(kNotAFileRefusal, named);
    if (const std::optional<std::filesystem::path> same = SameKeptFile(file, kept)) {
      Refuse(kKeptFileRefusal, *same == target ? named : named + " (= " + same->string() + ")");
    }
  }
  const std::filesystem::path folder = file.parent_path();
  if (IsInsideKeptSubfolder(folder, kept) ||
      (IsKeptFileName(file.filename().string()) && IsKeptFolder(folder, kept))) {
    Refuse(kKeptFileRefusal, file == std::filesystem::absolute(target)
                                 ? named
                                 : named + " (= " + file.string() + ")");
  }
  // Replaced by a rename, a file the user protected would be lost all the same.
  if (exists && ::access(file.c_str(), W_OK) != 0) {
    if (errno == EACCES) Refuse(kProtectedFileRefusal, named, kErrPermissionDenied);
    throw FromErrno(errno, named);
  }
  return file;
}

std::filesystem::path WithDefaultExtension(std::filesystem::path path, std::string_view extension) {
  if (path == kStandardOutputName || path.has_extension() || !path.has_filename()) return path;
  std::error_code error;
  if (std::filesystem::symlink_status(path, error).type() !=
      std::filesystem::file_type::not_found) {
    return path;
  }
  path += extension;
  return path;
}

OutputFile::OutputFile(std::filesystem::path target, const KeptFolders& kept, OutputCalls calls)
    : target_(std::move(target)), calls_(std::move(calls)) {
  const OutputCalls system = SystemOutputCalls();
  if (!calls_.write) calls_.write = system.write;
  if (!calls_.fsync) calls_.fsync = system.fsync;
  if (!calls_.close) calls_.close = system.close;
  resolved_ = CheckOutputTarget(target_, kept);
  if (resolved_ == kStandardOutputName) {
    fd_ = kStandardOutputFd;
    standard_output_ = true;
    return;
  }
  struct stat replaced {};
  const bool replaces = ::stat(resolved_.c_str(), &replaced) == 0;
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_ = resolved_.parent_path() / TemporaryName();
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt == kTemporaryAttempts)) {
      const int error = errno;
      temporary_.clear();
      Fail(error);
    }
  }
  // The new file keeps the access of the one it replaces.
  if (replaces && ::fchmod(fd_, replaced.st_mode & 0777) != 0) Fail(errno);
}

OutputFile::~OutputFile() {
  if (!committed_) Discard();
}

void OutputFile::Write(std::string_view bytes) {
  RequireOpen();
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

void OutputFile::Flush() {
  RequireOpen();
  WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void OutputFile::Commit() {
  Flush();
  if (standard_output_) {
    spent_ = true;
    committed_ = true;
    return;
  }
  if (calls_.fsync(fd_) != 0) Fail(errno);
  const int closed = calls_.close(std::exchange(fd_, -1));
  // Linux closes the descriptor even when close reports EINTR.
  if (closed != 0 && errno != EINTR) Fail(errno);
  if (::rename(temporary_.c_str(), resolved_.c_str()) != 0) Fail(errno);
  committed_ = true;
  spent_ = true;
  // The rename is only durable once the folder is on disk too; the file is in place either way,
  // so a folder that cannot be synced is not a failed output.
  const int folder = ::open(resolved_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void OutputFile::WriteOut(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = calls_.write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    // Nothing written and no error: the disk took no more.
    if (written == 0) Fail(ENOSPC);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void OutputFile::Fail(int errno_value) {
  Discard();
  throw FromErrno(errno_value, standard_output_ ? kStandardOutputText : target_.string());
}

void OutputFile::Discard() noexcept {
  spent_ = true;
  buffer_.clear();
  if (standard_output_) return;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::RequireOpen() const {
  if (spent_) throw std::logic_error("output file already committed or failed");
}

void WriteOutputFile(const std::filesystem::path& target, const KeptFolders& kept,
                     std::string_view content) {
  OutputFile file(target, kept);
  file.Write(content);
  file.Commit();
}

}  // namespace rokuvane
