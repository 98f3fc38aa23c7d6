#include "support/printed_tables.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace rokuvane::testing {
namespace {

// "0.2042" as millionths.
std::int64_t Millionths(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return std::stoll(text) * 1000000;
  std::string decimals = text.substr(point + 1);
  decimals.resize(6, '0');
  return std::stoll(text.substr(0, point)) * 1000000 + std::stoll(decimals);
}

struct Row {
  std::int64_t lo = 0;
  std::optional<std::int64_t> hi;  // none: no upper bound
  std::array<std::int64_t, 8> kou{};
  std::int64_t otsu = 0;
  std::optional<std::int64_t> kou_rate;  // millionths, rows past (or below) the grid
  std::optional<std::int64_t> otsu_rate;
};

std::vector<Row> ReadRows(const std::string& file) {
  std::ifstream in(std::string(ROKUVANE_SOURCE_DIR) + "/tests/data/" + file);
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    for (std::string cell; std::getline(stream, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 11 || cells[0].empty()) continue;  // the blank separator lines
    Row row;
    row.lo = std::stoll(cells[0]);
    if (cells[1] != "-") row.hi = std::stoll(cells[1]);
    for (std::size_t n = 0; n < 8; ++n) row.kou[n] = std::stoll(cells[2 + n]);
    row.otsu = std::stoll(cells[10]);
    if (cells.size() > 12 && !cells[11].empty()) {
      row.kou_rate = Millionths(cells[11]);
      row.otsu_rate = Millionths(cells[12]);
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::int64_t> AmountsOf(const Row& row) {
  if (row.lo == 0 && row.hi) return {0, 99'999, *row.hi - 1};  // below the grid
  if (!row.kou_rate) return {row.lo, *row.hi - 1};
  const std::int64_t top = row.hi ? *row.hi - 1 : row.lo + 5'000'000;
  return {row.lo, row.lo + 1, row.lo + 12'345, top};
}

}  // namespace

const std::vector<PrintedTable>& PrintedTablesFrom2013() {
  static const std::vector<PrintedTable> tables = {
      {"源泉徴収税月額-20130101-20151231.tsv", {2014, 6, 25}, "平成25年分-平成27年分"},
      {"源泉徴収税月額-20160101-20161231.tsv", {2016, 6, 25}, "平成28年分"},
      {"源泉徴収税月額-20170101-20191231.tsv", {2019, 12, 25}, "平成29年分-令和元年分"},
      {"源泉徴収税月額-20200101-20251231.tsv", {2020, 1, 1}, "令和2年分-令和7年分"},
      {"源泉徴収税月額-20260101-rebuilt.tsv", {2026, 1, 25}, "令和8年分"},
      {"源泉徴収税月額-20270101-rebuilt.tsv", {2027, 1, 25}, "令和9年分"},
  };
  return tables;
}

std::vector<PrintedCell> PrintedTableCells(const std::string& file) {
  std::vector<PrintedCell> cells;
  // Past the grid a 乙 rule spans several 甲 rows: its rate applies above its first row.
  std::int64_t otsu_from = 0;
  std::int64_t otsu_base = -1;
  for (const Row& row : ReadRows(file)) {
    if (row.otsu_rate && row.otsu != otsu_base) {
      otsu_from = row.lo;
      otsu_base = row.otsu;
    }
    for (std::int64_t amount : AmountsOf(row)) {
      PrintedCell cell;
      cell.amount = static_cast<std::int32_t>(amount);
      for (std::size_t n = 0; n < 8; ++n) {
        cell.kou[n] = row.kou[n];
        if (row.kou_rate) cell.kou[n] += (amount - row.lo) * *row.kou_rate / 1000000;
      }
      cell.otsu = row.otsu;
      if (row.otsu_rate) cell.otsu += (amount - otsu_from) * *row.otsu_rate / 1000000;
      cells.push_back(cell);
    }
  }
  return cells;
}

const std::vector<FormulaExample>& FormulaWorkedExamples() {
  static const std::vector<FormulaExample> examples = {
      {{2026, 1, 1}, 175000, 2, 210},    {{2026, 1, 1}, 446000, 8, 940},
      {{2026, 1, 1}, 775200, 3, 59470},  {{2025, 12, 31}, 175000, 2, 640},
      {{2020, 1, 1}, 446000, 8, 1370},   {{2024, 7, 10}, 775200, 3, 61170},
      {{2018, 1, 1}, 895200, 3, 83310},  {{2016, 1, 1}, 1195200, 3, 164750},
      {{2027, 1, 1}, 175000, 2, 40},     {{2027, 1, 25}, 446000, 8, 770},
      {{2027, 6, 25}, 775200, 3, 58790}, {{2027, 12, 31}, 300000, 0, 7740},
  };
  return examples;
}

}  // namespace rokuvane::testing
