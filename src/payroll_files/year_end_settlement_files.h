#pragma once
// The year-end settlement written on the cards (payroll/year_end_settlement.h): which card of
// the company folder an employee's settlement goes on, and the settlements put on (or taken off)
// the cards of a year folder in one batch of the store (RewriteCards: a replacement file synced
// and renamed, so a crash leaves the cards as they were or as settled, never a card lost).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "payroll/year_end_cards.h"
#include "payroll/year_end_company.h"
#include "store/card_files.h"
#include "store/card_year_end.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

// A card of the company folder: its year folder, its month and its pay date.
struct SettlementPlace {
  int data_year = 0;
  std::int16_t month = 0;
  CalendarDate pay_date{};
  bool operator==(const SettlementPlace&) const = default;
};

// The card `choice` names for the employee of `cards` (their cards paid in `tax_year`): the last
// paid in the year (by pay date, as SumYearCards finds it), or the first card of the employee
// paid in January of the next year among the year folders `tax_year` and `tax_year` + 1 (read
// only). None when the employee has no such card yet.
std::optional<SettlementPlace> SettlementPlaceOf(const std::filesystem::path& company_folder,
                                                 int tax_year, const EmployeeYearCards& cards,
                                                 SettlementCard choice,
                                                 const CompanyRecord& company);

// No card of the code and month in the year folder: nothing was written.
class SettlementCardMissing : public std::runtime_error {
 public:
  SettlementCardMissing(std::int16_t code, std::int16_t month);
  std::int16_t code() const { return code_; }
  std::int16_t month() const { return month_; }

 private:
  std::int16_t code_;
  std::int16_t month_;
};

// One card's change: the settlement put on, or none to take one off.
struct CardYearEndWrite {
  std::int16_t code = 0;
  std::int16_t month = 0;
  std::optional<CardYearEndSettlement> settlement;
};

// Writes every change on the card of its code and month (FindCard) of `files`, the year folder's
// card files opened for writing under the company's lock, in one batch; every other byte of every
// card stays. A settlement replaces the one the card held. Throws SettlementCardMissing before
// anything is written when a card is not there. Returns the cards whose bytes changed.
std::int64_t WriteCardYearEnds(CardFiles& files, const std::vector<CardYearEndWrite>& writes);

// A card of the company folder that carries a settlement of the tax year.
struct SettledCard {
  int data_year = 0;
  std::int16_t code = 0;
  std::int16_t month = 0;
  CardYearEndSettlement settlement;
};

// Every card of the year folders `tax_year` and `tax_year` + 1 of `company_folder` whose
// settlement names `tax_year`, by folder and card order, known by its key (CardKeyOf); read only.
// A missing folder has none. Throws what OpenYearCardsForReading throws.
std::vector<SettledCard> SettledCardsOf(const std::filesystem::path& company_folder, int tax_year);

// Settles one employee's adjustment on the card `place` names (SettlementPlaceOf) of `files`, the
// card files of place.data_year opened for writing under the company's lock: SettlementOf the
// card as it stands, written by WriteCardYearEnds. Returns the settlement written. Throws
// SettlementCardMissing, and std::invalid_argument as SettlementOf.
CardYearEndSettlement SettleEmployeeOnCard(CardFiles& files, const SettlementPlace& place,
                                           const EmployeeYearEnd& adjusted, SettlementCard choice);

}  // namespace rokuvane
