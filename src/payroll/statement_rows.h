#pragma once
// The rows of the pay results panel beside the day grids: the month's pay statement of a card,
// as the monthly computation left it. Each row has a label, the whole month and the part that
// fell on holidays; the panel, the command-line tool and the tests share this one list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/pay_amounts.h"
#include "store/card_record.h"

namespace rokuvane {

struct StatementRow {
  std::string label;
  std::string total;    // "平･休日合計"; empty on a label-only row
  std::string holiday;  // "←内 休日分"; empty on rows with a single value

  bool operator==(const StatementRow&) const = default;
};

// The panel's data rows from row 1 on, for the card's pay class `ku` (0 fixed, 1 daily,
// 2 hourly); any other class shows no rows at all. Money is FormatYen10, minutes
// FormatDuration. The holiday allowance is `KyujituTea` × `KyuNissu`, as the monthly
// computation pays it.
std::vector<StatementRow> StatementRows(const CardRecord& card);
// The texts of a card that StatementRows reads: the time bands, the unconditional deduction
// names and the allowance and deduction names. A card decoded with only these
// (DecodeCardFields) has the rows of the whole card.
inline constexpr CardTexts kTextsStatementRowsRead =
    CardTexts::kWorkTimes | CardTexts::kDeductionNames | CardTexts::kPayItemNames;

// The lines of a card's year-end settlement, after the withholding tax: each a deduction, so
// that the deductions add up to the net pay: the part of the excess set against the card's own
// tax and the rest refunded are negative, the shortfall collected positive. Only the lines with
// an amount; none on a card without a settlement. The statement, the pay sheet and the ledgers
// share them.
inline constexpr std::string_view kYearEndSetAgainstLabel = "年末調整充当額　";
inline constexpr std::string_view kYearEndRefundLabel = "年末調整還付　　";
inline constexpr std::string_view kYearEndCollectLabel = "年末調整徴収　　";
struct YearEndLine {
  std::string label;
  std::int64_t deducted = 0;
  bool operator==(const YearEndLine&) const = default;
};
std::vector<YearEndLine> YearEndLines(const CardPayAmounts& amounts);

// The grid's text for one row: the three cells separated by TAB.
std::string StatementRowText(const StatementRow& row);

// Day counts of the panel: right-aligned in two characters, then "日" (3 -> " 3日").
std::string FormatDays(std::int64_t days);

}  // namespace rokuvane
