#pragma once
// The published employee shares of the employment-insurance premium, shipped as data in the
// program directory's folder "employment_insurance": one file per fiscal year that changed the
// rates, each with its periods and the date through which it is known to hold. The company's
// own rates stay in its Koyo.dat; these are what a new company starts from, what a newer release
// offers to add, and what the rate periods dialog shows beside the company's.
//
// A file, "#" starting a comment:
//   label 令和8年度
//   known_through 2027-03-31
//   period 2026-04-01 5 6 6
// A period line gives its first day and the employee's share per 1000 for 一般の事業,
// 農林水産・清酒製造の事業 and 建設の事業, with at most one decimal ("5.5").

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/company_settings.h"
#include "store/datetime.h"
#include "store/rate_files.h"

namespace rokuvane {

inline constexpr char kEmploymentInsuranceFolderName[] = "employment_insurance";

struct PublishedPeriod {
  CalendarDate from;
  // By business type, in the order of kBusinessTypes.
  std::array<RatePerMille, std::size(kBusinessTypes)> employee_share{};
  std::string label;  // of its file: "令和8年度"

  RatePerMille Share(BusinessType type) const;
  bool operator==(const PublishedPeriod&) const = default;
};

struct PublishedInsuranceFile {
  std::string label;
  CalendarDate known_through;
  std::vector<PublishedPeriod> periods;  // oldest first
};

// Reads one file from its text (`name` names it in errors). Throws std::invalid_argument,
// naming the line, on a line it does not understand, a share that is not above 0 and below 1000
// with at most one decimal, periods out of order, and a file without its label, its
// known_through, a period, or whose known_through lies before its last period's start.
PublishedInsuranceFile ParsePublishedInsurance(std::string_view text, const std::string& name);

struct PublishedInsurance {
  std::vector<PublishedPeriod> periods;  // every file's, oldest first
  // Through which day the latest period is known to hold (the known_through of its file): a
  // closing date after it may fall under rates this release does not have. None without periods.
  std::optional<CalendarDate> known_through;

  // The period in force on `date`: the newest that starts on or before it; none before the
  // first.
  const PublishedPeriod* PeriodOn(const CalendarDate& date) const;
};

// Every "*.txt" of the folder; no periods when the folder is missing. Throws FileError naming
// the file when one cannot be read or understood, and naming the folder when two periods start
// on the same day.
PublishedInsurance ReadPublishedInsurance(const std::filesystem::path& folder);
// The folder in the program directory.
PublishedInsurance ReadPublishedInsuranceOf(const std::filesystem::path& program_dir);

// What the user is told when a card closed on `closing_date` lies past the date through which
// the shipped rates are known ("締日 2027/04/20 は、組み込みの雇用保険料率（2027/03/31 まで）より
// 後です。…"), or nothing. The company's own periods of Koyo.dat still choose the rate.
std::optional<std::string> InsuranceRatesWarning(const PublishedInsurance& published,
                                                 const CalendarDate& closing_date);

}  // namespace rokuvane
