#pragma once
// The bank account of a transfer as the payment list prints it.

#include <cstdint>
#include <string>

#include "store/employee_record.h"

namespace rokuvane {

// Bank code, branch number, account type and account number zero-padded to 4, 3, 1 and 7 digits,
// the first three followed by "-": 123, 45, 1, 9876 -> "0123-045-1-0009876". A value of 0 is
// blanks of its width (its "-" kept), so an employee without bank data shows only the dashes.
// A longer number is kept whole; a negative one (a damaged record) gets a leading minus.
std::string AccountText(std::int64_t bank, std::int64_t branch, std::int64_t type,
                        std::int64_t account);
// The account of the employee's `Kinyu`, `SitenBan`, `YokinSyu` and `KouzaBan`.
std::string AccountText(const EmployeeRecord& employee);
// The account of an employee without bank data: "    -   - -       ".
std::string NoAccountText();

}  // namespace rokuvane
