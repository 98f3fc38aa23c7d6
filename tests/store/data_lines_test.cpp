#include "store/data_lines.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace rokuvane {
namespace {

TEST(DataLinesTest, WordsOfTheLinesThatHoldAny) {
  const std::vector<DataLine> lines = DataLines(
      "# heading\nlabel 令和8年度\r\n\n  period\t2026-04-01  5 # comment\r\n   \n#\nlast");
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0].number, 2);
  EXPECT_EQ(lines[0].words, (std::vector<std::string_view>{"label", "令和8年度"}));
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].words, (std::vector<std::string_view>{"period", "2026-04-01", "5"}));
  EXPECT_EQ(lines[2].number, 7);  // a last line without its end
  EXPECT_EQ(lines[2].words, (std::vector<std::string_view>{"last"}));
  EXPECT_TRUE(DataLines("").empty());
  EXPECT_TRUE(DataLines("\n\n# only\n").empty());
}

}  // namespace
}  // namespace rokuvane
