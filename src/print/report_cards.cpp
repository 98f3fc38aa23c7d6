#include "print/report_cards.h"

#include <algorithm>

namespace rokuvane {

namespace {

template <typename Keep, typename Key>
std::vector<IndexedCard> IndexedCards(const CardFiles& files, Keep keep, Key key) {
  std::vector<IndexedCard> cards;
  const std::vector<CardIndexEntry> entries = ReadCardIndex(files.index());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (keep(entries[i])) cards.push_back({static_cast<std::int64_t>(i) + 1, entries[i]});
  }
  std::stable_sort(cards.begin(), cards.end(), [&](const IndexedCard& a, const IndexedCard& b) {
    return key(a.entry) < key(b.entry);
  });
  return cards;
}

}  // namespace

std::vector<IndexedCard> MonthCards(const CardFiles& files, std::int16_t month) {
  return IndexedCards(
      files, [&](const CardIndexEntry& e) { return e.Tuki == month && e.Code != 0; },
      [](const CardIndexEntry& e) { return e.Code; });
}

std::vector<IndexedCard> EmployeeCards(const CardFiles& files, std::int16_t code) {
  return IndexedCards(
      files, [&](const CardIndexEntry& e) { return e.Code == code; },
      [](const CardIndexEntry& e) { return e.Tuki; });
}

}  // namespace rokuvane
