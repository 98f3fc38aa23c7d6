#pragma once
// The pay class an employee and each of their cards hold in `ku`.

#include <cstdint>
#include <string_view>

namespace rokuvane {

enum class PayClass : std::int16_t {
  kFixed = 0,   // a fixed monthly wage; nothing comes from the stamps
  kDaily = 1,   // a day's wage per working day
  kHourly = 2,  // priced by the time bands
};

// A stored `ku` as a pay class. A damaged record may hold a value that is no class: every
// switch over the result keeps a default for it.
constexpr PayClass PayClassOf(std::int16_t ku) { return static_cast<PayClass>(ku); }
// The `ku` that stores `pay_class`.
constexpr std::int16_t KuOf(PayClass pay_class) { return static_cast<std::int16_t>(pay_class); }

// The pay class as it is shown: "固定給", "日給", "時給"; empty for a value that is no class.
std::string_view PayClassName(std::int16_t ku);

// The stored values of the pay classes, for code that still compares `ku` directly.
inline constexpr std::int16_t kPayFixed = KuOf(PayClass::kFixed);
inline constexpr std::int16_t kPayDaily = KuOf(PayClass::kDaily);
inline constexpr std::int16_t kPayHourly = KuOf(PayClass::kHourly);

}  // namespace rokuvane
