#include "store/card_year_end.h"

#include <algorithm>
#include <stdexcept>

namespace rokuvane {
namespace {

// Offsets inside the part; bytes 32-47 are written as zeros and not read.
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kCardAt = 5;
constexpr std::size_t kYearAt = 6;
constexpr std::size_t kSetAgainstAt = 8;
constexpr std::size_t kRefundAt = 12;
constexpr std::size_t kCollectAt = 16;
constexpr std::size_t kCardTaxAt = 20;
constexpr std::size_t kWithheldAt = 24;
constexpr std::size_t kAnnualTaxAt = 28;
static_assert(kAnnualTaxAt + 4 <= kCardYearEndSize);

bool KnownCard(std::uint8_t value) {
  return value == static_cast<std::uint8_t>(SettlementCard::kLastPaidInYear) ||
         value == static_cast<std::uint8_t>(SettlementCard::kFirstPaidInJanuary);
}

std::string AmountProblem(const char* name, std::int64_t yen) {
  if (yen < 0 || yen > kSettlementAmountLimit) {
    return std::string(name) + ": " + std::to_string(yen) + " is outside 0.." +
           std::to_string(kSettlementAmountLimit);
  }
  return "";
}

}  // namespace

std::string SettlementProblem(const CardYearEndSettlement& s) {
  if (s.tax_year < kFirstSettlementYear || s.tax_year > kLastSettlementYear) {
    return "tax year: " + std::to_string(s.tax_year) + " is outside " +
           std::to_string(kFirstSettlementYear) + ".." + std::to_string(kLastSettlementYear);
  }
  if (!KnownCard(static_cast<std::uint8_t>(s.card))) return "card: not a known choice";
  const std::pair<const char*, std::int64_t> amounts[] = {
      {"set against", s.set_against}, {"refund", s.refund},     {"collect", s.collect},
      {"card tax", s.card_tax},       {"withheld", s.withheld}, {"annual tax", s.annual_tax},
  };
  for (const auto& [name, yen] : amounts) {
    if (std::string problem = AmountProblem(name, yen); !problem.empty()) return problem;
  }
  if (s.collect != 0 && s.set_against + s.refund != 0) {
    return "collect: an excess and a shortfall together";
  }
  if (s.set_against > s.card_tax) return "set against: more than the card's own tax";
  return "";
}

Bytes EncodeCardYearEnd(const CardYearEndSettlement& s) {
  if (const std::string problem = SettlementProblem(s); !problem.empty()) {
    throw std::invalid_argument("year-end settlement: " + problem);
  }
  Bytes b(kCardYearEndSize, 0);
  std::copy(kCardYearEndTag.begin(), kCardYearEndTag.end(), b.begin());
  PutUint8(b, kVersionAt, kCardYearEndVersion);
  PutUint8(b, kCardAt, static_cast<std::uint8_t>(s.card));
  PutInt16(b, kYearAt, static_cast<std::int16_t>(s.tax_year));
  // Every figure is within kSettlementAmountLimit, which an int32 holds.
  PutInt32(b, kSetAgainstAt, static_cast<std::int32_t>(s.set_against));
  PutInt32(b, kRefundAt, static_cast<std::int32_t>(s.refund));
  PutInt32(b, kCollectAt, static_cast<std::int32_t>(s.collect));
  PutInt32(b, kCardTaxAt, static_cast<std::int32_t>(s.card_tax));
  PutInt32(b, kWithheldAt, static_cast<std::int32_t>(s.withheld));
  PutInt32(b, kAnnualTaxAt, static_cast<std::int32_t>(s.annual_tax));
  return b;
}

CardYearEndPart DecodeCardYearEnd(ByteView b) {
  if (b.size() != kCardYearEndSize) {
    throw std::invalid_argument("year-end settlement: expected " +
                                std::to_string(kCardYearEndSize) + " bytes, got " +
                                std::to_string(b.size()));
  }
  CardYearEndPart part;
  if (!std::equal(kCardYearEndTag.begin(), kCardYearEndTag.end(), b.begin())) return part;
  part.state = CardYearEndState::kDamaged;
  const std::uint8_t version = GetUint8(b, kVersionAt);
  if (version != kCardYearEndVersion) {
    part.problem = "version " + std::to_string(version) + " is not known";
    return part;
  }
  const std::uint8_t card = GetUint8(b, kCardAt);
  if (!KnownCard(card)) {
    part.problem = "card: " + std::to_string(card) + " is not a known choice";
    return part;
  }
  CardYearEndSettlement s;
  s.tax_year = GetInt16(b, kYearAt);
  s.card = static_cast<SettlementCard>(card);
  s.set_against = GetInt32(b, kSetAgainstAt);
  s.refund = GetInt32(b, kRefundAt);
  s.collect = GetInt32(b, kCollectAt);
  s.card_tax = GetInt32(b, kCardTaxAt);
  s.withheld = GetInt32(b, kWithheldAt);
  s.annual_tax = GetInt32(b, kAnnualTaxAt);
  if (std::string problem = SettlementProblem(s); !problem.empty()) {
    part.problem = std::move(problem);
    return part;
  }
  part.state = CardYearEndState::kSettled;
  part.settlement = s;
  return part;
}

CardYearEndPart CardYearEndPartOf(const CardRecord& card) {
  return DecodeCardYearEnd(
      ByteView(card.Spare2).subspan(kCardYearEndSpareOffset, kCardYearEndSize));
}

std::optional<CardYearEndSettlement> CardYearEndOf(const CardRecord& card) {
  // Most cards carry none: the tag alone is looked at before anything is decoded.
  const auto part = card.Spare2.begin() + kCardYearEndSpareOffset;
  if (!std::equal(kCardYearEndTag.begin(), kCardYearEndTag.end(), part)) return std::nullopt;
  CardYearEndPart read = CardYearEndPartOf(card);
  if (read.state != CardYearEndState::kSettled) return std::nullopt;
  return read.settlement;
}

void PutCardYearEnd(CardRecord& card, const CardYearEndSettlement& settlement) {
  const Bytes bytes = EncodeCardYearEnd(settlement);
  std::copy(bytes.begin(), bytes.end(), card.Spare2.begin() + kCardYearEndSpareOffset);
}

void ClearCardYearEnd(CardRecord& card) {
  const auto part = card.Spare2.begin() + kCardYearEndSpareOffset;
  std::fill(part, part + kCardYearEndSize, std::uint8_t{0});
}

}  // namespace rokuvane
