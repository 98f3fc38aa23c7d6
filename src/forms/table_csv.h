#pragma once
// A table as the text of a CSV file for spreadsheets: UTF-8 with a byte-order mark (so that the
// Japanese texts open right), fields separated by commas, rows ended by CR LF, and a field
// quoted (its quotes doubled) only when it holds a comma, a quote, a line break or a blank at
// either end.

#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string CsvField(std::string_view text);
std::string TableCsv(const std::vector<std::vector<std::string>>& rows);

}  // namespace rokuvane
