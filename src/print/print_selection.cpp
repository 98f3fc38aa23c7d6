#include "print/print_selection.h"

#include <algorithm>

namespace rokuvane {
namespace {

std::size_t CodePartLength(const std::string& text) {
  // Bytes, not characters: the code part is digits and blanks, all single-byte.
  return std::min(text.find(':'), text.size());
}

}  // namespace

std::vector<std::int16_t> EntryCodes(const std::vector<EmployeeEntry>& entries) {
  std::vector<std::int16_t> codes;
  codes.reserve(entries.size());
  for (const EmployeeEntry& entry : entries) codes.push_back(entry.code);
  return codes;
}

std::vector<EmployeeEntry> PaddedEntries(const std::vector<EmployeeEntry>& entries) {
  std::size_t longest = 0;
  for (const EmployeeEntry& entry : entries)
    longest = std::max(longest, CodePartLength(entry.text));
  std::vector<EmployeeEntry> padded = entries;
  for (EmployeeEntry& entry : padded) {
    entry.text.insert(0, longest - CodePartLength(entry.text), '0');
  }
  return padded;
}

}  // namespace rokuvane
