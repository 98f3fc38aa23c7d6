#include "print/sheet_options.h"

namespace rokuvane {

SheetOptionsEnabled SheetOptionsEnabling(bool keisan, SheetScope scope) {
  if (!keisan) return {false, false, std::nullopt};
  const bool by_class = scope == SheetScope::kPayClasses;
  return {by_class, true, !by_class};
}

}  // namespace rokuvane
