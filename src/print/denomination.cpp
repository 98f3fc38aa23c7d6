#include "print/denomination.h"

namespace rokuvane {

std::int64_t CountDenomination(std::int64_t amount, int unit) {
  if (unit < 1) return 0;
  std::int64_t remainder = amount;
  for (int larger : kDenominations) {
    if (larger <= unit) break;
    remainder -= larger * (remainder / larger);
  }
  return remainder / unit;
}

}  // namespace rokuvane
