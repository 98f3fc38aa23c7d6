#include "store/rate_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "store/file_error.h"
#include "store/japanese_era.h"
#include "store/text_file.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

// ---- Small text helpers ----

bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Fields and lines of the rate files are trimmed of spaces, tabs and NULs.
constexpr Blanks kFieldBlanks = Blanks::kSpacesTabsAndNuls;

// The digit of a full-width digit at the front of `s` (three bytes in UTF-8), or -1.
int FullWidthDigitAt(std::string_view s) {
  if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xEF &&
      static_cast<unsigned char>(s[1]) == 0xBC) {
    const int c = static_cast<unsigned char>(s[2]);
    if (c >= 0x90 && c <= 0x99) return c - 0x90;
  }
  return -1;
}

// Splits text into lines at LF, dropping a CR before it.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

// The fields of one line of quoted CSV, read leniently: a quoted field runs to
// the next quote (anything between it and the comma is ignored), an unquoted one to the comma,
// without its surrounding blanks.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  const std::size_t n = line.size();
  for (;;) {
    while (i < n && IsAsciiBlank(line[i])) ++i;
    if (i < n && line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        fields.emplace_back(line.substr(i + 1));
        i = n;
      } else {
        fields.emplace_back(line.substr(i + 1, close - i - 1));
        i = std::min(line.find(',', close + 1), n);
      }
    } else {
      const std::size_t comma = std::min(line.find(',', i), n);
      fields.emplace_back(TrimBlanks(line.substr(i, comma - i), kFieldBlanks));
      i = comma;
    }
    if (i >= n) break;
    ++i;  // past the comma
  }
  return fields;
}

// Rates in tenths of a per mille whose whole part lies within int16.
constexpr std::int64_t kLowestRateTenths =
    std::int64_t{std::numeric_limits<std::int16_t>::min()} * 10;
constexpr std::int64_t kHighestRateTenths =
    std::int64_t{std::numeric_limits<std::int16_t>::max()} * 10;

// The leading number of a field, read leniently: "6", " 6 ", "6.0" and "6abc" are 6, "5.5" and
// "5.55" are 5.5; a field without digits or whose whole part is outside int16 is 0.
RatePerMille ReadRate(std::string_view field) {
  field = TrimBlanks(field, kFieldBlanks);
  bool negative = false;
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  std::int64_t tenths = 0;
  std::size_t digits = 0;
  while (digits < field.size() && IsDigit(field[digits])) {
    tenths = tenths * 10 + (field[digits] - '0') * 10;
    if (tenths > -kLowestRateTenths) return RatePerMille{};
    ++digits;
  }
  if (digits > 0 && digits + 1 < field.size() && field[digits] == '.' &&
      IsDigit(field[digits + 1])) {
    tenths += field[digits + 1] - '0';
  }
  if (negative) tenths = -tenths;
  if (tenths < kLowestRateTenths || tenths > kHighestRateTenths) return RatePerMille{};
  return RatePerMille::FromTenths(static_cast<std::int32_t>(tenths));
}

// ---- Dates ----

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Takes an era name or letter off the front of `s`; the era's first year, or 0 for none.
int TakeEra(std::string_view& s) {
  for (const JapaneseEra& era : kJapaneseEras) {
    if (s.starts_with(era.name)) {
      s.remove_prefix(era.name.size());
      return era.first_day.year;
    }
    if (!s.empty() && ToUpperAscii(s.front()) == era.letter) {
      s.remove_prefix(1);
      return era.first_day.year;
    }
  }
  return 0;
}

constexpr char kFirstEraYear = 'G';  // "元" in the normalised text

// Rewrites a typed date into ASCII digits and "/" between the parts; nullopt for any other
// character. A trailing "日" is dropped.
std::optional<std::string> NormaliseDate(std::string_view s) {
  static constexpr std::pair<std::string_view, char> kWide[] = {
      {"／", '/'}, {"－", '/'}, {"．", '/'}, {"年", '/'}, {"月", '/'}, {"元", kFirstEraYear},
  };
  std::string out;
  while (!s.empty()) {
    const char c = s.front();
    if (IsDigit(c)) {
      out += c;
      s.remove_prefix(1);
      continue;
    }
    if (c == '/' || c == '-' || c == '.') {
      out += '/';
      s.remove_prefix(1);
      continue;
    }
    if (const int digit = FullWidthDigitAt(s); digit >= 0) {
      out += static_cast<char>('0' + digit);
      s.remove_prefix(3);
      continue;
    }
    if (s == "日") return out;
    bool matched = false;
    for (const auto& [wide, ascii] : kWide) {
      if (s.starts_with(wide)) {
        out += ascii;
        s.remove_prefix(wide.size());
        matched = true;
        break;
      }
    }
    if (!matched) return std::nullopt;
  }
  return out;
}

std::optional<int> PartValue(std::string_view part) {
  if (part.empty() || part.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : part) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Shared by typed dates and the dates of the file; a month/day without a year is only read
// when `current_year` is given.
std::optional<CalendarDate> ParseDate(std::string_view text, std::optional<int> current_year) {
  std::string_view s = TrimBlanks(text, Blanks::kTyped);
  const int era_first_year = TakeEra(s);
  s = TrimBlanks(s, Blanks::kTyped);
  const std::optional<std::string> normalised = NormaliseDate(s);
  if (!normalised) return std::nullopt;

  std::vector<std::string_view> parts;
  std::string_view rest = *normalised;
  for (;;) {
    const std::size_t slash = rest.find('/');
    parts.push_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }

  CalendarDate date;
  std::size_t first_day_part = 1;
  if (parts.size() == 3) {
    if (era_first_year != 0) {
      const std::optional<int> n = parts[0] == std::string_view(&kFirstEraYear, 1)
                                       ? std::optional<int>(1)
                                       : PartValue(parts[0]);
      if (!n || *n < 1) return std::nullopt;
      date.year = era_first_year + *n - 1;
    } else {
      const std::optional<int> year = PartValue(parts[0]);
      if (!year) return std::nullopt;
      // Two-digit years as the system's short dates read them.
      if (parts[0].size() <= 2) {
        date.year = *year < 30 ? 2000 + *year : 1900 + *year;
      } else {
        date.year = *year;
      }
    }
  } else if (parts.size() == 2 && era_first_year == 0 && current_year) {
    date.year = *current_year;
    first_day_part = 0;
  } else {
    return std::nullopt;
  }
  const std::optional<int> month = PartValue(parts[first_day_part]);
  const std::optional<int> day = PartValue(parts[first_day_part + 1]);
  if (!month || !day) return std::nullopt;
  date.month = *month;
  date.day = *day;
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

bool IsBlankDate(std::string_view text) { return TrimBlanks(text, kFieldBlanks).empty(); }

// A quote or a line break would end the quoted field or the line early.
bool IsWritable(std::string_view text) {
  return text.find_first_of("\"\r\n") == std::string_view::npos;
}

void CheckWritable(const std::string& text) {
  if (!IsWritable(text)) {
    throw std::invalid_argument("rate period date holds a quote or a line break: " + text);
  }
}

// ---- Money values of the graded table ----

// "123", "123.4567": at most nine whole digits and four decimals, in ten-thousandths.
std::optional<std::int64_t> ParseMoney(std::string_view field) {
  field = TrimBlanks(field, kFieldBlanks);
  const std::size_t point = field.find('.');
  const std::string_view whole = field.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : field.substr(point + 1);
  if (whole.empty() || whole.size() > 9) return std::nullopt;
  if (point != std::string_view::npos && (fraction.empty() || fraction.size() > 4)) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  std::int64_t decimals = 0;
  std::int64_t scale = kMoneyScale;
  for (char c : fraction) {
    if (!IsDigit(c)) return std::nullopt;
    scale /= 10;
    decimals += (c - '0') * scale;
  }
  return value * kMoneyScale + decimals;
}

}  // namespace

// ---- Withholding-tax table ----

RecordFile OpenTaxTableFile(const std::filesystem::path& path) {
  return RecordFile(path, kTaxTableRecordSize);
}

std::int64_t TaxTableCount(const RecordFile& file) { return file.Count(); }

TaxTableRecord ReadTaxTable(const RecordFile& file, std::int64_t n) {
  return DecodeTaxTable(file.Read(n));
}

std::vector<TaxTableRecord> ReadTaxTables(const std::filesystem::path& path) {
  std::vector<TaxTableRecord> tables;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return tables;
  // Only looked up: a protected table stays usable.
  const RecordFile file(path, kTaxTableRecordSize, FileAccess::kReadOnly);
  for (std::int64_t n = 1; n <= file.Count(); ++n) tables.push_back(ReadTaxTable(file, n));
  return tables;
}

void WriteTaxTable(RecordFile& file, std::int64_t n, const TaxTableRecord& record) {
  file.Write(n, EncodeTaxTable(record));
}

TaxTableRecord FindTaxTable(const std::filesystem::path& path, std::int32_t year_month) {
  // Only looked up: a protected table stays usable, and a missing one reads as empty.
  const RecordFile file(path, kTaxTableRecordSize, FileAccess::kReadOnly);
  for (std::int64_t n = file.Count(); n >= 1; --n) {
    TaxTableRecord record = ReadTaxTable(file, n);
    if (record.NenTuki <= year_month) return record;
  }
  return ReadTaxTable(file, 1);
}

TaxTableRecord NewTaxTableVersion(const TaxTableRecord& shown, const CalendarDate& today) {
  TaxTableRecord record = shown;
  record.NenTuki = YearMonthOf(today);
  return record;
}

std::int32_t YearMonthOf(const CalendarDate& date) { return date.year * 100 + date.month; }

// ---- Employment-insurance rate periods ----

std::string RateText(RatePerMille rate) {
  const std::int32_t tenths = rate.Tenths();
  if (rate.IsWhole()) return std::to_string(tenths / 10);
  const std::int32_t whole = tenths / 10;
  const int decimal = static_cast<int>(tenths < 0 ? -(tenths % 10) : tenths % 10);
  // -0.5 has a whole part of 0, which carries no sign of its own.
  const std::string sign = tenths < 0 && whole == 0 ? "-" : "";
  return sign + std::to_string(whole) + '.' + std::to_string(decimal);
}

std::ostream& operator<<(std::ostream& out, RatePerMille rate) { return out << RateText(rate); }

std::vector<RatePeriod> ReadRatePeriods(const std::filesystem::path& path) {
  const std::string content = ReadTextFile(path);
  std::vector<RatePeriod> periods;
  int line_number = 0;
  for (std::string_view line : SplitLines(content)) {
    ++line_number;
    if (periods.size() == kMaxRatePeriods) break;
    if (TrimBlanks(line, kFieldBlanks).empty()) continue;
    std::vector<std::string> fields = SplitFields(line);
    fields.resize(3);
    // A date the file could not carry back is damage, reported now: otherwise the periods would
    // be shown and used, and only the rate dialog's OK would fail on them.
    if (!IsWritable(fields[0]) || !IsWritable(fields[1])) {
      throw FileError(kErrPathFileAccess, path.string(),
                      std::to_string(line_number) + "行目の形式が正しくありません。");
    }
    periods.push_back(RatePeriod{std::move(fields[0]), std::move(fields[1]), ReadRate(fields[2])});
  }
  return periods;
}

void WriteRatePeriods(const std::filesystem::path& path, const std::vector<RatePeriod>& periods) {
  std::string content;
  int written = 0;
  for (const RatePeriod& period : periods) {
    if (period.rate == 0 || written == kMaxRatePeriods) break;
    CheckWritable(period.start);
    CheckWritable(period.end);
    content += '"' + period.start + "\",\"" + period.end + "\"," + RateText(period.rate) + "\r\n";
    ++written;
  }
  ReplaceFileContent(path, content);
}

std::optional<RatePerMille> FindRateForDate(const std::vector<RatePeriod>& periods,
                                            const CalendarDate& date) {
  const std::size_t counted = std::min(periods.size(), static_cast<std::size_t>(kMaxRatePeriods));
  for (std::size_t i = 0; i < counted; ++i) {
    const RatePeriod& period = periods[i];
    if (IsBlankDate(period.end)) return period.rate;
    const std::optional<CalendarDate> end = StoredRateDate(period.end);
    if (end && !(*end < date)) return period.rate;
  }
  return std::nullopt;
}

RatePerMille RateForDate(const std::vector<RatePeriod>& periods, const CalendarDate& date) {
  return FindRateForDate(periods, date).value_or(0);
}

std::vector<RatePeriod> DefaultRatePeriods() {
  return {RatePeriod{"", "2001/03/31", 4}, RatePeriod{"2001/04/01", "", 6}};
}

RatePeriodsSetup PrepareRatePeriodsFile(const std::filesystem::path& path, float legacy_rate) {
  // A file with periods is left as it is, and only looked at: the user may have protected it.
  // A missing or empty one gets the defaults.
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      throw FileError(kErrPathFileAccess, path.string(),
                      "the file is a symbolic link; the folder looks damaged");
    }
    if (!S_ISREG(info.st_mode)) throw FileError(kErrPathFileAccess, path.string(), "not a file");
    if (info.st_size != 0) return RatePeriodsSetup::kKept;
  } else if (errno != ENOENT) {
    throw FileErrorFromErrno(errno, path.string());
  }

  std::vector<RatePeriod> periods = DefaultRatePeriods();
  if (legacy_rate == 5.0f || legacy_rate == 7.0f) {
    periods[0].rate = 5;
    periods[1].rate = 7;
  }
  WriteRatePeriods(path, periods);
  const bool usual =
      legacy_rate == 4.0f || legacy_rate == 5.0f || legacy_rate == 6.0f || legacy_rate == 7.0f;
  return usual ? RatePeriodsSetup::kWroteDefaults : RatePeriodsSetup::kWroteDefaultsCheck;
}

// ---- Editing the rate periods ----

std::optional<CalendarDate> ParseDateText(std::string_view text, const CalendarDate& today) {
  return ParseDate(text, today.year);
}

std::optional<CalendarDate> StoredRateDate(std::string_view text) {
  // The form FormatRateDate writes, "YYYY/MM/DD", is read as the typed forms would read it but
  // without normalising them: every card of a year's recompute looks its rate up by these.
  const auto digits = [text](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (!IsDigit(text[i])) return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  if (text.size() == 10 && text[4] == '/' && text[7] == '/') {
    const CalendarDate date{digits(0, 4), digits(5, 2), digits(8, 2)};
    if (date.year >= 0 && date.month >= 0 && date.day >= 0) {
      if (!IsValidDate(date)) return std::nullopt;
      return date;
    }
  }
  if (IsBlankDate(text)) return std::nullopt;
  return ParseDate(text, std::nullopt);
}

std::string FormatRateDate(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
  return text;
}

bool SetRatePeriodStart(std::vector<RatePeriod>& periods, std::size_t index, std::string_view text,
                        const CalendarDate& today) {
  if (index >= periods.size()) return false;
  const std::optional<CalendarDate> start = ParseDateText(text, today);
  if (!start) return false;
  const CalendarDate day_before = AddDays(*start, -1);
  // The previous period's end must be a date the file can hold too.
  if (!IsValidDate(day_before)) return false;
  periods[index].start = FormatRateDate(*start);
  if (index > 0) periods[index - 1].end = FormatRateDate(day_before);
  return true;
}

bool SetRatePeriodRate(std::vector<RatePeriod>& periods, std::size_t index, std::string_view text) {
  if (index >= periods.size()) return false;
  std::string_view s = TrimBlanks(text, Blanks::kTyped);
  if (s.empty()) return false;
  // The digit at the front of `s`, taken off it; -1 (nothing taken) for anything else.
  const auto take_digit = [&s] {
    int digit = -1;
    if (!s.empty() && IsDigit(s.front())) {
      digit = s.front() - '0';
      s.remove_prefix(1);
    } else if (digit = FullWidthDigitAt(s); digit >= 0) {
      s.remove_prefix(3);
    }
    return digit;
  };
  std::int64_t tenths = 0;
  int digits = 0;
  for (int digit = take_digit(); digit >= 0; digit = take_digit()) {
    tenths = tenths * 10 + digit * 10;
    if (tenths > kHighestRateTenths) return false;
    ++digits;
  }
  if (digits == 0) return false;
  if (!s.empty()) {
    constexpr std::string_view kFullWidthPoint = "\xEF\xBC\x8E";  // ．
    if (s.starts_with('.')) {
      s.remove_prefix(1);
    } else if (s.starts_with(kFullWidthPoint)) {
      s.remove_prefix(kFullWidthPoint.size());
    } else {
      return false;
    }
    // Exactly one decimal: the computation and the file know no finer rate.
    const int decimal = take_digit();
    if (decimal < 0 || !s.empty()) return false;
    tenths += decimal;
    if (tenths > kHighestRateTenths) return false;
  }
  if (tenths == 0) return false;
  periods[index].rate = RatePerMille::FromTenths(static_cast<std::int32_t>(tenths));
  return true;
}

bool AddRatePeriod(std::vector<RatePeriod>& periods) {
  if (periods.size() >= kMaxRatePeriods) return false;
  periods.push_back(RatePeriod{});
  return true;
}

void DeleteNewestRatePeriod(std::vector<RatePeriod>& periods) {
  if (periods.empty()) return;
  periods.pop_back();
  if (!periods.empty()) periods.back().end.clear();
}

// ---- Graded employment-insurance amounts ----

std::vector<GradedInsuranceLine> ParseGradedInsurance(std::string_view text,
                                                      const std::string& source) {
  std::vector<GradedInsuranceLine> lines;
  int line_number = 0;
  for (std::string_view line : SplitLines(text)) {
    ++line_number;
    if (TrimBlanks(line, kFieldBlanks).empty()) continue;
    const std::vector<std::string> fields = SplitFields(line);
    std::optional<std::int64_t> values[3];
    if (fields.size() == 3) {
      for (int i = 0; i < 3; ++i) values[i] = ParseMoney(fields[i]);
    }
    if (!values[0] || !values[1] || !values[2]) {
      throw FileError(kErrPathFileAccess, source,
                      std::to_string(line_number) + "行目の形式が正しくありません。");
    }
    lines.push_back(GradedInsuranceLine{*values[0], *values[1], *values[2]});
  }
  return lines;
}

std::vector<GradedInsuranceLine> ReadGradedInsurance(const std::filesystem::path& path) {
  return ParseGradedInsurance(ReadTextFile(path), path.string());
}

std::optional<std::int32_t> GradedInsurance(const std::vector<GradedInsuranceLine>& lines,
                                            std::int64_t pay, int rate) {
  if (rate != 6 && rate != 7) {
    throw std::invalid_argument("graded insurance exists for the rates 6 and 7 only");
  }
  // Bounds hold at most nine whole digits, so a larger pay is beyond every line.
  constexpr std::int64_t kPayLimit = 10'000'000'000;
  const std::int64_t scaled = std::clamp(pay, -kPayLimit, kPayLimit) * kMoneyScale;
  for (const GradedInsuranceLine& line : lines) {
    if (line.bound > scaled) {
      const std::int64_t amount = rate == 6 ? line.amount6 : line.amount7;
      return static_cast<std::int32_t>(amount / kMoneyScale);
    }
  }
  return std::nullopt;
}

std::optional<std::int32_t> GradedInsurance(const std::filesystem::path& path, std::int64_t pay,
                                            int rate) {
  return GradedInsurance(ReadGradedInsurance(path), pay, rate);
}

}  // namespace rokuvane
