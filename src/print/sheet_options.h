#pragma once
// Which options of the calculation sheets can be used: the pay-class boxes only while the sheets
// go by pay class, the selection button only while they go to the selected employees.

#include <optional>

#include "print/print_form_settings.h"

namespace rokuvane {

struct SheetOptionsEnabled {
  bool Check1 = false;    // the three pay-class boxes
  bool OpKeisan = false;  // both scope options
  // "選択" with its counter; none when the sheets are not printed (it keeps its state then).
  std::optional<bool> Selection;

  bool operator==(const SheetOptionsEnabled&) const = default;
};

SheetOptionsEnabled SheetOptionsEnabling(bool keisan, SheetScope scope);

}  // namespace rokuvane
