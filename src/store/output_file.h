#pragma once
// The one way to write a file the user names for output (a PDF, a CSV table, a dump, a transfer
// file): never over a file the program keeps (kept_files.h), a folder or a device; written into
// a new temporary file beside the target, every write checked, synced, closed (checked too) and
// only then renamed over the target, so that a failure leaves the earlier file as it was and no
// temporary file behind. "-" is standard output, written with the same checks.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "store/file_error.h"
#include "store/kept_files.h"

namespace rokuvane {

// The name that stands for standard output, and how messages name it.
inline constexpr char kStandardOutputName[] = "-";
inline constexpr char kStandardOutputText[] = "標準出力";

// Why an output is refused; the error's source is the file as the user named it.
inline constexpr char kKeptFileRefusal[] = "Rokuvaneのデータファイルには書き込めません";
inline constexpr char kFolderRefusal[] = "フォルダーには書き込めません";
inline constexpr char kNotAFileRefusal[] = "ファイルではないため書き込めません";
inline constexpr char kMissingFolderRefusal[] = "保存先のフォルダーがありません";
inline constexpr char kProtectedFileRefusal[] = "書き込みが禁止されているファイルです";

// A refused or failed output: FileErrorText says what went wrong and names the file. The
// windows show it as a message of its own rather than the numbered error box.
class OutputFileError : public FileError {
 public:
  using FileError::FileError;
};

// The system calls the writer makes. Tests replace them to fail a write, a sync or a close as
// a full disk would; the replacement sets errno as the system call does.
struct OutputCalls {
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
  std::function<int(int fd)> fsync;
  std::function<int(int fd)> close;
};
OutputCalls SystemOutputCalls();

// The file that `target` names, its final links followed, when it may be written; throws
// OutputFileError otherwise: a folder that does not exist, a kept file (also through a link or
// another hard link of it), a kept name inside a kept folder, anything inside the help or rules
// folders, a folder, anything but a regular file (a device, a pipe), a file the user may not
// write. kStandardOutputName is returned as it is.
std::filesystem::path CheckOutputTarget(const std::filesystem::path& target,
                                        const KeptFolders& kept);

// `path` with `extension` (".pdf") added when it has none and nothing of its name exists: a
// name typed without one becomes a new file of that kind, while an existing file, folder or
// device keeps its name and is checked as it is.
std::filesystem::path WithDefaultExtension(std::filesystem::path path, std::string_view extension);

class OutputFile {
 public:
  // Checks the target (CheckOutputTarget) and creates the temporary file beside it.
  OutputFile(std::filesystem::path target, const KeptFolders& kept,
             OutputCalls calls = SystemOutputCalls());
  // Removes the temporary file unless Commit succeeded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The file as the user named it.
  const std::filesystem::path& target() const { return target_; }
  // Empty for standard output.
  const std::filesystem::path& temporary_path() const { return temporary_; }
  bool is_standard_output() const { return standard_output_; }

  // Buffers the bytes and writes them out when the buffer is full.
  void Write(std::string_view bytes);
  // Writes out what is buffered.
  void Flush();
  // Flushes; for a file also syncs, closes and renames it over the target. After it, and after
  // any failure, the writer is spent: Write, Flush and Commit throw std::logic_error.
  void Commit();

 private:
  static constexpr int kStandardOutputFd = 1;

  [[noreturn]] void Fail(int errno_value);
  void WriteOut(const char* data, std::size_t size);
  void Discard() noexcept;
  void RequireOpen() const;

  std::filesystem::path target_;
  std::filesystem::path resolved_;
  std::filesystem::path temporary_;
  OutputCalls calls_;
  int fd_ = -1;
  bool standard_output_ = false;
  bool committed_ = false;
  bool spent_ = false;
  std::string buffer_;
};

// The whole file at once through an OutputFile.
void WriteOutputFile(const std::filesystem::path& target, const KeptFolders& kept,
                     std::string_view content);

}  // namespace rokuvane
