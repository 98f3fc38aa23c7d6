#include "forms/master_times.h"

#include "payroll/times.h"

namespace rokuvane {
namespace {

// Long runs of digits in a damaged field stop adding before they could overflow.
constexpr int kDigitLimit = 6;

int LeadingDigits(std::string_view text, std::size_t& pos) {
  int value = 0;
  int digits = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (digits++ < kDigitLimit) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return value;
}

bool IsEmpty(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

CheckResult Refused(const char* message) {
  CheckResult result;
  result.passed = false;
  result.message = message;
  return result;
}

// The time check of a 48-hour box; a refusal names the text as typed, not as it was checked.
CheckResult CheckBoxTime(std::string_view text, TimeBoxKind kind, bool midnight_allowed) {
  if (CheckTime(TimeTextToCheck(text, kind, midnight_allowed)).passed) return {};
  CheckResult refused = CheckTime(text);
  refused.passed = false;
  return refused;
}

CheckResult CheckBreakTime(std::string_view text, bool midnight_allowed) {
  return CheckBoxTime(text, TimeBoxKind::kBreak, midnight_allowed);
}

bool TakesRoom(const BreakTexts& breaks, std::size_t j) {
  return !IsEmpty(breaks.starts[j]) && !IsEmpty(breaks.ends[j]);
}

}  // namespace

int HhmmValue(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  const int hours = LeadingDigits(text, pos);
  if (pos >= text.size() || text[pos] != ':') return hours * 100;
  ++pos;
  return hours * 100 + LeadingDigits(text, pos);
}

CheckResult CheckStandardStart(std::string_view start) {
  if (start.empty()) return {};
  return CheckBoxTime(start, TimeBoxKind::kStandardStart, false);
}

CheckResult CheckStandardEnd(std::string_view start, std::string_view end, bool midnight_allowed) {
  if (end.empty()) return {};
  CheckResult time = CheckBoxTime(end, TimeBoxKind::kStandardEnd, midnight_allowed);
  if (!time.passed) return time;
  if (HhmmValue(end) < HhmmValue(start)) return Refused(kEndBeforeStartMessage);
  return {};
}

CheckResult CheckBreakStart(const BreakTexts& breaks, std::size_t i, bool midnight_allowed) {
  if (i >= kBreakCount) return {};
  const std::string& start_text = breaks.starts[i];
  if (start_text.empty()) return {};
  CheckResult time = CheckBreakTime(start_text, midnight_allowed);
  if (!time.passed) return time;
  const int start = HhmmValue(start_text);
  for (std::size_t j = 0; j < kBreakCount; ++j) {
    if (j == i || !TakesRoom(breaks, j)) continue;
    if (HhmmValue(breaks.starts[j]) <= start && start < HhmmValue(breaks.ends[j])) {
      return Refused(kOverlappingBreakMessage);
    }
  }
  return {};
}

CheckResult CheckBreakEnd(const BreakTexts& breaks, std::size_t i, bool midnight_allowed) {
  if (i >= kBreakCount) return {};
  const std::string& end_text = breaks.ends[i];
  if (end_text.empty()) return {};
  CheckResult start_time = CheckBreakTime(breaks.starts[i], midnight_allowed);
  if (!start_time.passed) return start_time;
  CheckResult end_time = CheckBreakTime(end_text, midnight_allowed);
  if (!end_time.passed) return end_time;
  const int end = HhmmValue(end_text);
  if (end < HhmmValue(breaks.starts[i])) return Refused(kEndBeforeStartMessage);
  for (std::size_t j = 0; j < kBreakCount; ++j) {
    if (j == i || !TakesRoom(breaks, j)) continue;
    if (HhmmValue(breaks.starts[j]) < end && end <= HhmmValue(breaks.ends[j])) {
      return Refused(kOverlappingBreakMessage);
    }
  }
  return {};
}

}  // namespace rokuvane
