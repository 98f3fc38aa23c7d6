#include "forms/card_entry.h"

#include <gtest/gtest.h>

#include "store/commuting_settings.h"

namespace rokuvane {
namespace {

TEST(CardDays, LabelsAndDatesOfThePeriod) {
  // Closing day 20, March 2023: 21-28 February, three slots February lacks, then 1-20 March;
  // with 15 rows the second grid starts on 5 March.
  CardRecord card;
  card.Sime = 20;
  card.Dan = 15;
  card.KyuHi[0][2] = 1;
  card.KyuHi[0][10] = 1;  // a slot without a date shows no mark
  const CardDayRows rows = CardDays(card, 2023, 3);
  EXPECT_EQ(rows.labels[0][1], "21");
  EXPECT_EQ(rows.labels[0][2], "休22");
  EXPECT_EQ(rows.labels[0][8], "28");
  for (int r : {9, 10, 11}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rows.labels[0][r], "");
    EXPECT_FALSE(rows.dated[0][r]);
  }
  EXPECT_EQ(rows.labels[0][12], "1 ");
  EXPECT_TRUE(rows.dated[0][12]);
  EXPECT_EQ(rows.labels[0][16], "");  // beyond the first grid's 15 rows
  EXPECT_EQ(rows.labels[1][1], "5 ");
  EXPECT_EQ(rows.labels[1][16], "20");
  EXPECT_EQ(rows.labels[0][0], "");
  EXPECT_FALSE(rows.dated[0][0]);
  EXPECT_EQ(rows.closing_text, "月20日〆分");
}

TEST(CardMonthText, PastFutureAndThisMonth) {
  const CalendarDate today{2024, 5, 20};
  EXPECT_EQ(CardMonthText({2024, 5, 19}, today, 2024, 4, 5), "過去分");
  EXPECT_EQ(CardMonthText({2024, 5, 20}, today, 2024, 4, 5), "未来分");  // pay day is today
  EXPECT_EQ(CardMonthText({2024, 6, 25}, today, 2024, 6, 5), "未来分");
  // The start-up month reads as this month even when its pay date has passed.
  EXPECT_EQ(CardMonthText({2024, 5, 10}, today, 2024, 5, 5), "今月分");
  // ... but not in another year folder.
  EXPECT_EQ(CardMonthText({2023, 6, 10}, today, 2023, 5, 5), "過去分");
}

TEST(CardLabels, StandardTimes) {
  CardRecord card;
  card.TeiST = "09:00";
  card.TeiEN = "18:00";
  EXPECT_EQ(StandardTimesText(card), "定時　09:00～18:00");
}

TEST(CardLabels, Commuting) {
  CardRecord card;
  card.Koutu = 0;
  card.Op = 1;
  EXPECT_EQ(CommutingText(card), "");
  card.Koutu = 1;
  card.Op = 0;
  card.koutuKei = kCommutingNone;  // no allowance: no fares either
  EXPECT_EQ(CommutingText(card), "");
  card.Op = 1;
  EXPECT_EQ(CommutingText(card), "");
  card.Op = 0;
  for (std::int16_t mode = 1; mode <= 3; ++mode) {
    card.koutuKei = mode;
    EXPECT_EQ(CommutingText(card), "運賃支給") << mode;
  }
  card.Op = 1;
  card.Gaso = 12.5f;
  EXPECT_EQ(CommutingText(card), "ｶﾞｿﾘﾝ単価:12.5円");
  card.Gaso = 15.0f;
  EXPECT_EQ(CommutingText(card), "ｶﾞｿﾘﾝ単価:15円");
  card.Gaso = 0.1f;
  EXPECT_EQ(CommutingText(card), "ｶﾞｿﾘﾝ単価:0.1円");
}

TEST(CardLabels, BreakListSkipsBlankStarts) {
  CardRecord card;
  card.KyuST[0] = "12:00";
  card.KyuEN[0] = "13:00";
  card.KyuST[1] = "     ";
  card.KyuEN[1] = "15:10";
  card.KyuST[7] = "27:00";
  card.KyuEN[7] = "";
  EXPECT_EQ(BreakListEntries(card),
            (std::vector<std::string>{"休 憩 時 間", "12:00～13:00", "27:00～"}));
  EXPECT_EQ(BreakListEntries(CardRecord{}), (std::vector<std::string>{"休 憩 時 間"}));
}

TEST(RegisterButtonCaption, EveryState) {
  struct Case {
    bool focused, changed, protected_paid;
    const char* expected;
  };
  for (const Case& c :
       {Case{false, false, false, "次へスキップ"}, Case{false, true, false, "登録 > 次"},
        Case{false, false, true, "次へ"}, Case{true, false, false, "[Enter]で次へスキップ"},
        Case{true, true, false, "[Enter]で登録 > 次"}, Case{true, false, true, "[Enter]で次へ"},
        Case{true, true, true, "[Enter]で次へ"}}) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(RegisterButtonCaption(c.focused, c.changed, c.protected_paid), c.expected);
  }
}

TEST(CodeBox, ValueOfTheText) {
  EXPECT_EQ(CodeBoxValue("12"), 12);
  EXPECT_EQ(CodeBoxValue("  007 "), 7);
  EXPECT_EQ(CodeBoxValue("32767"), 32767);
  for (const char* refused :
       {"", "   ", "0", "00", "abc", "12abc", "1.5", "-3", "+3", "32768", "99999999999999999999"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(CodeBoxValue(refused), std::nullopt);
  }
}

TEST(CodeBox, FindsTheFirstRecordWithTheCode) {
  // Record 2 is inactive (code 0); records 3 and 4 share a code.
  const std::vector<std::int16_t> code_by_record{0, 5, 0, 9, 9};
  EXPECT_EQ(FindEmployeeRecord(code_by_record, 5), 1);
  EXPECT_EQ(FindEmployeeRecord(code_by_record, 9), 3);
  EXPECT_EQ(FindEmployeeRecord(code_by_record, 7), std::nullopt);
  EXPECT_EQ(FindEmployeeRecord({}, 5), std::nullopt);
}

TEST(CodeBox, FindsTheNameEntryOfARecord) {
  const std::vector<std::int16_t> record_by_list_index{0, 3, 1};
  EXPECT_EQ(FindNameEntry(record_by_list_index, 1), 2);
  EXPECT_EQ(FindNameEntry(record_by_list_index, 3), 1);
  EXPECT_EQ(FindNameEntry(record_by_list_index, 0), std::nullopt);
  EXPECT_EQ(FindNameEntry(record_by_list_index, 2), std::nullopt);
}

TEST(NextNameEntry, WrapsAndReloadsASingleEmployee) {
  EXPECT_EQ(NextNameEntry(1, 4), (NextEntry{false, 2}));
  EXPECT_EQ(NextNameEntry(2, 4), (NextEntry{false, 3}));
  EXPECT_EQ(NextNameEntry(3, 4), (NextEntry{false, 1}));
  EXPECT_EQ(NextNameEntry(0, 4), (NextEntry{false, 1}));
  EXPECT_EQ(NextNameEntry(1, 2), (NextEntry{true, 1}));
}

TEST(ProgressText, PercentOrEmpty) {
  EXPECT_EQ(ProgressText(0), "処理中0%");
  EXPECT_EQ(ProgressText(0.5), "処理中50%");
  EXPECT_EQ(ProgressText(1.0 / 3), "処理中33%");
  EXPECT_EQ(ProgressText(0.999), "処理中99%");
  EXPECT_EQ(ProgressText(1), "処理中100%");
  EXPECT_EQ(ProgressText(2), "");
}

TEST(DeleteQuestions, Texts) {
  EXPECT_EQ(PaidCardDeleteQuestion(),
            "このデータは、給与支払済みです。過去のデータは、削除するべきではありません。"
            "それでも削除しますか？");
  EXPECT_EQ(ShownCardDeleteQuestion(),
            "現在表示されているｶｰﾄﾞを削除しますか？\r削除すると元には戻せません。");
  EXPECT_EQ(PaidMonthDeleteQuestion(4),
            "4月分は、給与支払済みです。過去のデータは、削除するべきではありません。"
            "それでも削除しますか？");
  EXPECT_EQ(MonthDeleteQuestion(11),
            "11月分のｶｰﾄﾞをすべて削除しますか？\r削除すると元には戻せません。");
}

}  // namespace
}  // namespace rokuvane
