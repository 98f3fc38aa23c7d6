#include "forms/card_check_text.h"

#include <algorithm>

#include "payroll/amounts.h"
#include "payroll/pay_amounts.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

std::string Number(std::int64_t n) { return std::to_string(n); }

std::string CardLabel(const CardFinding& finding) {
  return "No." + Number(finding.record_no) + ": ";
}

std::string Key(const CardIndexEntry& key) {
  return "コード " + Number(key.Code) + "・月 " + Number(key.Tuki);
}

std::string Join(const std::vector<std::string>& lines, const std::string& between) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : between) + lines[i];
  return text;
}

// "山田、総支給額 1,000、差引支給額 900"
std::string CardTotals(const CardRecord& card, const std::string& between) {
  const CardPayAmounts amounts = CardPayAmountsOf(card);
  return ControlCharactersShown(card.Nama.text) + between + "総支給額 " +
         FormatAmount(amounts.TotalPay) + between + "差引支給額 " + FormatAmount(amounts.NetPay);
}

// The digits of a typed number, full-width ones read as half-width; none when anything else is
// there.
std::optional<std::string> TypedDigits(std::string_view text) {
  std::string digits;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= '0' && byte <= '9') {
      digits += text[i];
      ++i;
    } else if (i + 2 < text.size() && byte == 0xEF &&
               static_cast<unsigned char>(text[i + 1]) == 0xBC &&
               static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
               static_cast<unsigned char>(text[i + 2]) <= 0x99) {
      digits += static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x90));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return digits;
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

std::string CheckDetectedText(std::int64_t count) {
  return Number(count) + "件の不正なデータを検出しました。";
}

std::vector<std::string> RepairSentences(const RepairCounts& counts, bool done) {
  std::vector<std::string> sentences;
  const auto add = [&](bool there, const std::string& what, const char* did, const char* will) {
    if (there) sentences.push_back(what + (done ? did : will));
  };
  const auto count = [](std::int64_t n, const char* unit) { return Number(n) + unit; };
  add(counts.removed_cards > 0, count(counts.removed_cards, "件の不正なデータを"), "削除しました。",
      "削除します。");
  add(counts.removed_duplicates > 0, count(counts.removed_duplicates, "枚の重複したカードを"),
      "削除しました。", "削除します。");
  add(counts.reindexed_cards > 0, count(counts.reindexed_cards, "件の索引をカードから"),
      "作り直しました。", "作り直します。");
  add(counts.aligned_entries > 0, count(counts.aligned_entries, "件の索引をカードに"),
      "合わせました。", "合わせます。");
  add(counts.mended_cards > 0, count(counts.mended_cards, "件のカードに索引のコードと月を"),
      "書きました。", "書きます。");
  add(counts.entries_past_cards > 0, "カードのない索引" + count(counts.entries_past_cards, "件を"),
      "削除しました。", "削除します。");
  add(counts.partial_card || counts.partial_entry, "ファイルの終わりの半端なデータを",
      "削除しました。", "削除します。");
  return sentences;
}

std::string CheckRepairQuestion(std::int64_t count, const RepairCounts& plan) {
  if (plan.only_removes()) return CheckDetectedText(count) + "\r不正なデータを削除しますか？";
  return CheckDetectedText(count) + "\r" + Join(RepairSentences(plan, false), "\r") +
         "\r修復しますか？";
}

std::string CheckRepairedMessage(const RepairCounts& done) {
  // A repair that mended nothing but bad cards says so as it always did.
  if (done.only_removes() && done.removed_duplicates == 0 && done.entries_past_cards == 0 &&
      !done.partial_card && !done.partial_entry) {
    return Number(done.removed_cards) + "件の不正なデータを削除しました。" + kCheckRestartMessage;
  }
  return Join(RepairSentences(done, true), "\r") + kCheckRestartMessage;
}

std::string FindingText(const CardFinding& finding) {
  switch (finding.fault) {
    case CardFault::kBadIndexMonth:
      if (finding.removes_card) {
        return CardLabel(finding) + "索引の月 " + Number(finding.entry->Tuki) + " もカードの月 " +
               Number(finding.card.Tuki) + " も不正です。カードを削除します。";
      }
      return CardLabel(finding) + "索引の月 " + Number(finding.entry->Tuki) +
             " は不正です。カードの" + Key(finding.card) + "で索引を作り直します。";
    case CardFault::kMissingIndexEntry:
      if (finding.removes_card) {
        return CardLabel(finding) + "索引がなく、カードの月 " + Number(finding.card.Tuki) +
               " も不正です。カードを削除します。";
      }
      return CardLabel(finding) + "索引がありません。カードの" + Key(finding.card) +
             "で索引を作り直します。";
    case CardFault::kLostCardMonth: {
      const bool month_lost = !IsCardMonth(finding.card.Tuki);
      return CardLabel(finding) + "カードの" + (month_lost ? "月 " : "コード ") +
             Number(month_lost ? finding.card.Tuki : finding.card.Code) + " は不正です。索引の" +
             Key(finding.key) + "をカードに書きます。";
    }
    case CardFault::kIndexDiffersFromCard:
      return CardLabel(finding) + "索引（" + Key(*finding.entry) + "）とカード（" +
             Key(finding.card) + "）が違います。索引をカードに合わせます。";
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
      return CardLabel(finding) + "コード " + Number(finding.key.Code) +
             " は従業員マスターにありません（カードは残します）。";
  }
  return {};
}

std::string DuplicateText(const DuplicateCards& duplicate) {
  std::vector<std::string> cards;
  for (std::size_t i = 0; i < duplicate.cards.size(); ++i) {
    cards.push_back("No." + Number(duplicate.record_nos[i]) + "（" +
                    CardTotals(duplicate.cards[i], "、") + "）");
  }
  return Key(duplicate.key) + " のカードが " + Number(static_cast<std::int64_t>(cards.size())) +
         "枚あります: " + Join(cards, "、") + "。";
}

std::string DuplicateChoicePrompt(const DuplicateCards& duplicate) {
  std::vector<std::string> lines;
  lines.push_back("コード " + Number(duplicate.key.Code) + " の " + Number(duplicate.key.Tuki) +
                  "月分のカードが " + Number(static_cast<std::int64_t>(duplicate.cards.size())) +
                  "枚あります。");
  for (std::size_t i = 0; i < duplicate.cards.size(); ++i) {
    lines.push_back("No." + Number(duplicate.record_nos[i]) + "　" +
                    CardTotals(duplicate.cards[i], "　"));
  }
  lines.push_back("残すカードのNo.を入力してください。空欄のときは、すべて残します。");
  return Join(lines, "\r");
}

DuplicateAnswer ReadDuplicateAnswer(const DuplicateCards& duplicate, const std::string& answer) {
  const std::string_view typed = TrimBlanks(answer, Blanks::kTyped);
  if (typed.empty()) return {true, std::nullopt};
  const std::optional<std::string> digits = TypedDigits(typed);
  if (!digits || digits->empty() || digits->size() > 12) return {};
  const std::int64_t n = std::stoll(*digits);
  if (std::find(duplicate.record_nos.begin(), duplicate.record_nos.end(), n) ==
      duplicate.record_nos.end()) {
    return {};
  }
  return {true, n};
}

}  // namespace rokuvane
