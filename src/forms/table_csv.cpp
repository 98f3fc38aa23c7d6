#include "forms/table_csv.h"

namespace rokuvane {

std::string CsvField(std::string_view text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string TableCsv(const std::vector<std::vector<std::string>>& rows) {
  std::string csv(kUtf8ByteOrderMark);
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
