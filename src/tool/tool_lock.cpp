#include "tool/tool_lock.h"

#include <string>

#include "forms/lock_messages.h"
#include "tool/tool_error.h"

namespace rokuvane {

void RequireCompanyLock(const CompanyLock& lock, const std::filesystem::path& company_folder) {
  if (lock.Held()) return;
  if (!lock.TakenByAnother()) {
    throw ToolError(CompanyLockFailureMessage(company_folder.string(), lock));
  }
  std::string text =
      "the company folder " + company_folder.string() + " is in use by another Rokuvane";
  if (!lock.other_holder().empty()) text += " (" + lock.other_holder() + ")";
  throw ToolError(text + "; nothing was written");
}

}  // namespace rokuvane
