#pragma once
// The table of the monthly details: every employee's pay figures of one month, or one
// employee's month by month, with a totals row. The details window shows it and the tool's
// "details" writes it; both copy it out as the texts of text_table.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "payroll/pay_amounts.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/record_file.h"

namespace rokuvane {

inline constexpr int kDetailsColumns = 26;
using DetailsRow = std::array<std::string, kDetailsColumns>;

// Heading of column 0: the names in month mode, the months in employee mode before a code is
// chosen.
inline constexpr char kDetailsNameHeading[] = "氏名";
inline constexpr char kDetailsMonthHeading[] = "月";
// The only row of a table without a card.
inline constexpr char kDetailsNoCards[] = "登録なし";
inline constexpr char kDetailsTotals[] = "合　計";
// Column 0 of a card row in employee mode: the month + this.
inline constexpr char kDetailsMonthSuffix[] = " 月分";

// Column numbers of the sums.
inline constexpr int kMonthlyPayColumn = 9;
inline constexpr int kGrossPayColumn = 13;
inline constexpr int kNetPayColumn = 25;

struct DetailsTable {
  std::vector<DetailsRow> rows;  // rows[0] holds the headings

  bool operator==(const DetailsTable&) const = default;
};

// The sums of one card, in 64 bits so that no stored amounts overflow them.
// A card's sums are CardPayAmountsOf (payroll/pay_amounts.h), as the ledger's.

// Row 0: `first` in column 0, the fixed headings and the company's allowance and deduction
// names (trailing blanks and NULs removed).
DetailsRow DetailsHeadings(const CompanyRecord& company, const std::string& first);
// The columns of an allowance or deduction the company has no name for: shown practically
// hidden, though they keep their values.
std::array<bool, kDetailsColumns> HiddenDetailsColumns(const CompanyRecord& company);

// One card's amounts with `first` in column 0.
DetailsRow DetailsCardRow(const CardRecord& card, const std::string& first);

// Month mode, from the month's cards in the order they are shown: a row per card whose net pay
// is not 0, then the totals; "登録なし" when no card has a row.
DetailsTable MonthDetailsTable(const CompanyRecord& company, const std::vector<CardRecord>& cards);
// Employee mode, from the employee's cards in file order: a row per card whatever it pays, with
// the name of the last card (the newest snapshot) as heading 0, then the totals; "登録なし"
// under an empty heading 0 when there is no card.
DetailsTable EmployeeDetailsTable(const CompanyRecord& company,
                                  const std::vector<CardRecord>& cards);
// Employee mode before a code is given: the headings with "月" and one empty row.
DetailsTable EmptyEmployeeDetailsTable(const CompanyRecord& company);

// The cards the two modes show, from the year's index (IdData.rkv) and cards (CaData.rkv).
// An index entry whose card lies beyond the end of the card file (a damaged folder) names no
// card and is passed over.
// Month mode: the entries of the month with a code, ordered by the code written with five
// digits (cards of one code keep their file order).
std::vector<CardRecord> MonthDetailsCards(const RecordFile& index, const RecordFile& cards,
                                          std::int16_t month);
// Employee mode: the entries of the code in file order.
std::vector<CardRecord> EmployeeDetailsCards(const RecordFile& index, const RecordFile& cards,
                                             std::int16_t code);

// The two modes' tables straight from the year's files, for a year of any size: the cards
// MonthDetailsCards or EmployeeDetailsCards names are read a piece at a time, each let go once
// its row is made (only the name of their texts is read), and every row is handed to `sink` as
// it is made, the headings first. The rows are those MonthDetailsTable or EmployeeDetailsTable
// makes of those cards. Returns the number of rows.
using DetailsRowSink = std::function<void(const DetailsRow&)>;
std::size_t WriteMonthDetails(const CompanyRecord& company, const RecordFile& index,
                              const RecordFile& cards, std::int16_t month,
                              const DetailsRowSink& sink);
std::size_t WriteEmployeeDetails(const CompanyRecord& company, const RecordFile& index,
                                 const RecordFile& cards, std::int16_t code,
                                 const DetailsRowSink& sink);

// The code as the sorted list of the original screen wrote it: "00012", "-00012".
std::string FiveDigitCode(std::int16_t code);

}  // namespace rokuvane
