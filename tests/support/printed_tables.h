#pragma once
// The printed monthly withholding tables of tests/data and the computer formula's worked examples
// of their README, as the cells a test checks: the library's rules and the tool's tax command are
// held to the same figures.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/datetime.h"

namespace rokuvane::testing {

// A table of one period, with a pay date inside it and the label its rules answer with.
struct PrintedTable {
  const char* file;  // in tests/data
  CalendarDate pay_date;
  const char* label;
};
// The tables of every period from 2013.
const std::vector<PrintedTable>& PrintedTablesFrom2013();

// One amount after social insurance and what the table withholds from it.
struct PrintedCell {
  std::int32_t amount = 0;
  std::array<std::int64_t, 8> kou{};  // 甲, 0 to 7 dependents
  std::int64_t otsu = 0;              // 乙, no dependents
};

// The cells of a table file: both ends of every row of the grid; past the grid each row's lower
// bound and amounts above it (with the published rate on the part above the threshold); below
// the grid, where the file has a row for it, its ends and an amount inside. Empty when the file
// cannot be read.
std::vector<PrintedCell> PrintedTableCells(const std::string& file);

// A worked example of the computer formula (column 甲).
struct FormulaExample {
  CalendarDate pay_date;
  std::int32_t amount = 0;
  int dependents = 0;
  std::int32_t tax = 0;
};
const std::vector<FormulaExample>& FormulaWorkedExamples();

}  // namespace rokuvane::testing
