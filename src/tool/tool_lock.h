#pragma once
// The company's lock of the tool's writing commands (recompute, check --repair, upgrade).

#include <filesystem>

#include "store/company_lock.h"

namespace rokuvane {

// Returns when `lock` is held; otherwise throws the ToolError of a command that writes nothing:
// the company is in use by another Rokuvane (named when its lock file says who), or the lock
// could not be tried (the program's message: the folder, the lock file and why).
void RequireCompanyLock(const CompanyLock& lock, const std::filesystem::path& company_folder);

}  // namespace rokuvane
