#pragma once
// What the tax table editor says beside a version about the rules that really withhold: since
// 2013 the built-in rules of the law answer for the months they serve, and a version of
// gensen.dat decides only the months before them (unless the settings file forces gensen.dat).
// The choice mirrors WithholdingRulesFor, so the operator is never led to edit a version that no
// longer decides.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "store/tax_table_record.h"

namespace rokuvane {

// Months as year * 100 + month.
struct MonthSpan {
  std::int32_t from = 0;
  std::optional<std::int32_t> until;  // first month after the span; none: no end

  bool operator==(const MonthSpan&) const = default;
};

struct VersionUse {
  // The months the version would decide with gensen.dat alone: from its NenTuki until a later
  // version in the file starts (the choice takes the last version not after the month). None
  // when a later version starts as early or earlier, so that this one never decides.
  std::optional<MonthSpan> decides;
  // The months of `decides` that the built-in rules take over (setting auto), and the label of
  // the first period that does.
  std::optional<MonthSpan> built_in;
  std::string built_in_label;

  bool operator==(const VersionUse&) const = default;
};

// The use of version `shown` (from 1) of `versions`; `shown` may be versions.size() + 1 for a
// version being entered. `nen_tuki` is the start month the editor holds for it, which replaces
// the stored one.
VersionUse TaxTableVersionUse(const std::vector<TaxTableRecord>& versions, std::size_t shown,
                              std::int32_t nen_tuki, const std::vector<WithholdingPeriod>& periods,
                              TaxRulesSetting setting);

// The note for the operator, one or two lines joined by "\n".
std::string TaxTableVersionNote(const VersionUse& use, TaxRulesSetting setting);

// The forcing setting as the editor shows it: "rokuvane.ini [Main] TaxRules=auto" and what it
// means.
std::string TaxRulesSettingText(TaxRulesSetting setting);

// "2013年1月" for 201301.
std::string YearMonthText(std::int32_t year_month);

}  // namespace rokuvane
