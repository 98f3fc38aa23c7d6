#pragma once
// The texts of the data check: the rows of the check window's table, its messages and its
// question about duplicates, and one line per finding for the tool.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/card_check.h"

namespace rokuvane {

inline constexpr int kCheckColumns = 7;
using CheckTableRow = std::array<std::string, kCheckColumns>;

inline constexpr char kCheckCaption[] = "カードデータのチェック";
inline constexpr char kCheckSoundMessage[] = "不正なデータは、ありませんでした。";
inline constexpr char kCheckRestartMessage[] = "Rokuvaneを再起動してください。";

// Row 0 of the table: "No.", "Id_月", "Id_ｺｰﾄﾞ", "Ca_月", "Ca_ｺｰﾄﾞ", "名前", "基本給".
CheckTableRow CheckHeadings();
// A card's row: its number, its index entry (empty cells when the index ends before it), its
// own month and code, its name and its base pay as a plain integer.
CheckTableRow CheckRowCells(const CardCheckRow& row);
// The headings and every card's row.
std::vector<CheckTableRow> CheckTable(const CardCheck& check);

// count + "件の不正なデータを検出しました。"
std::string CheckDetectedText(std::int64_t count);
// What a repair does, one sentence per kind, each with its own count ("2件の不正なデータを削除
// しました。"); `done` false says it as what the repair will do ("…削除します。").
std::vector<std::string> RepairSentences(const RepairCounts& counts, bool done);

// The question before a repair: for a repair that only takes data out,
// count + "件の不正なデータを検出しました。" CR "不正なデータを削除しますか？"; otherwise the
// detected count, CR, what the repair will do (a line each) and CR "修復しますか？".
std::string CheckRepairQuestion(std::int64_t count, const RepairCounts& plan);
// The message after a repair: what it did, a line each, the last followed by
// "Rokuvaneを再起動してください。" (for a repair that only took out bad cards:
// count + "件の不正なデータを削除しました。Rokuvaneを再起動してください。").
std::string CheckRepairedMessage(const RepairCounts& done);

// One line, without a line break.
std::string FindingText(const CardFinding& finding);

// One line about cards known by the same employee's month, each with its record number, name
// and totals: "コード 5・月 1 のカードが 2枚あります: No.3（山田、総支給額 1,000、差引支給額
// 900）、No.7（…）。"
std::string DuplicateText(const DuplicateCards& duplicate);
// The check window's question about them: the cards, a line each with their totals, and
// "残すカードのNo.を入力してください。空欄のときは、すべて残します。".
std::string DuplicateChoicePrompt(const DuplicateCards& duplicate);
// The operator's answer to that question: the record number chosen, none for an empty answer
// (every card stays); a text that names none of the cards is refused (nullopt in `valid`).
struct DuplicateAnswer {
  bool valid = false;
  std::optional<std::int64_t> keep;
};
DuplicateAnswer ReadDuplicateAnswer(const DuplicateCards& duplicate, const std::string& answer);

}  // namespace rokuvane
