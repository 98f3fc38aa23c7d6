#include "payroll_files/year_end_settlement_files.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <system_error>

#include "payroll/card_month.h"
#include "payroll/year_end_settlement.h"
#include "store/card_batch.h"
#include "store/year_opening.h"

namespace rokuvane {
namespace {

// The card month of `data_year` paid in January of `tax_year` + 1, if any: with payment in the
// month after, December of the tax year; else January of the next year.
std::vector<SettlementPlace> JanuaryPlaces(int tax_year, const CompanyRecord& company) {
  std::vector<SettlementPlace> places;
  for (const int data_year : {tax_year, tax_year + 1}) {
    for (std::int16_t month = 1; month <= 12; ++month) {
      const CalendarDate paid = PayDate(data_year, month, company);
      if (paid.year == tax_year + 1 && paid.month == 1) places.push_back({data_year, month, paid});
    }
  }
  std::sort(places.begin(), places.end(), [](const SettlementPlace& a, const SettlementPlace& b) {
    return a.pay_date < b.pay_date;
  });
  return places;
}

}  // namespace

std::optional<SettlementPlace> SettlementPlaceOf(const std::filesystem::path& company_folder,
                                                 int tax_year, const EmployeeYearCards& cards,
                                                 SettlementCard choice,
                                                 const CompanyRecord& company) {
  if (choice == SettlementCard::kLastPaidInYear) {
    if (cards.cards == 0) return std::nullopt;
    return SettlementPlace{cards.last_data_year, static_cast<std::int16_t>(cards.last_month),
                           cards.last_pay_date};
  }
  for (const SettlementPlace& place : JanuaryPlaces(tax_year, company)) {
    const std::filesystem::path folder = company_folder / std::to_string(place.data_year);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) continue;
    const CardFiles files = OpenYearCardsForReading(folder);
    if (FindCard(files, cards.code, place.month)) return place;
  }
  return std::nullopt;
}

SettlementCardMissing::SettlementCardMissing(std::int16_t code, std::int16_t month)
    : std::runtime_error("no card of employee " + std::to_string(code) + " for month " +
                         std::to_string(month)),
      code_(code),
      month_(month) {}

std::int64_t WriteCardYearEnds(CardFiles& files, const std::vector<CardYearEndWrite>& writes) {
  std::map<std::int64_t, const CardYearEndWrite*> by_record;
  for (const CardYearEndWrite& write : writes) {
    const std::optional<std::int64_t> n = FindCard(files, write.code, write.month);
    if (!n) throw SettlementCardMissing(write.code, write.month);
    if (write.settlement) EncodeCardYearEnd(*write.settlement);  // refused before any write
    by_record[*n] = &write;
  }
  if (by_record.empty()) return 0;
  std::atomic<std::int64_t> changed{0};
  CardBatch batch;
  batch.work = [&by_record, &changed](std::int64_t record_no, const std::optional<CardIndexEntry>&,
                                      Bytes& record) {
    const auto found = by_record.find(record_no);
    if (found == by_record.end()) return CardOutcome{};
    CardRecord card = DecodeCardFields(record, CardTexts::kNone);
    if (found->second->settlement) {
      PutCardYearEnd(card, *found->second->settlement);
    } else {
      ClearCardYearEnd(card);
    }
    const Bytes before = record;
    PutCardFields(record, card, CardTexts::kNone);
    if (record != before) ++changed;
    return CardOutcome{true, {}};
  };
  RewriteCards(files, batch);
  return changed.load();
}

std::vector<SettledCard> SettledCardsOf(const std::filesystem::path& company_folder, int tax_year) {
  std::vector<SettledCard> settled;
  for (const int data_year : {tax_year, tax_year + 1}) {
    const std::filesystem::path folder = company_folder / std::to_string(data_year);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) continue;
    const CardFiles files = OpenYearCardsForReading(folder);
    ForEachCard(files.data(), files.index(),
                [&](std::int64_t, const std::optional<CardIndexEntry>& entry, ByteView bytes) {
                  const CardRecord card = DecodeCardFields(bytes, CardTexts::kNone);
                  const std::optional<CardYearEndSettlement> settlement = CardYearEndOf(card);
                  if (!settlement || settlement->tax_year != tax_year) return true;
                  const std::optional<CardIndexEntry> key = CardKeyOf(entry, IndexEntryOf(card));
                  if (!key || !IsCardKey(*key)) return true;
                  settled.push_back({data_year, key->Code, key->Tuki, *settlement});
                  return true;
                });
  }
  return settled;
}

CardYearEndSettlement SettleEmployeeOnCard(CardFiles& files, const SettlementPlace& place,
                                           const EmployeeYearEnd& adjusted, SettlementCard choice) {
  const std::optional<std::int64_t> n = FindCard(files, adjusted.code, place.month);
  if (!n) throw SettlementCardMissing(adjusted.code, place.month);
  const CardYearEndSettlement settlement = SettlementOf(adjusted, choice, ReadCard(files, *n));
  WriteCardYearEnds(files, {{adjusted.code, place.month, settlement}});
  return settlement;
}

}  // namespace rokuvane
