#pragma once
// The shipped year-end rules of 令和8年分 as text, and texts made from it for the tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "payroll/year_end_rules.h"
#include "support/file_bytes.h"

namespace rokuvane::testing {

inline const std::filesystem::path kShippedYearEndFolder =
    std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kYearEndFolderName;

inline std::string ShippedText() { return ReadFileBytes(kShippedYearEndFolder / "2026.txt"); }

// The shipped text with one line replaced (`from` must occur in it).
inline std::string Changed(const std::string& from, const std::string& to) {
  std::string text = ShippedText();
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The number of a line added at the end of the shipped text.
inline int AddedLineNumber() {
  const std::string text = ShippedText();
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace rokuvane::testing
