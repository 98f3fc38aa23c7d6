#include "tool/card_recompute.h"

#include <cstdint>
#include <utility>

#include "store/card_files.h"
#include "store/rate_files.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

struct ComputedCard {
  std::int64_t record_no = 0;
  CardRecord card;
};

std::string RefusalLine(const CardRecord& card, const MonthResult& result) {
  return std::to_string(card.Code) + " " + std::to_string(card.Tuki) + " " +
         (result.bad_line->table == 0 ? "前半" : "後半") + " " +
         std::to_string(result.bad_line->row);
}

}  // namespace

RecomputeOutcome RecomputeCards(const std::filesystem::path& year_folder, int year,
                                std::optional<int> month, const CompanyRecord& company,
                                const MonthRates& rates) {
  RecomputeOutcome outcome;
  const std::vector<CardRecord> stored = ReadStoredCards(year_folder / kCardDataFileName);
  std::vector<ComputedCard> computed;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    CardRecord card = stored[i];
    NormaliseCard(card);  // as the card window reads it
    if (month && card.Tuki != *month) continue;
    if (card.Tuki < 1 || card.Tuki > 12) {
      outcome.refused.push_back(std::to_string(card.Code) + " " + std::to_string(card.Tuki) +
                                " 月が不正です");
      continue;
    }
    if (!rates.rate_periods.empty() &&
        InsuranceRateMissing(card, company, year, card.Tuki, rates.rate_periods)) {
      ++outcome.without_rate;
    }
    MonthResult result = ComputeMonth(card, company, year, card.Tuki, rates);
    if (!result.ok()) {
      outcome.refused.push_back(RefusalLine(card, result));
      continue;
    }
    computed.push_back({static_cast<std::int64_t>(i) + 1, std::move(card)});
  }

  if (!computed.empty()) {
    CardFiles files = OpenCardFiles(year_folder);
    for (ComputedCard& entry : computed) {
      WriteCard(files, entry.record_no, entry.card, entry.card.Code, entry.card.Tuki,
                entry.card.JyuRec);
    }
    files.Close();
  }
  outcome.computed = computed.size();
  return outcome;
}

}  // namespace rokuvane
