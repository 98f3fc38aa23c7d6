#include "store/datetime.h"

#include <cmath>
#include <cstdio>

namespace rokuvane {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Serial value of 1970-01-01, the epoch of the civil-day arithmetic below.
constexpr std::int64_t kSerialOfUnixEpoch = 25569;
// Serials of 0100-01-01 and 10000-01-01: the stored range is the days between them.
constexpr std::int64_t kFirstSerial = -657434;
constexpr std::int64_t kEndSerial = 2958466;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12), in 400-year eras.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

Civil CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t day_of_era = days - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;  // March = 0
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Like the classic DateSerial: a month outside 1..12 carries into the year and the day is
// counted from the first of the month, so out-of-range parts still give a definite day.
std::int64_t SerialOf(const CalendarDate& date) {
  const std::int64_t months = static_cast<std::int64_t>(date.month) - 1;
  const std::int64_t year = date.year + FloorDiv(months, 12);
  const int month = static_cast<int>(FloorMod(months, 12)) + 1;
  return DaysFromCivil(year, month, 1) + (static_cast<std::int64_t>(date.day) - 1) +
         kSerialOfUnixEpoch;
}

CalendarDate DateOfSerial(std::int64_t serial) {
  const Civil civil = CivilFromDays(serial - kSerialOfUnixEpoch);
  return {static_cast<int>(civil.year), civil.month, civil.day};
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

int Weekday(const CalendarDate& date) {
  // Serial 0 (1899-12-30) was a Saturday.
  return static_cast<int>(FloorMod(SerialOf(date) + 6, 7)) + 1;
}

bool IsValidDate(const CalendarDate& date) {
  return date.year >= 100 && date.year <= 9999 && date.day >= 1 &&
         date.day <= DaysInMonth(date.year, date.month);
}

CalendarDate AddDays(const CalendarDate& date, int days) {
  return DateOfSerial(SerialOf(date) + days);
}

std::string IsoDateText(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::optional<CalendarDate> ParseIsoDateText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < lengths[i]; ++k) {
      const char c = text[starts[i] + k];
      if (c < '0' || c > '9') return std::nullopt;
      parts[i] = parts[i] * 10 + (c - '0');
    }
  }
  const CalendarDate date{parts[0], parts[1], parts[2]};
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

std::string FormatDate(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
  return text;
}

std::optional<CalendarDate> ParseDateText(std::string_view text) {
  int parts[3] = {0, 0, 0};
  const std::size_t most_digits[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at >= text.size() || text[at] != '/') return std::nullopt;
      ++at;
    }
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      parts[i] = parts[i] * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    const bool year = i == 0;
    if (digits == 0 || digits > most_digits[i] || (year && digits != 4)) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  const CalendarDate date{parts[0], parts[1], parts[2]};
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

std::int32_t DateToSerial(const CalendarDate& date) {
  return static_cast<std::int32_t>(SerialOf(date));
}

double DateTimeToSerial(const DateTime& value) {
  const std::int64_t total = SerialOf(value.date) * kSecondsPerDay +
                             static_cast<std::int64_t>(value.hour) * 3600 +
                             static_cast<std::int64_t>(value.minute) * 60 + value.second;
  const std::int64_t day = FloorDiv(total, kSecondsPerDay);
  const double fraction =
      static_cast<double>(FloorMod(total, kSecondsPerDay)) / static_cast<double>(kSecondsPerDay);
  // Before 1899-12-30 the time is stored as a positive fraction below the day: -1.25 is
  // 1899-12-29 06:00, not 1899-12-28 18:00.
  return day < 0 ? static_cast<double>(day) - fraction : static_cast<double>(day) + fraction;
}

std::optional<DateTime> SerialToDateTime(double serial) {
  if (!std::isfinite(serial) || serial <= static_cast<double>(kFirstSerial - 1) ||
      serial >= static_cast<double>(kEndSerial)) {
    return std::nullopt;
  }
  const double whole = std::trunc(serial);
  std::int64_t day = static_cast<std::int64_t>(whole);
  std::int64_t seconds = std::llround(std::fabs(serial - whole) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {  // rounded up to the next midnight
    seconds -= kSecondsPerDay;
    ++day;
  }
  if (day < kFirstSerial || day >= kEndSerial) return std::nullopt;
  DateTime value;
  value.date = DateOfSerial(day);
  value.hour = static_cast<int>(seconds / 3600);
  value.minute = static_cast<int>(seconds / 60 % 60);
  value.second = static_cast<int>(seconds % 60);
  return value;
}

}  // namespace rokuvane
