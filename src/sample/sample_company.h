#pragma once
// A small sample company for trying the program and the tool: the company master, the
// employment-insurance rate periods, six employees (fixed, daily and hourly pay, a night shift,
// a part-timer and one who has left) and their stamped cards of one month, not yet computed.

#include <filesystem>
#include <vector>

#include "store/rate_files.h"

namespace rokuvane::sample {

// The card month of the sample cards.
inline constexpr int kSampleMonth = 4;
inline constexpr int kDefaultSampleYear = 2010;

// The employment-insurance rate periods of the sample (Koyo.dat), oldest first: those of a new
// company (4 until March 2001, then 6), followed by the published employee shares of general
// businesses from April 2017, so that a card of any sample year gets the rate of its pay date.
std::vector<RatePeriod> SampleRatePeriods();

// Writes kaisya.mas, Koyo.dat, Jyugyo.mas and the year folder `year` with its card files into
// `company_folder`, which must exist and be empty.
void WriteSampleCompany(const std::filesystem::path& company_folder, int year);

}  // namespace rokuvane::sample
