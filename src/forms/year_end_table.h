#pragma once
// The year-end part of the 源泉徴収簿 as a table: one row per employee of a company's adjustment
// with every figure from the pay to the refund or collection; an employee not adjusted shows the
// pay and the tax withheld with the reason. The adjustment view shows it and saves it as CSV,
// and the tool's nencho --csv writes the same text.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "payroll_files/year_end_company_files.h"
#include "store/datetime.h"

namespace rokuvane {

inline constexpr std::size_t kYearEndColumns = 33;
using YearEndRow = std::array<std::string, kYearEndColumns>;

// The columns that hold a figure (right-aligned in the view); the others are texts.
bool IsYearEndFigureColumn(std::size_t column);

// The headings' row, then one row per employee in the order given.
std::vector<YearEndRow> YearEndTableOf(const std::vector<CompanyYearEndEmployee>& employees);

// The tax year the adjustment window opens on: the year before today's until March (the
// adjustment is made in December or January, its forms are due by the end of January), else
// today's.
int DefaultTaxYear(const CalendarDate& today);

// "2027年分の年末調整の計算規則がありません。"
std::string NoYearEndRulesText(int tax_year);

// The table as a CSV text (text_table.h: UTF-8 with its mark, CR LF).
std::string YearEndCsv(const std::vector<CompanyYearEndEmployee>& employees);

}  // namespace rokuvane
