#pragma once
// The social-insurance snapshot of a card, in its spare bytes (CardRecord::Spare2 from
// kCardInsuranceSpareOffset, kCardInsuranceSpareSize bytes), which an older release writes back
// as read: what a card whose employee is computed from the 標準報酬月額 was computed with (taken
// from the masters when the card is made or refreshed, as KenG and NenG are) and the 介護 and
// 子ども・子育て支援金 parts of KenG that the last computation gave. KenG itself holds the whole
// health deduction and NenG the pension, so an older release deducts the same.
//
// Layout, little-endian:
//   0  4 bytes  tag "RSI1"
//   4  1 byte   mode: 1 computed
//   5  1 byte   flags: bit 0 介護 applies
//   6  2 bytes  0
//   8  int32    premium month, year × 100 + month
//  12  int32    健康保険の標準報酬月額 (0: not deducted)
//  16  int32    厚生年金の標準報酬月額 (0: not deducted)
//  20  int32    the 介護 part of KenG
//  24  int32    the 子ども・子育て支援金 part of KenG
//  28  36 bytes 0
// A part without the tag (an older release's card: zeros, an upgraded one: spaces) or with values
// that cannot be (a damaged card) is no snapshot: the card keeps its typed KenG and NenG.

#include <cstdint>
#include <optional>

#include "store/card_record.h"
#include "store/year_month.h"

namespace rokuvane {

struct CardInsurance {
  YearMonth premium_month;
  std::int32_t health_standard = 0;
  std::int32_t pension_standard = 0;
  bool care = false;
  std::int32_t care_part = 0;
  std::int32_t support_part = 0;

  bool operator==(const CardInsurance&) const = default;
};

// The snapshot of a card computed from the 標準報酬月額; none for a card with typed amounts.
std::optional<CardInsurance> CardInsuranceOf(const CardRecord& card);
// Writes the snapshot into the card's part; none makes the card one of typed amounts, clearing
// a part that holds a snapshot and leaving any other part as it is. Values out of range are
// held at the range's end (a standard 0..99,999,999, parts 0 or more).
void SetCardInsurance(CardRecord& card, const std::optional<CardInsurance>& insurance);

}  // namespace rokuvane
