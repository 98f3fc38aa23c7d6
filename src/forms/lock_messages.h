#pragma once
// What the program and the tool say when the company's lock cannot be tried: nothing is
// written then, since another writer could not be kept out.

#include <string>

#include "store/company_lock.h"

namespace rokuvane {

inline constexpr char kCompanyLockFailedMessage[] =
    "この会社のデータをロックできないため、データを書き込めません。";

// kCompanyLockFailedMessage, then the company folder, the lock file and why (a Japanese reason
// with the system's own words in parentheses), each on a line of its own ("\r", as message
// boxes take them; the tool makes one line of it). For a lock that is kUnchecked.
std::string CompanyLockFailureMessage(const std::string& company_path, const CompanyLock& lock);

// The reason of CompanyLockFailureMessage for the errno of the failed open or flock.
std::string LockErrorText(int error);

}  // namespace rokuvane
