/*
 * Gives the display text of a stored pay class, or empty text when no case matches.
 */
#include "store/pay_class.h"

namespace rokuvane {

std::string_view PayClassName(std::int16_t ku) {
  switch (PayClassOf(ku)) {
    case PayClass::kFixed:
      return "固定給";
    case PayClass::kDaily:
      return "日給";
    case PayClass::kHourly:
      return "時給";
  }
  return "";
}

}  // namespace rokuvane
