#pragma once
// The year-end settlement (年末調整の精算) a card carries: the refund or the collection of its
// employee's adjustment, kept in the card's spare bytes (CardRecord::Spare2, the part of
// kCardYearEndSpareOffset). An older release writes those bytes back as read and shows the card
// without it. The layout is in docs/year-end-settlement.md.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "store/bytes.h"
#include "store/card_record.h"

namespace rokuvane {

// The card a settlement stands on: the last paid in the tax year, or the first paid in the next
// January.
enum class SettlementCard : std::uint8_t { kLastPaidInYear = 1, kFirstPaidInJanuary = 2 };

// The figures of a settlement are whole yen in 0..kSettlementAmountLimit.
inline constexpr std::int64_t kSettlementAmountLimit = 999'999'999;
// Tax years a settlement can name.
inline constexpr int kFirstSettlementYear = 2000;
inline constexpr int kLastSettlementYear = 2999;

struct CardYearEndSettlement {
  int tax_year = 0;
  SettlementCard card = SettlementCard::kLastPaidInYear;
  // The excess (withheld above the annual tax): the part set against the card's own tax, which
  // is then not withheld (年末調整充当額), and the rest paid back (年末調整還付).
  std::int64_t set_against = 0;
  std::int64_t refund = 0;
  // The shortfall taken from the card's pay (年末調整徴収).
  std::int64_t collect = 0;
  // What the settlement was made of, for the statement and to tell one the cards have outrun:
  // the card's own tax GenG, the tax withheld in the year and the annual tax (年調年税額).
  std::int64_t card_tax = 0;
  std::int64_t withheld = 0;
  std::int64_t annual_tax = 0;

  bool operator==(const CardYearEndSettlement&) const = default;
};

// The part of the spare bytes as they stand.
enum class CardYearEndState {
  kNone,     // untagged: spaces of an upgraded card, zeros of a new one, anything else
  kSettled,  // a settlement of this layout
  kDamaged,  // tagged, but an unknown version or a figure out of its range
};

struct CardYearEndPart {
  CardYearEndState state = CardYearEndState::kNone;
  CardYearEndSettlement settlement;  // kSettled only
  std::string problem;               // kDamaged: what is wrong, in English
};

inline constexpr std::size_t kCardYearEndSize = kCardYearEndSpareSize;
// The tag the part opens with, and the version of its layout after it.
inline constexpr std::array<std::uint8_t, 4> kCardYearEndTag{'N', 'E', 'N', 'C'};
inline constexpr std::uint8_t kCardYearEndVersion = 1;

// Why a settlement cannot be kept ("refund: ..."), empty when it can: a year outside
// kFirstSettlementYear..kLastSettlementYear, a figure outside 0..kSettlementAmountLimit, an excess
// and a shortfall together, a part set against more than the card's own tax.
std::string SettlementProblem(const CardYearEndSettlement& settlement);

// The part's kCardYearEndSize bytes; throws std::invalid_argument with SettlementProblem.
Bytes EncodeCardYearEnd(const CardYearEndSettlement& settlement);
// Reads the part's bytes (exactly kCardYearEndSize, else std::invalid_argument); never throws for
// their contents.
CardYearEndPart DecodeCardYearEnd(ByteView bytes);

// The card's part as it stands, and the settlement alone (none when untagged or damaged).
CardYearEndPart CardYearEndPartOf(const CardRecord& card);
std::optional<CardYearEndSettlement> CardYearEndOf(const CardRecord& card);
// Puts the settlement into the card's part (std::invalid_argument as EncodeCardYearEnd), and takes
// it off: the part becomes zeros, as a new card's. Neither touches any other byte of the card.
void PutCardYearEnd(CardRecord& card, const CardYearEndSettlement& settlement);
void ClearCardYearEnd(CardRecord& card);

}  // namespace rokuvane
