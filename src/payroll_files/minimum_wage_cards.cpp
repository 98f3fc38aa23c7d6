#include "payroll_files/minimum_wage_cards.h"

#include <algorithm>
#include <set>
#include <utility>

#include "store/text_values.h"

namespace rokuvane {
namespace {

// What the check reads of a card's texts: the day lines and what prices them (the bands, the
// standard times, the breaks and the deductions), and the name for the warning.
constexpr CardTexts kCheckedTexts = CardTexts::kDayLines | CardTexts::kWorkTimes |
                                    CardTexts::kDeductionNames | CardTexts::kPersonTexts;

// What tells whether a card can fall short at all: its time bands and breaks.
constexpr CardTexts kBandTexts = CardTexts::kWorkTimes | CardTexts::kDeductionNames;

}  // namespace

std::vector<CardMinimumWage> MinimumWageShortfallsOf(
    const CardFiles& files, const CompanyRecord& company, int year, const MinimumWages& wages,
    std::string_view prefecture, std::optional<int> month, std::optional<int> code) {
  std::vector<CardMinimumWage> found;
  if (prefecture.empty() || wages.wages.empty()) return found;
  std::set<std::pair<std::int16_t, std::int16_t>> seen;
  CardRecord card;
  ForEachCard(files.data(), files.index(),
              [&](std::int64_t, const std::optional<CardIndexEntry>& entry, ByteView bytes) {
                const CardIndexEntry own = DecodeCardIndexEntry(bytes.first(kCardIndexEntrySize));
                const std::optional<CardIndexEntry> key = CardKeyOf(entry, own);
                if (!key || !IsCardKey(*key) || !seen.insert({key->Code, key->Tuki}).second) {
                  return true;
                }
                if ((month && key->Tuki != *month) || (code && key->Code != *code)) return true;
                // The rates and bands first: most cards are done with them.
                DecodeCardFields(bytes, kBandTexts, card);
                NormaliseCard(card);
                if (!MayFallShortOfMinimumWage(card, company, wages, prefecture)) return true;
                DecodeCardFields(bytes, kCheckedTexts, card);
                NormaliseCard(card);
                card.Code = key->Code;
                card.Tuki = key->Tuki;
                std::vector<MinimumWageShortfall> shortfalls =
                    CheckMinimumWage(card, company, year, wages, prefecture);
                if (!shortfalls.empty()) {
                  found.push_back({key->Code, key->Tuki, card.Nama.text, std::move(shortfalls)});
                }
                return true;
              });
  std::stable_sort(found.begin(), found.end(),
                   [](const CardMinimumWage& a, const CardMinimumWage& b) {
                     return std::pair(a.month, a.code) < std::pair(b.month, b.code);
                   });
  return found;
}

std::vector<std::string> MinimumWageLines(const CardMinimumWage& card) {
  std::vector<std::string> lines;
  const std::string head = "コード " + std::to_string(card.code) + " " +
                           ControlCharactersShown(card.name) + " " + std::to_string(card.month) +
                           "月分: ";
  for (const std::string& text : MinimumWageTexts(card.shortfalls)) lines.push_back(head + text);
  return lines;
}

}  // namespace rokuvane
