#include "store/employee_list.h"

#include <algorithm>
#include <map>

#include "store/bytes.h"
#include "store/employee_file.h"
#include "store/fixed_text.h"

namespace rokuvane {
namespace {

// Where the three fields lie in an employee record (see employee_record.cpp). Decoding the
// whole record would convert some thirty texts per employee that the list never shows.
constexpr std::size_t kCodeOffset = 0;
constexpr std::size_t kNameOffset = 2;
constexpr std::size_t kNameWidth = 30;
constexpr std::size_t kNeedOffset = 314;
// Records read at a time into the same buffer: a large master in a few reads rather than one
// for each employee, in memory the processor's cache holds.
constexpr std::int64_t kPieceRecords = 64;

}  // namespace

EmployeeList BuildEmployeeList(const RecordFile& employees) {
  const std::int64_t count = std::min(CountEmployees(employees), kMaxListedEmployeeRecords);
  EmployeeList list;
  list.code_by_record.assign(static_cast<std::size_t>(count) + 1, 0);
  list.record_by_list_index.push_back(0);

  struct First {
    std::int64_t record;
    bool active;
    std::string name;
  };
  std::map<std::int16_t, First> first_of_code;
  const std::size_t size = employees.record_size();
  Bytes records;
  for (std::int64_t first = 1; first <= count; first += kPieceRecords) {
    const std::int64_t pieces = std::min(kPieceRecords, count - first + 1);
    employees.ReadRecordsInto(first, pieces, records);
    for (std::int64_t i = 0; i < pieces; ++i) {
      const std::int64_t n = first + i;
      const ByteView bytes = ByteView(records).subspan(static_cast<std::size_t>(i) * size, size);
      const std::int16_t code = GetInt16(bytes, kCodeOffset);
      const bool active = GetInt16(bytes, kNeedOffset) == 0;
      list.code_by_record[n] = active ? code : 0;
      auto [entry, inserted] = first_of_code.try_emplace(code, First{n, active, ""});
      // Only the first record of a code is listed: only its name is decoded.
      if (inserted && active) {
        entry->second.name = GetFixedText(bytes, kNameOffset, kNameWidth).text;
      }
    }
  }
  for (const auto& [code, first] : first_of_code) {
    if (!first.active) continue;
    list.record_by_list_index.push_back(static_cast<std::int16_t>(first.record));
    list.names.push_back(CodeOrderText(code, first.name));
  }
  return list;
}

}  // namespace rokuvane
