#include "recompute_year.h"

namespace rokuvane::bench {

std::int64_t RecomputeYear(CardFiles& files, const CompanyRecord& company, int year,
                           const MonthRates& rates, WriteBack write_back) {
  std::int64_t computed = 0;
  const std::int64_t count = files.CardCount();
  for (std::int64_t n = 1; n <= count; ++n) {
    CardRecord card = ReadCard(files, n);
    if (!ComputeMonth(card, company, year, card.Tuki, rates).ok()) continue;
    ++computed;
    if (write_back == WriteBack::kRegistering) {
      WriteCard(files, n, card, card.Code, card.Tuki, card.JyuRec);
    } else {
      files.data().Write(n, EncodeCardRecord(card));
    }
  }
  return computed;
}

}  // namespace rokuvane::bench
