#include "store/year_month.h"

#include <cstdio>

namespace rokuvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

YearMonth AddMonths(const YearMonth& month, int months) {
  const int index = month.year * 12 + (month.month - 1) + months;
  const int year = index >= 0 ? index / 12 : -((-index + 11) / 12);
  return {year, index - year * 12 + 1};
}

std::string YearMonthText(const YearMonth& month) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", month.year, month.month);
  return text;
}

std::optional<YearMonth> ParseYearMonthText(std::string_view text) {
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6}) {
    if (!IsDigit(text[i])) return std::nullopt;
  }
  const int year =
      (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  const int month = (text[5] - '0') * 10 + (text[6] - '0');
  if (year < 1000 || month < 1 || month > 12) return std::nullopt;
  return YearMonth{year, month};
}

}  // namespace rokuvane
