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

// Builds a FileError from an errno value, choosing the classic number that matches it.
FileError FileErrorFromErrno(int errno_value, const std::string& source);

}  // namespace rokuvane
