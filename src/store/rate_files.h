#pragma once
// The public rates the computation needs: the versions of the withholding-tax formula
// (gensen.dat), the company's employment-insurance rate periods (Koyo.dat) and the graded
// employment-insurance amounts of the rates 6 and 7 per 1000 (Koyo0104.dat).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datetime.h"
#include "store/record_file.h"
#include "store/tax_table_record.h"

namespace rokuvane {

inline constexpr char kTaxTableFileName[] = "gensen.dat";
inline constexpr char kRatePeriodsFileName[] = "Koyo.dat";
inline constexpr char kGradedInsuranceFileName[] = "Koyo0104.dat";

// ---- Withholding-tax table (gensen.dat) ----

// Opens (creating when missing) the tax table file with its record size.
RecordFile OpenTaxTableFile(const std::filesystem::path& path);
// Whole records in the file (a partial tail does not count).
std::int64_t TaxTableCount(const RecordFile& file);
// Record n (from 1); a record past the end reads as all zeros.
TaxTableRecord ReadTaxTable(const RecordFile& file, std::int64_t n);
// Every version of the file, in file order; none when the file is missing, which is not created
// (the table is only looked up, read-only).
std::vector<TaxTableRecord> ReadTaxTables(const std::filesystem::path& path);
void WriteTaxTable(RecordFile& file, std::int64_t n, const TaxTableRecord& record);
// The version valid in `year_month` (year * 100 + month): the newest record whose NenTuki is
// not after it, else the first record. An empty file gives an all-zero record, with which the
// formula finds no brackets and a tax of 0; a missing file reads the same and is not created
// (the table is only looked up, read-only).
TaxTableRecord FindTaxTable(const std::filesystem::path& path, std::int32_t year_month);
// A new version starts as a copy of the version shown, valid from the current month.
TaxTableRecord NewTaxTableVersion(const TaxTableRecord& shown, const CalendarDate& today);
// year * 100 + month.
std::int32_t YearMonthOf(const CalendarDate& date);

// ---- Employment-insurance rate periods (Koyo.dat) ----

inline constexpr int kMaxRatePeriods = 10;

// A rate per 1000 of pay with at most one decimal, held exactly in tenths of a per mille: 5.5 per
// 1000 is 55 tenths. A whole number converts to it as that many per 1000, so that 6 is 6 per
// 1000 wherever a rate is expected; whole numbers beyond what the tenths can hold are held at
// their end.
class RatePerMille {
 public:
  constexpr RatePerMille() = default;
  constexpr RatePerMille(int whole)  // NOLINT(google-explicit-constructor): whole per mille
      : tenths_(static_cast<std::int32_t>(std::clamp(whole, -kWholeLimit, kWholeLimit) * 10)) {}
  static constexpr RatePerMille FromTenths(std::int32_t tenths) {
    RatePerMille rate;
    rate.tenths_ = tenths;
    return rate;
  }

  constexpr std::int32_t Tenths() const { return tenths_; }
  constexpr bool IsWhole() const { return tenths_ % 10 == 0; }

  bool operator==(const RatePerMille&) const = default;
  auto operator<=>(const RatePerMille&) const = default;

 private:
  static constexpr int kWholeLimit = 214748364;  // INT32_MAX / 10
  std::int32_t tenths_ = 0;
};

// The rate as the file and the windows show it: a whole rate without a decimal ("6"), any other
// with its one decimal ("5.5", "-0.5").
std::string RateText(RatePerMille rate);
std::ostream& operator<<(std::ostream& out, RatePerMille rate);

// One line of Koyo.dat. The dates are kept as the file holds them: "yyyy/mm/dd", or blank
// (empty or spaces) for a first period without a beginning and for the current period.
struct RatePeriod {
  std::string start;
  std::string end;
  RatePerMille rate;  // employee's share per 1000 of pay; 0 marks an empty slot

  bool operator==(const RatePeriod&) const = default;
};

// The first ten non-empty lines of the file, in file order. A rate is read as its leading number
// with at most one decimal (further decimals are dropped); one without digits, or whose whole
// part lies outside int16, reads as 0. Throws FileError when the file is missing or cannot be read,
// and when a date among those lines holds a quote or a carriage return, which WriteRatePeriods
// could not write back (the message names the line). What it returns can always be written back.
std::vector<RatePeriod> ReadRatePeriods(const std::filesystem::path& path);
// Rewrites the file whole, one line per period ("start","end",rate CR LF, the rate as RateText
// gives it, so that a file of whole rates is written as it always was), stopping at the first
// period whose rate is 0 and after ten periods. An empty list gives an empty file. Throws
// std::invalid_argument for a date text holding a quote or a line break, which the file could
// not carry.
void WriteRatePeriods(const std::filesystem::path& path, const std::vector<RatePeriod>& periods);

// The one look-up of the rate on a date: the rate of the first period, in file order and among
// the first ten (kMaxRatePeriods, as many as the file holds), whose end is blank or not before
// `date`; none when no period covers the date. An end that is not a date is neither, so its
// period never applies.
std::optional<RatePerMille> FindRateForDate(const std::vector<RatePeriod>& periods,
                                            const CalendarDate& date);
// The same rate, 0 when no period covers the date.
RatePerMille RateForDate(const std::vector<RatePeriod>& periods, const CalendarDate& date);

// The two periods of a new company: rate 4 until 2001/03/31, rate 6 from 2001/04/01 on.
std::vector<RatePeriod> DefaultRatePeriods();

enum class RatePeriodsSetup {
  kKept,                // the file already held periods
  kWroteDefaults,       // it was empty: defaults chosen by the company's legacy rate
  kWroteDefaultsCheck,  // it was empty and the legacy rate was unusual: 4 then 6 were written
                        // and the operator should check them in the rate periods dialog
};
// Makes sure the company's Koyo.dat exists; when it is empty, writes two default periods chosen
// by the company record's legacy rate: 4 or 6 gives 4 then 6, 5 or 7 gives 5 then 7, any other
// rate 4 then 6 with a check.
RatePeriodsSetup PrepareRatePeriodsFile(const std::filesystem::path& path, float legacy_rate);

// ---- Editing the rate periods ----

inline constexpr char kRateStartNotDateMessage[] = "日付の入力形式で入力してください。";
inline constexpr char kRateMissingMessage[] = "負担率を入力してください。";

// Reads a date typed by the operator. Accepted forms, in half-width or full-width characters:
// year/month/day with "/", "-" or "." between the parts, or "年", "月" and an optional "日";
// a one- or two-digit year means 1930-2029; the era names 明治, 大正, 昭和, 平成, 令和 (or
// M, T, S, H, R) before the year, with "元" for the first year; and month/day alone, which is
// in `today`'s year. Returns nullopt for anything else and for a day the calendar does not have.
std::optional<CalendarDate> ParseDateText(std::string_view text, const CalendarDate& today);
// "yyyy/mm/dd".
std::string FormatRateDate(const CalendarDate& date);
// A start or end date as the file holds it, read as the rate look-up reads an end: none when
// blank or not a date with its year.
std::optional<CalendarDate> StoredRateDate(std::string_view text);

// Sets the start of period `index` (from 0) to the typed date, stored as "yyyy/mm/dd", and the
// end of the period before it to the day before. Returns false and changes nothing when the text
// is not a date (kRateStartNotDateMessage) or `index` names no period.
bool SetRatePeriodStart(std::vector<RatePeriod>& periods, std::size_t index, std::string_view text,
                        const CalendarDate& today);
// Sets the rate of period `index` from the typed text: digits (half- or full-width) with at most
// one decimal after a "." or "．". Returns false and changes nothing when the text is no such
// number, is 0 or has a whole part above 32767 (kRateMissingMessage), or `index` names no period.
bool SetRatePeriodRate(std::vector<RatePeriod>& periods, std::size_t index, std::string_view text);
// Adds an empty period after the newest while there are fewer than ten; false when full.
bool AddRatePeriod(std::vector<RatePeriod>& periods);
// Removes the newest period and clears the end of the one before, which becomes current again.
// Deleting the only period leaves an empty list; an empty list stays empty.
void DeleteNewestRatePeriod(std::vector<RatePeriod>& periods);

// ---- Graded employment-insurance amounts (Koyo0104.dat) ----

// Money values are kept in ten-thousandths of a yen, the precision of the file's amounts.
inline constexpr std::int64_t kMoneyScale = 10000;

struct GradedInsuranceLine {
  std::int64_t bound = 0;    // pay amounts below this belong to the line
  std::int64_t amount6 = 0;  // insurance amount at 6 per 1000
  std::int64_t amount7 = 0;  // insurance amount at 7 per 1000

  bool operator==(const GradedInsuranceLine&) const = default;
};

// Parses the lines "bound,amount at 6,amount at 7" (CR LF or LF; empty lines are skipped).
// Throws FileError naming the line when a line does not hold three numbers of at most four
// decimals.
std::vector<GradedInsuranceLine> ParseGradedInsurance(std::string_view text,
                                                      const std::string& source);
// Reads and parses the file; throws FileError when it is missing or damaged.
std::vector<GradedInsuranceLine> ReadGradedInsurance(const std::filesystem::path& path);

// The amount of the first line whose bound is above `pay`, in whole yen (a fraction is dropped),
// from its rate-6 or rate-7 column; nullopt when no line's bound is above the pay. Throws
// std::invalid_argument for a rate other than 6 or 7.
std::optional<std::int32_t> GradedInsurance(const std::vector<GradedInsuranceLine>& lines,
                                            std::int64_t pay, int rate);
std::optional<std::int32_t> GradedInsurance(const std::filesystem::path& path, std::int64_t pay,
                                            int rate);

}  // namespace rokuvane
