#include "forms/text_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace rokuvane {
namespace {

using Rows = std::vector<std::array<std::string, 3>>;

// A reader of what CsvText writes, as a spreadsheet reads it: the byte-order mark, quoted fields
// with doubled quotes and line breaks inside them, CR LF between rows.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  if (!text.starts_with(kUtf8Bom)) return rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = kUtf8Bom.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  return rows;
}

TEST(TextTableTest, TabSeparatedTextHasNoBreakAfterTheLastRow) {
  const Rows rows = {{"氏名", "基本給", ""}, {"山田", "1,000", "-5"}, {"", "", ""}};
  EXPECT_EQ(TabSeparatedText(rows), "氏名\t基本給\t\r\n山田\t1,000\t-5\r\n\t\t");
  EXPECT_EQ(TabSeparatedText(Rows{}), "");
}

TEST(TextTableTest, CsvFieldsAreQuotedWhereNeeded) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"", ""},
      {"山田", "山田"},
      {"-1,234", "\"-1,234\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""},
      {" lead", "\" lead\""},
      {"trail ", "\"trail \""},
      {"合　計", "合　計"},  // a full-width space is no blank a reader trims
      {"a;b\tc", "a;b\tc"},
      // Names that a spreadsheet would run as formulas stay texts; amounts stay numbers.
      {"=1+2", "'=1+2"},
      {"+81", "'+81"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"-x", "'-x"},
      {"=HYPERLINK(\"a\",\"b\")", "\"'=HYPERLINK(\"\"a\"\",\"\"b\"\")\""},
      {"-500", "-500"},
      // A damaged record's control characters reach neither a spreadsheet nor a terminal.
      {"a\x1b[2Jb", "a?[2Jb"},
      {"=\x7f", "'=?"},
      {"x\x01,y", "\"x?,y\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
  EXPECT_EQ(CsvField(std::string_view("\0ab\0", 4)), "?ab?");
}

TEST(TextTableTest, CsvTextIsUtf8WithAMarkAndCrLfRows) {
  const Rows rows = {{"氏名", "基本給", "x"}, {"山田", "1,000", ""}};
  EXPECT_EQ(CsvText(rows), "\xEF\xBB\xBF氏名,基本給,x\r\n山田,\"1,000\",\r\n");
  EXPECT_EQ(CsvText(Rows{}), "\xEF\xBB\xBF");
}

TEST(TextTableTest, CsvTextReadsBackCellForCell) {
  const Rows rows = {{"氏名", "時間外給", "差引合計"},
                     {"山田 \"太郎\"", "1,234,567", "-1,000"},
                     {"two\r\nlines", ",", "\""},
                     {"合　計", "", "0"}};
  const auto read = ReadCsv(CsvText(rows));
  ASSERT_EQ(read.size(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(read[r], std::vector<std::string>(rows[r].begin(), rows[r].end())) << r;
  }
}

}  // namespace
}  // namespace rokuvane
