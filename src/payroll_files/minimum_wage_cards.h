#pragma once
// The minimum-wage check (payroll/minimum_wage_check.h) over the cards of a year folder, for the
// tool's recompute and show: which cards pay below the minimum of the company's prefecture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/minimum_wage_check.h"
#include "store/card_files.h"
#include "store/company_record.h"
#include "store/minimum_wage.h"

namespace rokuvane {

struct CardMinimumWage {
  std::int16_t code = 0;
  std::int16_t month = 0;
  std::string name;                              // Nama
  std::vector<MinimumWageShortfall> shortfalls;  // never empty
};

// The cards of `files` (the year folder `year`) with a shortfall, in month and code order: the
// first card of each code and month, as the program finds it; only month `month` and code
// `code` when given. Nothing for a prefecture the data lacks.
std::vector<CardMinimumWage> MinimumWageShortfallsOf(const CardFiles& files,
                                                     const CompanyRecord& company, int year,
                                                     const MinimumWages& wages,
                                                     std::string_view prefecture,
                                                     std::optional<int> month = std::nullopt,
                                                     std::optional<int> code = std::nullopt);

// "コード 3 山田 花子 10月分: 時間帯1の時給 1,250円は、…を下回っています。", one per shortfall.
std::vector<std::string> MinimumWageLines(const CardMinimumWage& card);

}  // namespace rokuvane
