#pragma once
// The sample company's details of its employees (Jyugyo.ini) and their year-end declarations
// for the tax year of its year folder (NenchoYYYY.ini): the 甲欄 employees have filed the
// 扶養控除等申告書 and the 保険料控除申告書, so the sample's year-end adjustment runs; the
// 乙欄 night shift has none. Birth dates follow the year, so the ages stay those described.

#include <filesystem>

namespace rokuvane::sample {

void WriteSampleYearEnd(const std::filesystem::path& company_folder, int year);

}  // namespace rokuvane::sample
