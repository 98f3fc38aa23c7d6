#include "forms/card_check_text.h"

namespace rokuvane {
namespace {

std::string Number(std::int64_t n) { return std::to_string(n); }

std::string CardLabel(const CardFinding& finding) {
  return "No." + Number(finding.record_no) + ": ";
}

std::string Key(const CardIndexEntry& key) {
  return "コード " + Number(key.Code) + "・月 " + Number(key.Tuki);
}

}  // namespace

CheckTableRow CheckHeadings() {
  return {"No.", "Id_月", "Id_ｺｰﾄﾞ", "Ca_月", "Ca_ｺｰﾄﾞ", "名前", "基本給"};
}

CheckTableRow CheckRowCells(const CardCheckRow& row) {
  CheckTableRow cells;
  cells[0] = Number(row.record_no);
  if (row.entry) {
    cells[1] = Number(row.entry->Tuki);
    cells[2] = Number(row.entry->Code);
  }
  cells[3] = Number(row.card.Tuki);
  cells[4] = Number(row.card.Code);
  cells[5] = row.Nama;
  cells[6] = Number(row.KihonG);
  return cells;
}

std::vector<CheckTableRow> CheckTable(const CardCheck& check) {
  std::vector<CheckTableRow> table;
  table.reserve(check.rows.size() + 1);
  table.push_back(CheckHeadings());
  for (const CardCheckRow& row : check.rows) table.push_back(CheckRowCells(row));
  return table;
}

std::string CheckRepairQuestion(std::int64_t count) {
  return Number(count) + "件の不正なデータを検出しました。\r不正なデータを削除しますか？";
}

std::string CheckRepairedMessage(std::int64_t count) {
  return Number(count) + "件の不正なデータを削除しました。Rokuvaneを再起動してください。";
}

std::string FindingText(const CardFinding& finding) {
  switch (finding.fault) {
    case CardFault::kBadIndexMonth:
      return CardLabel(finding) + "索引の月 " + Number(finding.entry->Tuki) +
             " は不正です。カードを削除します。";
    case CardFault::kMissingIndexEntry:
      if (finding.removes_card) {
        return CardLabel(finding) + "索引がなく、カードの月 " + Number(finding.card.Tuki) +
               " も不正です。カードを削除します。";
      }
      return CardLabel(finding) + "索引がありません。カードの" + Key(finding.card) +
             "で索引を作り直します。";
    case CardFault::kLostCardMonth:
      return CardLabel(finding) + "カードの月 " + Number(finding.card.Tuki) +
             " は不正です。索引の" + Key(*finding.entry) + "をカードに書きます。";
    case CardFault::kIndexPastCards:
      return "索引 No." + Number(finding.record_no) + "～No." +
             Number(finding.record_no + finding.count - 1) +
             " はカードの後ろを指しています。削除します。";
    case CardFault::kPartialCard:
      return "CaData.rkv の終わりに半端な " + Number(finding.count) +
             " バイトがあります。削除します。";
    case CardFault::kPartialIndexEntry:
      return "IdData.rkv の終わりに半端な " + Number(finding.count) +
             " バイトがあります。削除します。";
    case CardFault::kCodeNotInMaster:
      return CardLabel(finding) + "コード " +
             Number(finding.entry && !IsCardMonth(finding.card.Tuki) ? finding.entry->Code
                                                                     : finding.card.Code) +
             " は従業員マスターにありません（カードは残します）。";
    case CardFault::kIndexDiffersFromCard:
      return CardLabel(finding) + "索引（" + Key(*finding.entry) + "）とカード（" +
             Key(finding.card) + "）が違います（修復では索引をカードに合わせます）。";
  }
  return {};
}

}  // namespace rokuvane
