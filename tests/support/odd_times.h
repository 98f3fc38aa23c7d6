#pragma once
// Time fields of a card (five bytes each) that do not read as they stand, as an older program
// or a damaged file leaves them: full-width digits and colons, half-width katakana, a NUL
// inside, a lead byte cut off at the end. Work that reads the times from a record's bytes must
// read from them what the decoded texts give.

#include <string>
#include <vector>

namespace rokuvane::testing {

inline const std::vector<std::string>& OddTimeFields() {
  static const std::vector<std::string> fields = {
      "\x82\x4f"
      "8:3",  // "０8:3"
      "08\x81\x46"
      "3",  // "08：3"
      "\xb1"
      "8:30",  // half-width katakana first
      "08:3\x82",
      std::string("1\0:30", 5),
      "\x82\x50\x82\x57:",  // "１８:"
      "17\x81\x46"
      "0",
  };
  return fields;
}

}  // namespace rokuvane::testing
