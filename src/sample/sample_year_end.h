#pragma once
// The sample company's details of its employees (Jyugyo.ini) and their year-end declarations
// for the tax years of its year folders (NenchoYYYY.ini): the 甲欄 employees have filed the
// 扶養控除等申告書 and the 保険料控除申告書, so the sample's year-end adjustment runs; the
// 乙欄 night shift has none. Birth dates follow the first year, so the ages are those described
// in it (and a year more in each later year).

#include <filesystem>

namespace rokuvane::sample {

// The details, with the municipality of 1 January after each year, and the declarations of each
// year from `first_year` through `last_year`; the employee who left did so before `first_year`.
void WriteSampleYearEnd(const std::filesystem::path& company_folder, int first_year, int last_year);

}  // namespace rokuvane::sample
