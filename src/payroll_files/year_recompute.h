#pragma once
// Every card of a year folder (or of one month) computed again and registered as the card
// window registers it, as one batch of the store (RewriteCards): the cards stream through the
// cores, and the card file is replaced once. The employee snapshot of a card is not refreshed.
// The tool's recompute runs it on a locked company, its sample on the cards it has just written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payroll/monthly.h"
#include "store/card_batch.h"
#include "store/card_files.h"
#include "store/company_record.h"
#include "store/year_month.h"

namespace rokuvane {

struct YearRecomputeResult {
  std::int64_t computed = 0;  // cards registered
  // One line per refused card, in card order: "code month 前半|後半 row" for a bad day line,
  // "code month 月が不正です" for a month outside 1..12. A refused card is not written.
  std::vector<std::string> refused;
  // Cards that deduct employment insurance although no period of `rates` covers their closing
  // date (counted only when `rates` has periods at all).
  std::int64_t without_rate = 0;
  // The months of the cards computed, rising (the pay dates whose rules answered).
  std::vector<int> months;
  // One line per card computed from the 標準報酬月額 whose premium month had no rates, in card
  // order: "code month why"; such a card keeps its health insurance and pension.
  std::vector<std::string> insurance_problems;
  // The latest premium month of the cards computed from the 標準報酬月額; none without them.
  std::optional<YearMonth> latest_premium_month;
};

struct YearRecomputeOptions {
  std::optional<int> month;  // only the cards of this month
  unsigned threads = 0;      // as CardBatch::threads
  BatchHook hook;
};

// For each card: ReadCard, ComputeMonth for its own month, and WriteCard at its record number
// with its own code, month and employee record, byte for byte, but no text is decoded (the
// computation reads the times from the record's bytes) and only the numbers and `Ver` written.
// A year whose cards all come out as they were is neither written nor synced.
YearRecomputeResult RecomputeYearCards(CardFiles& files, const CompanyRecord& company, int year,
                                       const MonthRates& rates,
                                       const YearRecomputeOptions& options = {});

}  // namespace rokuvane
