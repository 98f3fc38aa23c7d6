#include "forms/holiday_form.h"

#include "forms/amount_text.h"
#include "forms/number_text.h"
#include "payroll/amounts.h"

namespace rokuvane {
namespace {

bool IsWeekdayItem(int index) {
  return index >= 0 && index < static_cast<int>(kHolidayWeekdayItems.size());
}

}  // namespace

HolidayFormValues HolidayFormOf(const HolidaySettings& settings) {
  HolidayFormValues values;
  for (int r = 0; r < kHolidayRules; ++r) {
    const int weekday = settings.Kyujitu[r][0];
    values.ComYou[r] = IsWeekdayItem(weekday) ? weekday : 0;
    for (int n = 1; n <= kHolidayWeeks; ++n) values.weeks[r][n - 1] = settings.Kyujitu[r][n] == 1;
  }
  values.CheckSyuku = settings.CheckSyuku != 0;
  values.TextKuWa = ReformatAmountText(PlainNumberText(settings.KyujituWari));
  values.TextKuTe = FormatAmount(settings.KyujituTea);
  return values;
}

RangeCheckResult CheckHolidayAmount(std::string_view text) {
  return CheckRange(text, kHolidayAmountRange);
}

HolidaySettings ReadHolidayForm(const HolidayFormValues& values) {
  HolidaySettings settings;
  for (int r = 0; r < kHolidayRules; ++r) {
    const int item = values.ComYou[r];
    settings.Kyujitu[r][0] = static_cast<std::int16_t>(IsWeekdayItem(item) ? item : 0);
    for (int n = 1; n <= kHolidayWeeks; ++n) settings.Kyujitu[r][n] = values.weeks[r][n - 1];
  }
  settings.CheckSyuku = values.CheckSyuku ? 1 : 0;
  settings.KyujituWari = static_cast<float>(ReadAmountText(values.TextKuWa).value_or(0));
  settings.KyujituTea = ReadAmountText(values.TextKuTe).value_or(0);
  return settings;
}

}  // namespace rokuvane
