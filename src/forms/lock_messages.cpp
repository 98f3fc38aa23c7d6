#include "forms/lock_messages.h"

#include <cerrno>
#include <cstring>

namespace rokuvane {
namespace {

const char* LockErrorReason(int error) {
  switch (error) {
    case ELOOP:
      return "ロックファイルがリンクになっています。";
    case EACCES:
    case EPERM:
      return "ロックファイルに書き込む権限がありません。";
    case EROFS:
      return "書き込みのできない場所です。";
    case ENOLCK:
      return "この場所では、ファイルのロックが使えません。";
    case ENOENT:
    case ENOTDIR:
      return "フォルダーがありません。";
    case EISDIR:
      return "ロックファイルと同じ名前のフォルダーがあります。";
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空きが足りません。";
    default:
      return "ロックファイルを使えません。";
  }
}

}  // namespace

std::string LockErrorText(int error) {
  return std::string(LockErrorReason(error)) + "（" + std::strerror(error) + "）";
}

std::string CompanyLockFailureMessage(const std::string& company_path, const CompanyLock& lock) {
  return std::string(kCompanyLockFailedMessage) + "\rフォルダー：" + company_path +
         "\rロックファイル：" + lock.lock_file().string() + "\rエラー：" +
         LockErrorText(lock.error());
}

}  // namespace rokuvane
