#pragma once
// A small company for the year-end adjustment from the cards: paid in the month after (KyuSiha
// 1, pay day 25), so December 2025's card is paid on 2026-01-25 and belongs to 2026 while
// December 2026's is paid in 2027; with the declarations of 2026 and the employees' details.
//   1 山田 太郎  甲欄, filed: 12 cards paid in 2026 (2025-12 … 2026-11), each 300,000 base pay,
//                20,000 taxable and 10,000 non-taxable allowance (commuting), social insurance
//                15,000 + 27,450 + 1,800 and 5,000 before tax, 3,000 after tax, tax 7,000; the
//                cards of 2025-11 and 2026-12 (paid outside 2026) and a second card of 2026-01
//                further on in the file pay 999,999 and must not count.
//   2 鈴木 一郎  乙欄
//   3 佐藤 花子  甲欄, the 扶養控除等申告書 not filed
//   4 高橋 次郎  甲欄, filed, left on 2026-06-30
//   5 伊藤 三郎  甲欄, filed, pay 20,000,001

#include <filesystem>
#include <string>

#include "payroll/year_end_declarations.h"
#include "payroll_files/year_end_declarations_files.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/company_record.h"
#include "store/employee_details.h"
#include "support/year_end_fixture.h"

namespace rokuvane::testing {

inline void WriteFixtureCard(CardFiles& files, std::int16_t code, std::int16_t month,
                             CardRecord card) {
  WriteCard(files, NextCardRecordNo(files), card, code, month, code);
}

inline void WriteYearEndFixture(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "2025");
  std::filesystem::create_directories(folder / "2026");
  {
    RecordFile company = OpenCompanyFile(folder / kCompanyFileName);
    WriteCompany(company, YearEndFixtureCompany());
  }
  {
    CardFiles files(folder / "2025");
    WriteFixtureCard(files, 1, 11, YearEndFixtureCard("山田 太郎", 999999));
    WriteFixtureCard(files, 1, 12, YearEndFixtureCard("山田 太郎", 300000));
  }
  {
    CardFiles files(folder / "2026");
    for (std::int16_t month = 1; month <= 12; ++month) {
      WriteFixtureCard(files, 1, month,
                       YearEndFixtureCard("山田 太郎", month == 12 ? 999999 : 300000));
    }
    WriteFixtureCard(files, 2, 3, YearEndFixtureCard("鈴木 一郎", 100000, 1));
    WriteFixtureCard(files, 3, 5, YearEndFixtureCard("佐藤 花子", 200000));
    for (std::int16_t month = 1; month <= 5; ++month) {
      WriteFixtureCard(files, 4, month, YearEndFixtureCard("高橋 次郎", 250000));
    }
    WriteFixtureCard(files, 5, 6, YearEndFixtureCard("伊藤 三郎", 19980001));
    // A second card of the same month, as a damaged file may hold: the first one counts.
    CardRecord second = YearEndFixtureCard("山田 太郎", 999999);
    const std::int64_t n = NextCardRecordNo(files);
    WriteCard(files, n, second, 1, 1, 1);
  }

  YearEndDeclarations declarations;
  EmployeeDeclaration yamada;
  yamada.dependants_form_filed = true;
  yamada.spouse = DeclaredSpouse{"山田 花子", "ﾔﾏﾀﾞ ﾊﾅｺ", {{1985, 1, 10}, 0, Disability::kNone}};
  yamada.dependants = {
      {"山田 一郎", "ﾔﾏﾀﾞ ｲﾁﾛｳ", {{2001, 2, 3}, 0, true, Disability::kNone, false}}};
  yamada.life.old_general = 50200;
  yamada.earthquake = 45000;
  declarations.Set(1, yamada);
  EmployeeDeclaration filed;
  filed.dependants_form_filed = true;
  declarations.Set(3, EmployeeDeclaration{});
  declarations.Set(4, filed);
  declarations.Set(5, filed);
  WriteYearEndDeclarations(folder / YearEndDeclarationsFileName(2026), declarations);

  EmployeeDetails details;
  EmployeeDetail takahashi;
  takahashi.left = CalendarDate{2026, 6, 30};
  SetDetail(details, 4, takahashi);
  details.Write(folder / kEmployeeDetailsFileName);
}

}  // namespace rokuvane::testing
