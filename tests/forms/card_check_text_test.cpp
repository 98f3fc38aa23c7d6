#include "forms/card_check_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "forms/text_table.h"

namespace rokuvane {
namespace {

CardCheckRow Row(std::int64_t n, std::optional<CardIndexEntry> entry, CardIndexEntry card) {
  CardCheckRow row;
  row.record_no = n;
  row.entry = entry;
  row.card = card;
  row.Nama = "山田　太郎";
  row.KihonG = 123456;
  return row;
}

TEST(CardCheckTextTest, RowsHoldTheIndexEntryBesideTheCard) {
  EXPECT_EQ(CheckHeadings(),
            (CheckTableRow{"No.", "Id_月", "Id_ｺｰﾄﾞ", "Ca_月", "Ca_ｺｰﾄﾞ", "名前", "基本給"}));
  EXPECT_EQ(CheckRowCells(Row(3, CardIndexEntry{12, 13}, {12, 4})),
            (CheckTableRow{"3", "13", "12", "4", "12", "山田　太郎", "123456"}));
  // The cells of an index entry that is not there stay empty.
  EXPECT_EQ(CheckRowCells(Row(9, std::nullopt, {-2, 0})),
            (CheckTableRow{"9", "", "", "0", "-2", "山田　太郎", "123456"}));
}

TEST(CardCheckTextTest, ThreeCardsCopyAsFourLinesOfSevenCells) {
  CardCheck check;
  for (std::int64_t n = 1; n <= 3; ++n) check.rows.push_back(Row(n, CardIndexEntry{1, 4}, {1, 4}));
  const std::string text = TabSeparatedText(CheckTable(check));
  std::size_t lines = 1;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_EQ(std::count(text.begin() + start, text.begin() + end, '\t'), 6);
    ++lines;
  }
  EXPECT_EQ(lines, 4u);
  EXPECT_EQ(text.substr(start), "3\t4\t1\t4\t1\t山田　太郎\t123456");
}

TEST(CardCheckTextTest, ARepairThatOnlyRemovesBadCardsSaysSoInTheClassicWords) {
  RepairCounts removed;
  removed.removed_cards = 2;
  EXPECT_EQ(CheckRepairQuestion(2, removed),
            "2件の不正なデータを検出しました。\r不正なデータを削除しますか？");
  EXPECT_EQ(CheckRepairedMessage(removed),
            "2件の不正なデータを削除しました。Rokuvaneを再起動してください。");
}

// Each kind of mending has its own count, and a card whose index was only made anew is never
// counted as removed.
TEST(CardCheckTextTest, EachKindOfMendingIsCountedOnItsOwn) {
  RepairCounts reindexed;
  reindexed.reindexed_cards = 1;
  EXPECT_EQ(
      CheckRepairQuestion(1, reindexed),
      "1件の不正なデータを検出しました。\r1件の索引をカードから作り直します。\r修復しますか？");
  EXPECT_EQ(CheckRepairedMessage(reindexed),
            "1件の索引をカードから作り直しました。Rokuvaneを再起動してください。");

  RepairCounts all;
  all.removed_cards = 2;
  all.removed_duplicates = 1;
  all.reindexed_cards = 3;
  all.aligned_entries = 4;
  all.mended_cards = 5;
  all.entries_past_cards = 6;
  all.partial_entry = true;
  EXPECT_EQ(
      RepairSentences(all, true),
      (std::vector<std::string>{
          "2件の不正なデータを削除しました。", "1枚の重複したカードを削除しました。",
          "3件の索引をカードから作り直しました。", "4件の索引をカードに合わせました。",
          "5件のカードに索引のコードと月を書きました。", "カードのない索引6件を削除しました。",
          "ファイルの終わりの半端なデータを削除しました。"}));
  EXPECT_EQ(CheckRepairedMessage(all),
            "2件の不正なデータを削除しました。\r1枚の重複したカードを削除しました。\r"
            "3件の索引をカードから作り直しました。\r4件の索引をカードに合わせました。\r"
            "5件のカードに索引のコードと月を書きました。\rカードのない索引6件を削除しました。\r"
            "ファイルの終わりの半端なデータを削除しました。Rokuvaneを再起動してください。");
  // Only taking out: the question of the classic window, the message one sentence a kind.
  RepairCounts taken_out;
  taken_out.removed_cards = 1;
  taken_out.partial_card = true;
  EXPECT_EQ(CheckRepairQuestion(3, taken_out),
            "3件の不正なデータを検出しました。\r不正なデータを削除しますか？");
  EXPECT_EQ(CheckRepairedMessage(taken_out),
            "1件の不正なデータを削除しました。\rファイルの終わりの半端なデータを削除しました。"
            "Rokuvaneを再起動してください。");
}

DuplicateCards TwoCardsOfMay() {
  DuplicateCards duplicate;
  duplicate.key = {5, 5};
  for (const std::int64_t n : {3, 7}) {
    CardRecord card = DecodeCardRecord(Bytes(kCardRecordSize, 0));
    card.Code = 5;
    card.Tuki = 5;
    card.Nama.text = "山田　太郎";
    card.KihonG = n == 3 ? 200000 : 180000;
    card.KenG = 10000;
    duplicate.record_nos.push_back(n);
    duplicate.cards.push_back(card);
  }
  return duplicate;
}

TEST(CardCheckTextTest, DuplicatesAreListedWithTheirTotals) {
  const DuplicateCards duplicate = TwoCardsOfMay();
  EXPECT_EQ(DuplicateText(duplicate),
            "コード 5・月 5 のカードが 2枚あります: No.3（山田　太郎、総支給額 200,000、差引支給額 "
            "190,000）、No.7（山田　太郎、総支給額 180,000、差引支給額 170,000）。");
  EXPECT_EQ(DuplicateChoicePrompt(duplicate),
            "コード 5 の 5月分のカードが 2枚あります。\r"
            "No.3　山田　太郎　総支給額 200,000　差引支給額 190,000\r"
            "No.7　山田　太郎　総支給額 180,000　差引支給額 170,000\r"
            "残すカードのNo.を入力してください。空欄のときは、すべて残します。");
}

TEST(CardCheckTextTest, ADamagedNameSendsNoControlCharacter) {
  DuplicateCards duplicate = TwoCardsOfMay();
  duplicate.cards[0].Nama.text = "\x1b[2J\a";
  EXPECT_NE(DuplicateText(duplicate).find("No.3（?[2J?、総支給額"), std::string::npos);
}

TEST(CardCheckTextTest, TheAnswerAboutDuplicatesNamesOneOfThemOrNone) {
  const DuplicateCards duplicate = TwoCardsOfMay();
  struct Case {
    const char* typed;
    bool valid;
    std::optional<std::int64_t> keep;
  };
  const Case cases[] = {
      {"", true, std::nullopt},
      {"　 ", true, std::nullopt},
      {"7", true, 7},
      {" 3 ", true, 3},
      {"３", true, 3},
      {"4", false, std::nullopt},
      {"No.3", false, std::nullopt},
      {"3,7", false, std::nullopt},
      {"99999999999999999999", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const DuplicateAnswer answer = ReadDuplicateAnswer(duplicate, c.typed);
    EXPECT_EQ(answer.valid, c.valid) << c.typed;
    EXPECT_EQ(answer.keep, c.keep) << c.typed;
  }
}

struct FindingCase {
  CardFinding finding;
  std::string text;
};

CardFinding Finding(CardFault fault, std::int64_t n, std::optional<CardIndexEntry> entry,
                    CardIndexEntry card, bool removes = false, std::int64_t count = 0) {
  CardFinding finding;
  finding.fault = fault;
  finding.record_no = n;
  finding.entry = entry;
  finding.card = card;
  finding.key = CardKeyOf(entry, card).value_or(card);
  finding.removes_card = removes;
  finding.count = count;
  return finding;
}

TEST(CardCheckTextTest, EachFindingIsOneLine) {
  const FindingCase cases[] = {
      {Finding(CardFault::kBadIndexMonth, 2, CardIndexEntry{3, 13}, {3, 0}, true),
       "No.2: 索引の月 13 もカードの月 0 も不正です。カードを削除します。"},
      {Finding(CardFault::kBadIndexMonth, 2, CardIndexEntry{3, 13}, {3, 4}),
       "No.2: 索引の月 13 は不正です。カードのコード 3・月 4で索引を作り直します。"},
      {Finding(CardFault::kMissingIndexEntry, 5, std::nullopt, {0, 0}, true),
       "No.5: 索引がなく、カードの月 0 も不正です。カードを削除します。"},
      {Finding(CardFault::kMissingIndexEntry, 5, std::nullopt, {7, 3}),
       "No.5: 索引がありません。カードのコード 7・月 3で索引を作り直します。"},
      {Finding(CardFault::kLostCardMonth, 4, CardIndexEntry{4, 5}, {4, 0}),
       "No.4: カードの月 0 は不正です。索引のコード 4・月 5をカードに書きます。"},
      {Finding(CardFault::kLostCardMonth, 4, CardIndexEntry{4, 5}, {0, 5}),
       "No.4: カードのコード 0 は不正です。索引のコード 4・月 5をカードに書きます。"},
      {Finding(CardFault::kIndexPastCards, 9, std::nullopt, {}, false, 2),
       "索引 No.9～No.10 はカードの後ろを指しています。削除します。"},
      {Finding(CardFault::kPartialCard, 0, std::nullopt, {}, false, 1500),
       "CaData.rkv の終わりに半端な 1500 バイトがあります。削除します。"},
      {Finding(CardFault::kPartialIndexEntry, 0, std::nullopt, {}, false, 2),
       "IdData.rkv の終わりに半端な 2 バイトがあります。削除します。"},
      {Finding(CardFault::kCodeNotInMaster, 3, CardIndexEntry{99, 4}, {99, 4}),
       "No.3: コード 99 は従業員マスターにありません（カードは残します）。"},
      {Finding(CardFault::kCodeNotInMaster, 3, CardIndexEntry{98, 4}, {99, 0}),
       "No.3: コード 98 は従業員マスターにありません（カードは残します）。"},
      {Finding(CardFault::kIndexDiffersFromCard, 6, CardIndexEntry{1, 4}, {2, 4}),
       "No.6: 索引（コード 1・月 4）とカード（コード 2・月 4）が違います。索引をカードに"
       "合わせます。"},
  };
  for (const FindingCase& c : cases) {
    EXPECT_EQ(FindingText(c.finding), c.text);
    EXPECT_EQ(c.text.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace rokuvane
