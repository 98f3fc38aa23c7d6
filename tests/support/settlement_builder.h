#pragma once
// Year-end settlements for the cards of the tests (store/card_year_end.h). Header only.

#include <cstdint>

#include "store/card_record.h"
#include "store/card_year_end.h"

namespace rokuvane::testing {

// An excess of the tax year: `set_against` set against the card's own tax of as much, the rest
// `refund` paid back.
inline CardYearEndSettlement RefundSettlement(int tax_year, std::int64_t set_against,
                                              std::int64_t refund) {
  CardYearEndSettlement s;
  s.tax_year = tax_year;
  s.set_against = set_against;
  s.refund = refund;
  s.card_tax = set_against;
  return s;
}

// A shortfall of the tax year collected from a card whose own tax is `card_tax`.
inline CardYearEndSettlement CollectSettlement(int tax_year, std::int64_t collect,
                                               std::int64_t card_tax) {
  CardYearEndSettlement s;
  s.tax_year = tax_year;
  s.collect = collect;
  s.card_tax = card_tax;
  return s;
}

inline CardRecord Settled(CardRecord card, const CardYearEndSettlement& settlement) {
  PutCardYearEnd(card, settlement);
  return card;
}

}  // namespace rokuvane::testing
