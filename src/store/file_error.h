#pragma once
// Unexpected file errors. Windows catch them at the event boundary and show the standard error box.

#include <stdexcept>
#include <string>

namespace rokuvane {

// Classic error numbers, used where the meaning matches.
enum FileErrorNumber : int {
  kErrFileNotFound = 53,
  kErrBadRecordLength = 59,
  kErrDiskFull = 61,
  kErrBadRecordNumber = 63,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrPrinter = 482,
};

class FileError : public std::runtime_error {
 public:
  FileError(int number, std::string source, std::string description)
      : std::runtime_error(description),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)) {}

  int number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  int number_;
  std::string source_;
  std::string description_;
};

// The description of a full disk (or a used-up quota).
inline constexpr char kDiskFullText[] = "ディスクの空きが足りません";

// Builds a FileError from an errno value, choosing the classic number that matches it; a full
// disk is described with kDiskFullText, anything else as the system describes it.
FileError FileErrorFromErrno(int errno_value, const std::string& source);

// What went wrong and with which file, as a line for the user: "ディスクの空きが足りません:
// /home/user/給与.pdf"; only the description when there is no source.
std::string FileErrorText(const FileError& error);

}  // namespace rokuvane
