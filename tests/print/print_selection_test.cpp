#include "print/print_selection.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rokuvane {
namespace {

std::vector<std::string> Texts(const std::vector<EmployeeEntry>& entries) {
  std::vector<std::string> texts;
  for (const EmployeeEntry& entry : entries) texts.push_back(entry.text);
  return texts;
}

TEST(PrintSelection, PaddingMakesTheTextOrderTheCodeOrder) {
  const std::vector<EmployeeEntry> entries = {
      {7, "7 : 山田　花子"}, {12, "12 : 鈴木　一郎"}, {105, "105 : 佐藤　次郎"}};
  const std::vector<EmployeeEntry> padded = PaddedEntries(entries);
  EXPECT_EQ(Texts(padded),
            (std::vector<std::string>{"007 : 山田　花子", "012 : 鈴木　一郎", "105 : 佐藤　次郎"}));
  EXPECT_EQ(EntryCodes(padded), (std::vector<std::int16_t>{7, 12, 105})) << "codes stay";
  std::vector<std::string> sorted = Texts(padded);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Texts(padded));
}

TEST(PrintSelection, PaddingEdgeCases) {
  EXPECT_TRUE(PaddedEntries({}).empty());
  // All codes of one length: nothing changes.
  EXPECT_EQ(Texts(PaddedEntries({{1, "1 : A"}, {2, "2 : B"}})),
            (std::vector<std::string>{"1 : A", "2 : B"}));
  // Only the first ":" ends the code; a text without one is all code.
  EXPECT_EQ(Texts(PaddedEntries({{3, "3 : a:b"}, {40, "40 : C"}, {5, "5"}})),
            (std::vector<std::string>{"03 : a:b", "40 : C", "005"}));
}

}  // namespace
}  // namespace rokuvane
