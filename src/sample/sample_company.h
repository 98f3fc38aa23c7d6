#pragma once
// A small sample company for trying the program and the tool: the company master, the
// employment-insurance rate periods, six employees (fixed, daily and hourly pay, a night shift,
// a part-timer and one who has left) and their stamped cards of the year's months, not yet
// computed.

#include <filesystem>
#include <optional>
#include <vector>

#include "payroll/card_month.h"
#include "store/company_record.h"
#include "store/datetime.h"
#include "store/rate_files.h"

namespace rokuvane::sample {

// The company master of the sample: closing on the 20th, paid on the 25th of the same month,
// the commuting allowance computed.
CompanyRecord SampleCompanyRecord();

// The card month the main window opens the sample on `today` (InitialCardMonth with the
// sample's pay day); its year is the year folder it opens.
CardMonth SampleOpeningMonth(const CalendarDate& today);

// The last card month the sample of year folder `year` holds on `today`: the opening month in
// the opening month's year, December in an earlier year, none in a later year (no card of it is
// due yet).
std::optional<int> SampleLastMonth(int year, const CalendarDate& today);

// The employment-insurance rate periods of the sample (Koyo.dat): those a new company of the
// general business type starts with, from the published rates of the program directory
// `program_folder`. Throws std::invalid_argument naming the folder when it holds none.
std::vector<RatePeriod> SampleRatePeriods(const std::filesystem::path& program_folder);

// The company settings of the sample (kaisya.ini), a company created by this release: the
// general business type and the legal rounding of the employee's share, 協会けんぽ of 愛知県
// with the premium deducted from the next month's pay.
void WriteSampleSettings(const std::filesystem::path& company_folder);

// The employees' social insurance in Jyugyo.ini: the fixed-pay employee computed from the
// 標準報酬月額 of his grade from the September before `year`, when the rules of `program_folder`
// cover the year's first premium month (else, as every other employee, typed amounts).
void WriteSampleInsurance(const std::filesystem::path& company_folder,
                          const std::filesystem::path& program_folder, int year);

// Writes kaisya.mas, kaisya.ini, Koyo.dat (SampleRatePeriods of `program_folder`), Jyugyo.mas,
// Jyugyo.ini (WriteSampleYearEnd, WriteSampleInsurance) and NenchoYYYY.ini (WriteSampleYearEnd) and
// the year folder `year` into `company_folder`, which must exist and be empty. The year folder
// holds a stamped card of every active employee for each month from January through `last_month`
// (1..12), month by month.
void WriteSampleCompany(const std::filesystem::path& company_folder,
                        const std::filesystem::path& program_folder, int year, int last_month);

// The same with the year folders of `first_year` (before `year`) up to `year` beside it, each of
// every month, and the declarations of each year: one set of masters, dated before the first
// cards of `first_year`, for all of them.
void WriteSampleCompany(const std::filesystem::path& company_folder,
                        const std::filesystem::path& program_folder, int first_year, int year,
                        int last_month);

}  // namespace rokuvane::sample
