#include "forms/text_table.h"

#include <algorithm>

namespace rokuvane {

namespace {

// A text a spreadsheet would take for a formula: "=", "+", "@", or "-" that starts no number
// (an employee named "=HYPERLINK(...)" must stay a name). Amounts such as "-1,234" are numbers.
bool ReadAsFormula(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front();
  if (first == '=' || first == '+' || first == '@') return true;
  return first == '-' && (text.size() == 1 || text[1] < '0' || text[1] > '9');
}

// A control character that no typed text holds (a NUL or an escape of a damaged record) would
// reach the spreadsheet or the terminal the CSV text is shown on; tabs and line breaks are text.
bool IsControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (std::any_of(text.begin(), text.end(), IsControlCharacter)) {
    std::string shown(text);
    std::replace_if(shown.begin(), shown.end(), IsControlCharacter, '?');
    return CsvField(shown);
  }
  if (ReadAsFormula(text)) return CsvField("'" + std::string(text));
  const bool blank_at_an_end = !text.empty() && (text.front() == ' ' || text.back() == ' ');
  if (text.find_first_of(",\"\r\n") == std::string_view::npos && !blank_at_an_end) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string TableCsv(const std::vector<std::vector<std::string>>& rows) {
  std::string csv(kUtf8Bom);
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) csv += ',';
      csv += CsvField(row[i]);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace rokuvane
