#pragma once
// The texts of the data check: the rows of the check window's table, its messages, and one
// line per finding for the tool.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/card_check.h"

namespace rokuvane {

inline constexpr int kCheckColumns = 7;
using CheckTableRow = std::array<std::string, kCheckColumns>;

inline constexpr char kCheckCaption[] = "カードデータのチェック";
inline constexpr char kCheckSoundMessage[] = "不正なデータは、ありませんでした。";
inline constexpr char kCheckCopiedMessage[] = "クリップボードにデータをコピーしました。";

// Row 0 of the table: "No.", "Id_月", "Id_ｺｰﾄﾞ", "Ca_月", "Ca_ｺｰﾄﾞ", "名前", "基本給".
CheckTableRow CheckHeadings();
// A card's row: its number, its index entry (empty cells when the index ends before it), its
// own month and code, its name and its base pay as a plain integer.
CheckTableRow CheckRowCells(const CardCheckRow& row);
// The headings and every card's row.
std::vector<CheckTableRow> CheckTable(const CardCheck& check);

// count + "件の不正なデータを検出しました。" CR "不正なデータを削除しますか？"
std::string CheckRepairQuestion(std::int64_t count);
// count + "件の不正なデータを削除しました。Rokuvaneを再起動してください。"
std::string CheckRepairedMessage(std::int64_t count);

// One line, without a line break.
std::string FindingText(const CardFinding& finding);

}  // namespace rokuvane
