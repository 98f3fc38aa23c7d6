/*
 * Turns the shipped premium files into one list of periods sorted by first day, and answers which
 * period covers a date and whether a closing date lies past the known data. ReadPublishedInsurance
 * parses each file with ParsePublishedInsurance, which checks the file by itself, then merges the
 * periods and checks them against each other. PeriodOn depends on the order that this merge sets
 * up. The parser reports errors as std::invalid_argument, and the folder reader turns them into
 * FileError with the path.
 */
#include "store/published_insurance.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "store/data_lines.h"
#include "store/file_error.h"
#include "store/text_file.h"

namespace rokuvane {
namespace {

// A share per 1000 is a premium rate, so it lies well below the whole pay.
constexpr std::int32_t kShareLimitTenths = 1000 * 10;

[[noreturn]] void Refuse(const std::string& name, int line, const std::string& what) {
  throw std::invalid_argument(name + " line " + std::to_string(line) + ": " + what);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one decimal after a point, above 0 and below 1000.
RatePerMille ParseShare(std::string_view text, const std::string& name, int line) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // A point needs exactly one digit after it and at least one before it, so "5." and ".5" are
  // refused. Four whole digits at most keep the sum below 100000 tenths, far inside int32_t,
  // before the range check.
  const bool digits =
      !whole.empty() && whole.size() <= 4 && std::all_of(whole.begin(), whole.end(), IsDigit) &&
      (point == std::string_view::npos || (decimals.size() == 1 && IsDigit(decimals.front())));
  std::int32_t tenths = 0;
  if (digits) {
    // Works in tenths to stay in whole numbers: "5.5" gives 5, then 5 * 10 + 5 = 55, and "6" gives
    // 60.
    for (char c : whole) tenths = tenths * 10 + (c - '0');
    tenths = tenths * 10 + (decimals.empty() ? 0 : decimals.front() - '0');
  }
  if (!digits || tenths <= 0 || tenths >= kShareLimitTenths) {
    Refuse(name, line,
           "\"" + std::string(text) + "\" is not a share per 1000 above 0 with at most 1 decimal");
  }
  return RatePerMille::FromTenths(tenths);
}

CalendarDate ParseDay(std::string_view text, const std::string& name, int line) {
  const std::optional<CalendarDate> date = ParseIsoDateText(text);
  if (!date) Refuse(name, line, "\"" + std::string(text) + "\" is not a date YYYY-MM-DD");
  return *date;
}

}  // namespace

// Finds the position of the type in kBusinessTypes and reads the share at the same index; a type
// not listed there gets the first share.
RatePerMille PublishedPeriod::Share(BusinessType type) const {
  for (std::size_t i = 0; i < std::size(kBusinessTypes); ++i) {
    if (kBusinessTypes[i] == type) return employee_share[i];
  }
  return employee_share.front();
}

PublishedInsuranceFile ParsePublishedInsurance(std::string_view text, const std::string& name) {
  PublishedInsuranceFile file;
  // known_through is a plain date with no empty state, so a flag records whether its line was
  // seen.
  bool known_through_given = false;
  for (const DataLine& data_line : DataLines(text)) {
    const int line_number = data_line.number;
    const std::vector<std::string_view>& w = data_line.words;
    // Each branch calls this before it reads w[1] and beyond, which keeps those indexes in range.
    const auto count = [&](std::size_t n) {
      if (w.size() != n) Refuse(name, line_number, "wrong number of values");
    };
    if (w[0] == "label") {
      count(2);
      file.label = std::string(w[1]);
    } else if (w[0] == "known_through") {
      count(2);
      file.known_through = ParseDay(w[1], name, line_number);
      known_through_given = true;
    } else if (w[0] == "period") {
      // The keyword, the first day and one share per business type: "period 2026-04-01 5 6 6" has
      // five words.
      count(2 + std::size(kBusinessTypes));
      PublishedPeriod period;
      period.from = ParseDay(w[1], name, line_number);
      for (std::size_t i = 0; i < period.employee_share.size(); ++i) {
        period.employee_share[i] = ParseShare(w[2 + i], name, line_number);
      }
      // Strictly rising, so a second period with the same first day is refused too. This also
      // makes periods.back() the newest of the file, which the checks below and
      // ReadPublishedInsurance use.
      if (!file.periods.empty() && !(file.periods.back().from < period.from)) {
        Refuse(name, line_number, "the periods must start in rising order");
      }
      file.periods.push_back(period);
    } else {
      Refuse(name, line_number, "unknown entry \"" + std::string(w[0]) + "\"");
    }
  }
  const auto refuse = [&name](const std::string& what) {
    throw std::invalid_argument(name + ": " + what);
  };
  if (file.label.empty()) refuse("no label");
  if (!known_through_given) refuse("no known_through");
  if (file.periods.empty()) refuse("no period");
  if (file.known_through < file.periods.back().from) refuse("known_through before a period");
  // Done after the loop because the label line may stand below the period lines.
  for (PublishedPeriod& period : file.periods) period.label = file.label;
  return file;
}

// Needs the periods in rising order, since it stops at the first one that starts after the date.
// With starts 2025-04-01 and 2026-04-01, the date 2026-03-31 gives the first. The pointer refers
// into `periods` and is valid only while that vector is unchanged.
const PublishedPeriod* PublishedInsurance::PeriodOn(const CalendarDate& date) const {
  const PublishedPeriod* found = nullptr;
  for (const PublishedPeriod& period : periods) {
    if (date < period.from) break;
    found = &period;
  }
  return found;
}

PublishedInsurance ReadPublishedInsurance(const std::filesystem::path& folder) {
  PublishedInsurance published;
  std::error_code error;
  const std::vector<std::filesystem::path> files = FilesIn(folder, ".txt", error);
  if (error) throw FileErrorFromErrno(error.value(), folder.string());

  // The latest period's file says through when the data is known to hold.
  std::optional<CalendarDate> latest_from;
  for (const std::filesystem::path& path : files) {
    PublishedInsuranceFile file;
    try {
      file = ParsePublishedInsurance(ReadTextFile(path), path.filename().string());
    } catch (const std::invalid_argument& refused) {
      throw FileError(kErrPathFileAccess, path.string(), refused.what());
    }
    // The parser refuses a file without periods, so back() exists here. Comparing first days makes
    // the result independent of the order in which the files are read.
    if (!latest_from || *latest_from < file.periods.back().from) {
      latest_from = file.periods.back().from;
      published.known_through = file.known_through;
    }
    published.periods.insert(published.periods.end(), file.periods.begin(), file.periods.end());
  }
  std::sort(published.periods.begin(), published.periods.end(),
            [](const PublishedPeriod& a, const PublishedPeriod& b) { return a.from < b.from; });
  // Each file has already been checked for equal days, so this catches a clash between files;
  // after the sort, equal days are neighbours.
  for (std::size_t i = 1; i < published.periods.size(); ++i) {
    if (published.periods[i].from == published.periods[i - 1].from) {
      throw FileError(
          kErrPathFileAccess, folder.string(),
          "two employment-insurance periods start on " + IsoDateText(published.periods[i].from));
    }
  }
  return published;
}

PublishedInsurance ReadPublishedInsuranceOf(const std::filesystem::path& program_dir) {
  return ReadPublishedInsurance(program_dir / kEmploymentInsuranceFolderName);
}

std::optional<std::string> InsuranceRatesWarning(const PublishedInsurance& published,
                                                 const CalendarDate& closing_date) {
  // The known day itself is still covered: with 2027-03-31 known, a closing on that day gives no
  // warning and one on 2027-04-01 does. Without any periods there is no known day and no warning.
  if (!published.known_through || closing_date <= *published.known_through) return std::nullopt;
  return "締日 " + FormatDate(closing_date) + " は、組み込みの雇用保険料率（" +
         FormatDate(*published.known_through) +
         " まで）より後です。雇用保険料は会社マスターの料率で計算しました。新しい料率が出ていること"
         "が"
         "あります。";
}

}  // namespace rokuvane
