#pragma once
// A small sample company for trying the program and the tool: the company master, the
// employment-insurance rate periods, six employees (fixed, daily and hourly pay, a night shift,
// a part-timer and one who has left) and their stamped cards of one month, not yet computed.

#include <filesystem>

namespace rokuvane::sample {

// The card month of the sample cards.
inline constexpr int kSampleMonth = 4;
inline constexpr int kDefaultSampleYear = 2010;

// Writes kaisya.mas, Koyo.dat, Jyugyo.mas and the year folder `year` with its card files into
// `company_folder`, which must exist and be empty.
void WriteSampleCompany(const std::filesystem::path& company_folder, int year);

}  // namespace rokuvane::sample
