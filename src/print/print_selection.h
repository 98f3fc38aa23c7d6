#pragma once
// The employees the print dialog chooses from: the entries of the main window's name list (all
// but its first, "ｸﾘｯｸで検索"), each "code : name" with its code, in ascending code order.

#include <cstdint>
#include <string>
#include <vector>

namespace rokuvane {

struct EmployeeEntry {
  std::int16_t code = 0;
  std::string text;  // code + " : " + name

  bool operator==(const EmployeeEntry&) const = default;
};

// The entries' codes in their order: everyone, as the dialog starts.
std::vector<std::int16_t> EntryCodes(const std::vector<EmployeeEntry>& entries);

// The entries with the part before the first ":" padded on the left with "0" to the length of
// the longest such part, so that a list sorted by text stands in ascending code order ("7 : A"
// beside "12 : B" becomes "07 : A"). An entry without ":" counts as all code.
std::vector<EmployeeEntry> PaddedEntries(const std::vector<EmployeeEntry>& entries);

}  // namespace rokuvane
