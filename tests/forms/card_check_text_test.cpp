#include "forms/card_check_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

TEST(CardCheckTextTest, Messages) {
  EXPECT_EQ(CheckRepairQuestion(2),
            "2件の不正なデータを検出しました。\r不正なデータを削除しますか？");
  EXPECT_EQ(CheckRepairedMessage(2),
            "2件の不正なデータを削除しました。Rokuvaneを再起動してください。");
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
  finding.removes_card = removes;
  finding.count = count;
  return finding;
}

TEST(CardCheckTextTest, EachFindingIsOneLine) {
  const FindingCase cases[] = {
      {Finding(CardFault::kBadIndexMonth, 2, CardIndexEntry{3, 13}, {3, 4}, true),
       "No.2: 索引の月 13 は不正です。カードを削除します。"},
      {Finding(CardFault::kMissingIndexEntry, 5, std::nullopt, {0, 0}, true),
       "No.5: 索引がなく、カードの月 0 も不正です。カードを削除します。"},
      {Finding(CardFault::kMissingIndexEntry, 5, std::nullopt, {7, 3}),
       "No.5: 索引がありません。カードのコード 7・月 3で索引を作り直します。"},
      {Finding(CardFault::kLostCardMonth, 4, CardIndexEntry{4, 5}, {4, 0}),
       "No.4: カードの月 0 は不正です。索引のコード 4・月 5をカードに書きます。"},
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
       "No.6: 索引（コード 1・月 4）とカード（コード 2・月 4）が違います（修復では索引をカードに"
       "合わせます）。"},
  };
  for (const FindingCase& c : cases) {
    EXPECT_EQ(FindingText(c.finding), c.text);
    EXPECT_EQ(c.text.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace rokuvane
