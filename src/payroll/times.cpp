#include "payroll/times.h"

#include <cstdlib>

namespace rokuvane {
namespace {

using times_detail::kHourPos;
constexpr std::size_t kPieceWidth = 2;  // the hours
using times_detail::PieceValue;

std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string TwoDigits(std::int64_t value) {
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::string MinutesToClock(std::int32_t minutes) {
  std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(minutes));
  std::string hours = (minutes < 0 ? "-" : "") + std::to_string(magnitude / 60);
  return PadLeft(hours, 2) + ":" + TwoDigits(magnitude % 60);
}

std::string FormatDuration(std::int32_t minutes) {
  std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(minutes));
  std::string hours = (minutes < 0 ? "-" : "") + std::to_string(magnitude / 60);
  return PadLeft(hours, 3) + "時間" + PadLeft(std::to_string(magnitude % 60), 2) + "分";
}

std::string TimeTextToCheck(std::string_view text, TimeBoxKind kind, bool midnight_allowed) {
  int hours = PieceValue(text, kHourPos);
  bool past_midnight = hours >= 24 && hours <= 48;
  // The hours are the first two characters; everything after them (":MM") is kept as typed.
  std::string_view rest = text.size() > kPieceWidth ? text.substr(kPieceWidth) : std::string_view();
  switch (kind) {
    case TimeBoxKind::kBandEnd:
      if (past_midnight) return "23" + std::string(rest);
      break;
    case TimeBoxKind::kStandardEnd:
    case TimeBoxKind::kBreak:
      if (past_midnight && midnight_allowed) return std::to_string(hours - 24) + std::string(rest);
      break;
    case TimeBoxKind::kStandardStart:
      break;
  }
  return std::string(text);
}

}  // namespace rokuvane
