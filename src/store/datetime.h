#pragma once
// Calendar helpers and the date-time value of the record files: a float64 count of days since
// 1899-12-30, whose fraction is the time of day.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rokuvane {

struct CalendarDate {
  int year = 1899;
  int month = 12;
  int day = 30;
  auto operator<=>(const CalendarDate&) const = default;
};

struct DateTime {
  CalendarDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  auto operator<=>(const DateTime&) const = default;
};

bool IsLeapYear(int year);
// Days of the month; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// 1 = Sunday ... 7 = Saturday, as the classic Weekday function counts.
int Weekday(const CalendarDate& date);
// Whether the date names a real calendar day (years 100..9999).
bool IsValidDate(const CalendarDate& date);
// The date `days` days later (or earlier when negative).
CalendarDate AddDays(const CalendarDate& date, int days);

// "yyyy-mm-dd", the date as the data files and the tool write it.
std::string IsoDateText(const CalendarDate& date);
// Reads exactly "yyyy-mm-dd" of a real calendar day; none for anything else.
std::optional<CalendarDate> ParseIsoDateText(std::string_view text);
// The one form a date is shown in, on every report and window whatever the system's locale:
// "2027/01/25" (four-digit year, two-digit month and day).
std::string FormatDate(const CalendarDate& date);
// A date typed in that form: "2027/01/25", or with a one-digit month or day ("2027/1/5"); none
// for anything else or a day the calendar does not have.
std::optional<CalendarDate> ParseDateText(std::string_view text);

// Whole days since 1899-12-30 (negative before it). As with the classic DateSerial, a month
// outside 1..12 carries into the year and a day outside the month into the next or previous one.
std::int32_t DateToSerial(const CalendarDate& date);
// Before 1899-12-30 the time of day is kept as a positive fraction below the whole day, as the
// classic date value does: -1.25 is 1899-12-29 06:00.
double DateTimeToSerial(const DateTime& value);
// Converts a stored value back; nullopt for a value that is not finite or lies outside the
// years 100..9999 (a damaged record). The time is rounded to the nearest second.
std::optional<DateTime> SerialToDateTime(double serial);

}  // namespace rokuvane
