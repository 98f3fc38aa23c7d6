#include "store/card_insurance.h"

#include <algorithm>
#include <array>
#include <span>

#include "store/bytes.h"

namespace rokuvane {
namespace {

constexpr std::array<std::uint8_t, 4> kTag = {'R', 'S', 'I', '1'};
constexpr std::uint8_t kComputedMode = 1;
constexpr std::uint8_t kCareFlag = 1;
constexpr std::int32_t kLargestStandard = 99'999'999;

constexpr std::size_t kModeAt = 4;
constexpr std::size_t kFlagsAt = 5;
constexpr std::size_t kMonthAt = 8;
constexpr std::size_t kHealthAt = 12;
constexpr std::size_t kPensionAt = 16;
constexpr std::size_t kCareAt = 20;
constexpr std::size_t kSupportAt = 24;
constexpr std::size_t kUsedSize = 28;
static_assert(kUsedSize <= kCardInsuranceSpareSize);
static_assert(kCardInsuranceSpareOffset + kCardInsuranceSpareSize <= kCardYearEndSpareOffset);

std::span<const std::uint8_t, kCardInsuranceSpareSize> PartOf(const CardRecord& card) {
  return std::span<const std::uint8_t, kCardInsuranceSpareSize>(
      card.Spare2.data() + kCardInsuranceSpareOffset, kCardInsuranceSpareSize);
}

std::span<std::uint8_t, kCardInsuranceSpareSize> PartOf(CardRecord& card) {
  return std::span<std::uint8_t, kCardInsuranceSpareSize>(
      card.Spare2.data() + kCardInsuranceSpareOffset, kCardInsuranceSpareSize);
}

bool Tagged(std::span<const std::uint8_t, kCardInsuranceSpareSize> part) {
  return std::equal(kTag.begin(), kTag.end(), part.begin());
}

}  // namespace

std::optional<CardInsurance> CardInsuranceOf(const CardRecord& card) {
  const auto part = PartOf(card);
  if (!Tagged(part) || part[kModeAt] != kComputedMode || (part[kFlagsAt] & ~kCareFlag) != 0) {
    return std::nullopt;
  }
  CardInsurance insurance;
  const std::int32_t month = GetInt32(part, kMonthAt);
  insurance.premium_month = {month / 100, month % 100};
  insurance.health_standard = GetInt32(part, kHealthAt);
  insurance.pension_standard = GetInt32(part, kPensionAt);
  insurance.care = (part[kFlagsAt] & kCareFlag) != 0;
  insurance.care_part = GetInt32(part, kCareAt);
  insurance.support_part = GetInt32(part, kSupportAt);
  const auto standard = [](std::int32_t amount) {
    return amount >= 0 && amount <= kLargestStandard;
  };
  const bool sound = insurance.premium_month.year >= 1000 && insurance.premium_month.year <= 9999 &&
                     insurance.premium_month.month >= 1 && insurance.premium_month.month <= 12 &&
                     standard(insurance.health_standard) && standard(insurance.pension_standard) &&
                     insurance.care_part >= 0 && insurance.support_part >= 0;
  if (!sound) return std::nullopt;
  return insurance;
}

void SetCardInsurance(CardRecord& card, const std::optional<CardInsurance>& insurance) {
  auto part = PartOf(card);
  if (!insurance) {
    if (Tagged(part)) std::fill(part.begin(), part.end(), std::uint8_t{0});
    return;
  }
  std::fill(part.begin(), part.end(), std::uint8_t{0});
  std::copy(kTag.begin(), kTag.end(), part.begin());
  part[kModeAt] = kComputedMode;
  part[kFlagsAt] = insurance->care ? kCareFlag : 0;
  const YearMonth month = insurance->premium_month;
  PutInt32(part, kMonthAt,
           std::clamp(month.year, 1000, 9999) * 100 + std::clamp(month.month, 1, 12));
  PutInt32(part, kHealthAt, std::clamp(insurance->health_standard, 0, kLargestStandard));
  PutInt32(part, kPensionAt, std::clamp(insurance->pension_standard, 0, kLargestStandard));
  PutInt32(part, kCareAt, std::max(insurance->care_part, 0));
  PutInt32(part, kSupportAt, std::max(insurance->support_part, 0));
}

}  // namespace rokuvane
