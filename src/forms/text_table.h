#pragma once
// A table of cell texts as the texts it leaves the program in: the clipboard's tab-separated
// text and a CSV file.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

// The byte-order mark that opens a CSV file, so that a spreadsheet reads it as UTF-8.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Every cell of every row, a tab after every cell but the last of its row and CR LF after
// every row but the last.
template <std::size_t N>
std::string TabSeparatedText(const std::vector<std::array<std::string, N>>& rows) {
  std::string text;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) text += "\r\n";
    for (std::size_t c = 0; c < N; ++c) {
      if (c > 0) text += '\t';
      text += rows[r][c];
    }
  }
  return text;
}

// One CSV field: quoted, with its quotes doubled, when it holds a comma, a quote, a line break
// or blanks at either end; as it is otherwise. A text that a spreadsheet would run as a formula
// gets a leading apostrophe, so it opens as the text it is. A control character other than a
// tab or a line break (a damaged record's NUL or escape) is written as '?'.
std::string CsvField(std::string_view text);

// One row of a CSV text: its fields separated by commas, ended by CR LF.
template <std::size_t N>
std::string CsvRow(const std::array<std::string, N>& row) {
  std::string text;
  for (std::size_t c = 0; c < N; ++c) {
    if (c > 0) text += ',';
    text += CsvField(row[c]);
  }
  text += "\r\n";
  return text;
}

// UTF-8 with the byte-order mark, then every row (CsvRow).
template <std::size_t N>
std::string CsvText(const std::vector<std::array<std::string, N>>& rows) {
  std::string text(kUtf8Bom);
  for (const auto& row : rows) text += CsvRow(row);
  return text;
}

// The same for rows of any length (a row of headings over groups of columns).
std::string TableCsv(const std::vector<std::vector<std::string>>& rows);

}  // namespace rokuvane
