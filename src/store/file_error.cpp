#include "store/file_error.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace rokuvane {

FileError FileErrorFromErrno(int errno_value, const std::string& source) {
  int number = kErrPathFileAccess;
  switch (errno_value) {
    case ENOENT:
      number = kErrFileNotFound;
      break;
    case ENOTDIR:
      number = kErrPathNotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      number = kErrPermissionDenied;
      break;
    case ENOSPC:
    case EDQUOT:
      return FileError(kErrDiskFull, source, kDiskFullText);
    default:
      break;
  }
  return FileError(number, source, std::strerror(errno_value));
}

std::string FileErrorText(const FileError& error) {
  std::string text = error.description();
  // A sentence's full stop goes before the file is named.
  constexpr std::string_view kFullStop = "。";
  if (text.ends_with(kFullStop)) text.resize(text.size() - kFullStop.size());
  if (error.source().empty()) return text;
  return text + ": " + error.source();
}

}  // namespace rokuvane
