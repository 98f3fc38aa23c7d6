#pragma once
// Whether a card pays below the minimum wage of the company's prefecture: a weekday band rate
// Kyu(i) of an hourly card worked in that band, or a daily or fixed wage divided by the hours
// worked on the card. Each day of the pay period is held to the minimum in force on it, so a
// period that a new minimum starts in holds only the days from its start to it. A warning only:
// nothing on the card changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/card_record.h"
#include "store/company_record.h"
#include "store/minimum_wage.h"

namespace rokuvane {

struct MinimumWageShortfall {
  enum class Kind { kBandRate, kDailyWage, kFixedWage };
  Kind kind = Kind::kBandRate;
  int band = 0;  // kBandRate: the band 0..4 (時間帯 band + 1)
  // kBandRate: Kyu(band); else the wage of the days held to `minimum` divided by their hours,
  // the fraction of a yen dropped.
  std::int64_t hourly = 0;
  MinimumWage minimum;  // the one it falls below

  bool operator==(const MinimumWageShortfall&) const = default;
};

// Whether CheckMinimumWage could find a shortfall on `card` at all: false for an hourly card
// whose every band in use pays at least the prefecture's highest minimum, so that a caller need
// not read its day lines. Reads the card's pay class, rates and time bands.
bool MayFallShortOfMinimumWage(const CardRecord& card, const CompanyRecord& company,
                               const MinimumWages& wages, std::string_view prefecture);

// The shortfalls of the card of month `card.Tuki` in the year folder `year`, the days dated by
// its pay period and worked as the card window totals each line (a line whose stamps are out of
// order counts no time). Hourly and daily cards are held on their weekdays only (a holiday is
// paid at KKyu); a fixed wage over every day worked, its part for the days held to one minimum
// being its share of the period's calendar days. Nothing for a prefecture the data lacks, for
// days before its first minimum, or without time worked.
std::vector<MinimumWageShortfall> CheckMinimumWage(const CardRecord& card,
                                                   const CompanyRecord& company, int year,
                                                   const MinimumWages& wages,
                                                   std::string_view prefecture);

// One line per shortfall: "時間帯1の時給 1,200円は、東京都の最低賃金 1,280円（2026/10/01 から）を
// 下回っています。"
std::vector<std::string> MinimumWageTexts(const std::vector<MinimumWageShortfall>& shortfalls);

}  // namespace rokuvane
