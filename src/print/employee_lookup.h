#pragma once
// The employee master read by a card's `JyuRec` for what a report prints of the employee (the
// bank data, the sex). The file is opened read only: printing never creates or changes it.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "store/employee_record.h"
#include "store/record_file.h"

namespace rokuvane {

class EmployeeLookup {
 public:
  // A missing file is a master without records.
  explicit EmployeeLookup(const std::filesystem::path& path);
  EmployeeLookup(EmployeeLookup&&) noexcept = default;

  // The record `record_number` (from 1); none for a number outside the file, as a damaged card
  // or a master that has since shrunk may give.
  std::optional<EmployeeRecord> At(std::int64_t record_number) const;
  // The employee of a card: record `JyuRec` when it holds the card's code, else the first
  // record that does (the master was renumbered since); none when no record does.
  std::optional<EmployeeRecord> OfCard(std::int16_t code, std::int64_t record_number) const;

 private:
  RecordFile file_;
  std::int64_t count_ = 0;
};

}  // namespace rokuvane
