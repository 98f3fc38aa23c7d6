#pragma once
// Compares a text (a recording printer's dump) with its reference file under tests/data. A
// reference changes only on purpose: run the tests with ROKUVANE_UPDATE_REFERENCES=1 to rewrite
// the references that differ, then review the diff before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/file_bytes.h"

namespace rokuvane::testing {

inline std::filesystem::path ReferencePath(const std::string& name) {
  return std::filesystem::path(ROKUVANE_SOURCE_DIR) / "tests" / "data" / name;
}

inline ::testing::AssertionResult MatchesReference(const std::string& actual,
                                                   const std::string& name) {
  std::filesystem::path path = ReferencePath(name);
  const char* update = std::getenv("ROKUVANE_UPDATE_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    WriteFileBytes(path, actual);
    return ::testing::AssertionSuccess() << "rewrote " << path;
  }
  if (!std::filesystem::exists(path)) {
    return ::testing::AssertionFailure()
           << "no reference " << path << " (ROKUVANE_UPDATE_REFERENCES=1 writes it)";
  }
  std::string expected = ReadFileBytes(path);
  if (expected == actual) return ::testing::AssertionSuccess();
  // Name the first line that differs; the whole text is too long to read in a failure.
  std::size_t at = 0, line = 1;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
    if (expected[at] == '\n') ++line;
    ++at;
  }
  auto line_at = [](const std::string& text, std::size_t pos) {
    std::size_t start = text.rfind('\n', pos == 0 ? 0 : pos - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return text.substr(start, text.find('\n', start) - start);
  };
  return ::testing::AssertionFailure()
         << path << " differs at line " << line << ":\n  expected: " << line_at(expected, at)
         << "\n  actual:   " << line_at(actual, at);
}

// The pages of a recording printer's dump (each begins with a "page" line).
inline int DumpPages(const std::string& dump) {
  int pages = 0;
  for (std::size_t at = dump.find("page "); at != std::string::npos;
       at = dump.find("\npage ", at + 1)) {
    ++pages;
  }
  return pages;
}

}  // namespace rokuvane::testing
