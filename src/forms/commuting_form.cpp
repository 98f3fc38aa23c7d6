#include "forms/commuting_form.h"

#include <cmath>
#include <limits>

#include "forms/amount_text.h"
#include "forms/number_text.h"
#include "payroll/amounts.h"

namespace rokuvane {
namespace {

float FloatOfBox(std::string_view text) {
  const std::optional<double> value = ParseAmountText(text);
  if (!value || !std::isfinite(*value)) return 0;
  // Held to the float range: a wider value would be undefined in the conversion.
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (*value > kLargest) return std::numeric_limits<float>::max();
  if (*value < -kLargest) return -std::numeric_limits<float>::max();
  return static_cast<float>(*value);
}

}  // namespace

CommutingFormValues CommutingFormOf(const CommutingSettings& settings) {
  CommutingFormValues values;
  values.KoutuDay = FormatAmount(settings.KoutuDay);
  values.koutuTei = FormatAmount(settings.koutuTei);
  values.KoutuNiti =
      std::to_string(settings.KoutuNiti == 0 ? kUnsetDaysShownAs : settings.KoutuNiti);
  values.koutuKei = settings.koutuKei >= 0 && settings.koutuKei < kCommutingModes
                        ? settings.koutuKei
                        : kCommutingNone;
  values.Op = settings.Op == kCommutingByGasoline ? kCommutingByGasoline : kCommutingByFare;
  values.TuKM = PlainNumberText(settings.TuKM);
  values.Gaso = PlainNumberText(settings.Gaso);
  return values;
}

std::int16_t BoundedDayCount(std::string_view text) {
  const double value = ParseAmountText(text).value_or(0);
  if (std::isnan(value) || value < kFewestDays) return kFewestDays;
  if (value > kMostDays) return kMostDays;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double days = floor;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0)) days += 1;
  return static_cast<std::int16_t>(days);
}

RangeCheckResult CheckCommutingBox(std::string_view text) {
  return CheckRange(text, kCommutingRange);
}

CommutingSettings ReadCommutingForm(const CommutingFormValues& values) {
  CommutingSettings settings;
  settings.KoutuDay = ReadAmountText(values.KoutuDay).value_or(0);
  settings.koutuTei = ReadAmountText(values.koutuTei).value_or(0);
  settings.KoutuNiti = BoundedDayCount(values.KoutuNiti);
  settings.koutuKei = static_cast<std::int16_t>(
      values.koutuKei >= 0 && values.koutuKei < kCommutingModes ? values.koutuKei : kCommutingNone);
  settings.Op = values.Op == kCommutingByFare ? kCommutingByFare : kCommutingByGasoline;
  settings.TuKM = FloatOfBox(values.TuKM);
  settings.Gaso = FloatOfBox(values.Gaso);
  return settings;
}

}  // namespace rokuvane
