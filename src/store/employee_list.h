#pragma once
// The employee list behind the main window's name box, built in one pass over the employee
// master that reads only the fields the list needs (the code, the name and the inactive mark),
// so that start-up stays quick on a large master.

#include <cstdint>
#include <string>
#include <vector>

#include "store/record_file.h"

namespace rokuvane {

// Record numbers are int16 in the window; records beyond this (only a damaged or hostile file
// has them) are not listed and their codes are not looked up.
inline constexpr std::int64_t kMaxListedEmployeeRecords = 32767;

struct EmployeeList {
  // Element n is the code of master record n, 0 for an inactive employee; element 0 is 0.
  std::vector<std::int16_t> code_by_record;
  // Element i is the master record of name-box entry i; entry 0 ("ｸﾘｯｸで検索") holds 0.
  std::vector<std::int16_t> record_by_list_index;
  // The texts of entries 1 and on: code + " : " + the name without surrounding blanks.
  std::vector<std::string> names;

  // The number of records the list covers.
  int EmployeeCount() const { return static_cast<int>(code_by_record.size()) - 1; }
};

// Active employees in ascending code order; of records sharing a code only the first is
// listed, and only when it is active (as BuildCodeOrder with CodeOrderScope::kActiveOnly).
EmployeeList BuildEmployeeList(const RecordFile& employees);

}  // namespace rokuvane
