#include "print/employee_lookup.h"

#include "store/employee_file.h"

namespace rokuvane {

EmployeeLookup::EmployeeLookup(const std::filesystem::path& path)
    : file_(path, kEmployeeRecordSize, FileAccess::kReadOnly), count_(CountEmployees(file_)) {}

std::optional<EmployeeRecord> EmployeeLookup::At(std::int64_t record_number) const {
  if (record_number < 1 || record_number > count_) return std::nullopt;
  return ReadEmployee(file_, record_number);
}

std::optional<EmployeeRecord> EmployeeLookup::OfCard(std::int16_t code,
                                                     std::int64_t record_number) const {
  if (std::optional<EmployeeRecord> employee = At(record_number);
      employee && employee->Code == code) {
    return employee;
  }
  for (std::int64_t r = 1; r <= count_; ++r) {
    EmployeeRecord employee = ReadEmployee(file_, r);
    if (employee.Code == code) return employee;
  }
  return std::nullopt;
}

}  // namespace rokuvane
