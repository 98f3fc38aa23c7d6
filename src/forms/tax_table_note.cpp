#include "forms/tax_table_note.h"

#include <algorithm>

namespace rokuvane {
namespace {

// The month before `year_month`.
std::int32_t PreviousMonth(std::int32_t year_month) {
  return year_month % 100 > 1 ? year_month - 1 : (year_month / 100 - 1) * 100 + 12;
}

}  // namespace

VersionUse TaxTableVersionUse(const std::vector<TaxTableRecord>& versions, std::size_t shown,
                              std::int32_t nen_tuki, const std::vector<WithholdingPeriod>& periods,
                              TaxRulesSetting setting) {
  VersionUse use;
  if (shown < 1 || shown > versions.size() + 1) return use;
  // Versions after the shown one win every month from their start on.
  std::optional<std::int32_t> until;
  for (std::size_t i = shown; i < versions.size(); ++i) {
    until = until ? std::min(*until, versions[i].NenTuki) : versions[i].NenTuki;
  }
  if (until && *until <= nen_tuki) return use;
  use.decides = MonthSpan{nen_tuki, until};
  if (setting != TaxRulesSetting::kAuto) return use;
  // A period that starts after the version and on or before the month answers instead; the
  // first such period starts the take-over, and every month after it is taken too.
  for (const WithholdingPeriod& period : periods) {
    if (period.from_year_month <= nen_tuki) continue;
    if (until && period.from_year_month >= *until) continue;
    if (!use.built_in || period.from_year_month < use.built_in->from) {
      use.built_in = MonthSpan{period.from_year_month, until};
      use.built_in_label = period.label;
    }
  }
  return use;
}

std::string TaxTableVersionNote(const VersionUse& use, TaxRulesSetting setting) {
  if (!use.decides) {
    return "後の版が同じ月かそれより前から有効なため、この版は計算に使われません。";
  }
  if (use.built_in) {
    std::string months = YearMonthText(use.built_in->from);
    months += use.built_in->until
                  ? "から" + YearMonthText(PreviousMonth(*use.built_in->until)) + "まで"
                  : "以降";
    std::string note = months + "は、この版ではなく組み込みの税額表（" + use.built_in_label +
                       "から）が適用されます。";
    if (use.built_in->from == use.decides->from) return note;
    return note + "\nこの版が適用されるのは" + YearMonthText(use.decides->from) + "から" +
           YearMonthText(PreviousMonth(use.built_in->from)) + "までです。";
  }
  if (setting == TaxRulesSetting::kGensen) {
    return "組み込みの税額表は使わず、この版が有効な月すべてに適用されます。";
  }
  return "この版が有効な月には、この版が適用されます。";
}

std::string TaxRulesSettingText(TaxRulesSetting setting) {
  const bool gensen = setting == TaxRulesSetting::kGensen;
  return std::string("税額表の選択: ") + kProgramSettingsFileName + " [Main] " + kTaxRulesKey +
         "=" + (gensen ? "gensen（源泉税額表だけを使う）" : "auto（組み込みの税額表を優先）");
}

std::string YearMonthText(std::int32_t year_month) {
  return std::to_string(year_month / 100) + "年" + std::to_string(year_month % 100) + "月";
}

}  // namespace rokuvane
