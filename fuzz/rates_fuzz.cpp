// libFuzzer target: the rate tables. An input is a Koyo.dat, a Koyo0104.dat, a gensen.dat and
// what the operator types into the rate periods dialog; the target reads the files as the
// computation, the company window and the dialog do, edits the periods as the dialog does and
// writes them back.
//
// Parts: 0 Koyo.dat, 1 Koyo0104.dat, 2 gensen.dat, 3 a typed start date, 4 a typed rate,
// 5 numbers (bytes): year-month of the tax table, pay, legacy insurance rate, today, a period.
//
// Besides the sanitizers (an exception other than FileError from a reader ends the run), it
// stops on a broken promise: periods read that cannot be written back or do not read back as
// written, a rate of a date that no period has, a typed date that does not read back from the
// text it is stored as, an edit that breaks the periods around it, a graded amount or tax table
// version other than the first that applies, or a reader that changed or created its file.

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/rate_period_form.h"
#include "fuzz_support.h"
#include "store/file_error.h"
#include "store/rate_files.h"
#include "store/tax_table_record.h"

namespace rokuvane::fuzz {
namespace {

struct Controls {
  std::int32_t year_month = 0;
  std::int64_t pay = 0;
  float legacy_rate = 0;
  CalendarDate today;
  std::size_t period = 0;
};

Controls ReadControls(const std::string& bytes) {
  Numbers numbers(bytes);
  Controls c;
  c.year_month = numbers.Take<std::int32_t>();
  c.pay = numbers.Take<std::int64_t>();
  c.legacy_rate = static_cast<float>(numbers.Take<std::uint8_t>() % 10);
  // A real day, as the clock gives it.
  c.today.year = 1996 + numbers.Take<std::uint16_t>() % 8004;
  c.today.month = 1 + numbers.Take<std::uint8_t>() % 12;
  c.today.day = 1 + numbers.Take<std::uint8_t>() % DaysInMonth(c.today.year, c.today.month);
  c.period = numbers.Take<std::uint8_t>() % 12;
  return c;
}

bool RateOfSomePeriod(RatePerMille rate, const std::vector<RatePeriod>& periods) {
  return rate == 0 || std::any_of(periods.begin(), periods.end(),
                                  [&](const RatePeriod& p) { return p.rate == rate; });
}

void WriteAndReadBack(const std::filesystem::path& path, const std::vector<RatePeriod>& periods) {
  const std::vector<RatePeriod> written = PeriodsToWrite(periods);
  WriteRatePeriods(path, written);
  Require(ReadRatePeriods(path) == written, "written periods do not read back");
}

void EditPeriods(std::vector<RatePeriod> periods, const std::vector<std::string>& parts,
                 const Controls& c, const std::filesystem::path& path) {
  for (std::size_t shown = 0; shown <= periods.size() + 1; ++shown) ViewRatePeriod(periods, shown);

  const std::vector<RatePeriod> before = periods;
  if (SetRatePeriodStart(periods, c.period, parts[3], c.today)) {
    const std::optional<CalendarDate> start = ParseDateText(parts[3], c.today);
    Require(start.has_value(), "a start was taken from a text that is no date");
    Require(periods[c.period].start == FormatRateDate(*start), "the start is not stored as typed");
    Require(ParseDateText(periods[c.period].start, c.today) == start,
            "a stored start does not read back");
    if (c.period > 0) {
      Require(periods[c.period - 1].end == FormatRateDate(AddDays(*start, -1)),
              "the period before does not end the day before");
    }
  } else {
    Require(periods == before, "a refused start changed the periods");
  }

  const std::vector<RatePeriod> before_rate = periods;
  if (SetRatePeriodRate(periods, c.period, parts[4])) {
    Require(periods[c.period].rate > 0, "a rate of 0 or below was taken");
  } else {
    Require(periods == before_rate, "a refused rate changed the periods");
  }
  WriteAndReadBack(path, periods);

  const std::size_t count = periods.size();
  const bool added = AddRatePeriod(periods);
  Require(added == (count < kMaxRatePeriods) && periods.size() == count + added,
          "a period added beyond ten, or none below");
  DeleteNewestRatePeriod(periods);
  DeleteNewestRatePeriod(periods);
  Require(periods.size() == count + added - std::min<std::size_t>(count + added, 2),
          "deleting did not take off the newest period");
  if (!periods.empty()) Require(periods.back().end.empty(), "the newest period kept its end");
  WriteAndReadBack(path, periods);
}

void RatePeriods(const std::vector<std::string>& parts, const Controls& c,
                 const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kRatePeriodsFileName;
  WriteFile(path, parts[0]);
  std::vector<RatePeriod> periods;
  try {
    periods = ReadRatePeriods(path);
  } catch (const FileError& error) {
    Require(!error.description().empty(), "a Koyo.dat error without a message");
    Require(ReadFile(path) == parts[0], "reading a damaged Koyo.dat changed it");
    return;
  }
  Require(periods.size() <= kMaxRatePeriods, "more than ten periods");
  Require(ReadFile(path) == parts[0], "reading Koyo.dat changed it");
  for (const CalendarDate& date : {c.today, CalendarDate{2001, 3, 31}, CalendarDate{2001, 4, 1}}) {
    const RatePerMille rate = RateForDate(periods, date);
    Require(RateOfSomePeriod(rate, periods), "a rate that no period has");
  }
  // What was read can always be written back, edited or not.
  const std::filesystem::path copy = folder / "Koyo-copy.dat";
  WriteAndReadBack(copy, periods);
  EditPeriods(periods, parts, c, copy);
}

void TypedDates(const std::string& text, const CalendarDate& today) {
  const std::optional<CalendarDate> date = ParseDateText(text, today);
  if (!date) return;
  Require(IsValidDate(*date), "a typed date that is no calendar day");
  Require(ParseDateText(FormatRateDate(*date), today) == date,
          "a typed date does not read back from its stored text");
}

void PrepareDefaults(const std::string& content, const Controls& c,
                     const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / "Koyo-prepare.dat";
  WriteFile(path, content);
  const RatePeriodsSetup setup = PrepareRatePeriodsFile(path, c.legacy_rate);
  if (!content.empty()) {
    Require(setup == RatePeriodsSetup::kKept && ReadFile(path) == content,
            "a Koyo.dat with periods was not kept as it was");
    return;
  }
  const bool usual = c.legacy_rate >= 4 && c.legacy_rate <= 7;
  Require(
      setup == (usual ? RatePeriodsSetup::kWroteDefaults : RatePeriodsSetup::kWroteDefaultsCheck),
      "an unusual legacy rate without the check, or a usual one with it");
  std::vector<RatePeriod> expected = DefaultRatePeriods();
  if (c.legacy_rate == 5 || c.legacy_rate == 7) {
    expected[0].rate = 5;
    expected[1].rate = 7;
  }
  Require(ReadRatePeriods(path) == expected, "the defaults are not the legacy rate's");
}

void GradedTable(const std::string& text, const Controls& c, const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kGradedInsuranceFileName;
  WriteFile(path, text);
  std::vector<GradedInsuranceLine> lines;
  try {
    lines = ReadGradedInsurance(path);
  } catch (const FileError& error) {
    Require(!error.description().empty(), "a Koyo0104.dat error without a message");
    return;
  }
  Require(lines == ParseGradedInsurance(text, "text"), "the file and its text differ");
  for (const GradedInsuranceLine& line : lines) {
    Require(line.bound >= 0 && line.amount6 >= 0 && line.amount7 >= 0, "a negative money value");
  }
  for (std::int64_t pay : {c.pay, std::int64_t{0}, std::int64_t{-1}, c.pay / 10000}) {
    for (int rate : {6, 7}) {
      std::optional<std::int32_t> expected;
      for (const GradedInsuranceLine& line : lines) {
        const std::int64_t bounded = std::clamp<std::int64_t>(pay, -10'000'000'000, 10'000'000'000);
        if (line.bound > bounded * kMoneyScale) {
          expected =
              static_cast<std::int32_t>((rate == 6 ? line.amount6 : line.amount7) / kMoneyScale);
          break;
        }
      }
      Require(GradedInsurance(lines, pay, rate) == expected, "not the first line's amount");
    }
    try {
      GradedInsurance(lines, pay, 5);
      Require(false, "a graded amount for the rate 5");
    } catch (const std::invalid_argument&) {
    }
  }
}

void TaxTable(const std::string& bytes, const Controls& c, const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kTaxTableFileName;
  WriteFile(path, bytes);
  const std::size_t count = bytes.size() / kTaxTableRecordSize;
  auto record = [&](std::size_t n) {  // from 1; bytes beyond the end are zero
    Bytes raw(kTaxTableRecordSize, 0);
    const std::size_t from = (n - 1) * kTaxTableRecordSize;
    for (std::size_t i = 0; i < kTaxTableRecordSize && from + i < bytes.size(); ++i) {
      raw[i] = static_cast<std::uint8_t>(bytes[from + i]);
    }
    return DecodeTaxTable(raw);
  };
  TaxTableRecord expected = record(1);
  for (std::size_t n = count; n >= 1; --n) {
    if (record(n).NenTuki <= c.year_month) {
      expected = record(n);
      break;
    }
  }
  Require(FindTaxTable(path, c.year_month) == expected, "not the version in force");
  Require(ReadFile(path) == bytes, "looking up the tax table changed it");

  const std::filesystem::path missing = folder / "missing-gensen.dat";
  Require(FindTaxTable(missing, c.year_month) == TaxTableRecord{},
          "a missing tax table is not empty");
  Require(!std::filesystem::exists(missing), "looking up a missing tax table created it");
}

void Run(const std::vector<std::string>& parts) {
  const std::filesystem::path folder = FreshScratchFolder();
  const Controls c = ReadControls(parts[5]);
  RatePeriods(parts, c, folder);
  TypedDates(parts[3], c.today);
  PrepareDefaults(parts[0], c, folder);
  GradedTable(parts[1], c, folder);
  TaxTable(parts[2], c, folder);
}

}  // namespace
}  // namespace rokuvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rokuvane::fuzz::Run(rokuvane::fuzz::SplitParts(data, size, 6));
  return 0;
}
