#pragma once
// The lines a statement shows of a card's health insurance and pension: 健康保険 (介護 included,
// its part named where it applies), the 子ども・子育て支援金 on its own line from the month it
// is collected, and 厚生年金. They add up to KenG and NenG, which the deductions take whole.

#include <cstdint>

#include "store/card_record.h"

namespace rokuvane {

struct InsuranceLines {
  std::int64_t health = 0;   // 健康保険, 介護 included: KenG less the 支援金
  std::int64_t care = 0;     // the 介護 part of `health`; 0 where it does not apply
  std::int64_t support = 0;  // 子ども・子育て支援金; 0 before it is collected
  std::int64_t pension = 0;  // 厚生年金: NenG

  bool operator==(const InsuranceLines&) const = default;
};

// A card with typed amounts (no snapshot) shows KenG and NenG as they stand.
InsuranceLines InsuranceLinesOf(const CardRecord& card);

// The labels the statements print.
inline constexpr char kCareLineLabel[] = "　うち介護保険　";
inline constexpr char kSupportLineLabel[] = "子ども・子育て支援金";

}  // namespace rokuvane
