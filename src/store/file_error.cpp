#include "store/file_error.h"

#include <cerrno>
#include <cstring>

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
      number = kErrDiskFull;
      break;
    default:
      break;
  }
  return FileError(number, source, std::strerror(errno_value));
}

}  // namespace rokuvane
