// The daily pay summary's table texts and its CSV file: byte for byte, and read back.

#include "forms/day_summary_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/text_table.h"
#include "support/exact_yen.h"

namespace rokuvane {
namespace {

using testing::Amounts;

// A tiny CSV reader as a spreadsheet reads the file: quoted fields with doubled quotes, rows
// ended by CR LF, the byte-order mark first.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  EXPECT_EQ(text.substr(0, 3), kUtf8Bom);
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 3; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(row.empty() && field.empty()) << "the last row is not ended";
  return rows;
}

// Two dated days of a three-day period; the third has nothing. "四捨五入" (Com_Hasu 0).
DaySummary SmallSummary() {
  DaySummary summary;
  summary.days[0].date = CalendarDate{2010, 4, 1};
  summary.days[0].weekday = Amounts(12000.4, 600, 300, 1);
  summary.days[1].date = CalendarDate{2010, 4, 2};
  summary.days[1].holiday = Amounts(1000.5, 0, 0.5, 2);
  summary.days[2].date = CalendarDate{2010, 4, 3};
  summary.card_pay = summary.computed_card_pay = 13902;  // the cards agree with the totals
  return summary;
}

TEST(DaySummaryTable, RowsHoldTheDatesTheValuesAndTheTotals) {
  const std::vector<DaySummaryRow> rows = DaySummaryRows(SmallSummary());
  ASSERT_EQ(rows.size(), 4u);
  // The pay takes in the premiums as shown: 12,000 + 600 + 300.
  EXPECT_EQ(rows[0], (DaySummaryRow{"2010/04/01", "12,900", "600", "300", "1", "12,900", "600",
                                    "300", "1", "0", "0", "0", "0"}));
  // Halves go up: 1,000.5 is 1,001 and the late night's 0.5 is 1, so the pay is 1,002.
  EXPECT_EQ(rows[1], (DaySummaryRow{"2010/04/02", "1,002", "0", "1", "2", "0", "0", "0", "0",
                                    "1,002", "0", "1", "2"}));
  EXPECT_EQ(rows[2][0], "2010/04/03");
  EXPECT_EQ(rows[2][1], "0");
  EXPECT_EQ(rows[3], (DaySummaryRow{"合　計", "13,902", "600", "301", "3", "12,900", "600", "300",
                                    "1", "1,002", "0", "1", "2"}));
}

TEST(DaySummaryTable, HeadingsAreTheGridsRowZero) {
  EXPECT_EQ(DaySummaryHeadings(),
            (DaySummaryRow{"日付", "給与計", "残業計", "深夜計", "人数計", "給与", "残業手当",
                           "深夜手当", "人数", "給与", "残業手当", "深夜手当", "人数"}));
}

TEST(DaySummaryTable, CsvIsByteForByteTheTableWithItsGroupLabels) {
  DaySummary summary;
  summary.days[0].date = CalendarDate{2010, 4, 1};
  summary.days[0].weekday = Amounts(1234.0, 0, 0, 1);
  summary.card_pay = summary.computed_card_pay = 1234;
  const std::string head =
      "\xEF\xBB\xBF"
      ",平日・休日分合計,,,,平　日　分,,,,休　日　分,,,\r\n"
      "日付,給与計,残業計,深夜計,人数計,給与,残業手当,深夜手当,人数,給与,残業手当,深夜手当,人数\r\n"
      "2010/04/01,\"1,234\",0,0,1,\"1,234\",0,0,1,0,0,0,0\r\n"
      "合　計,\"1,234\",0,0,1,\"1,234\",0,0,1,0,0,0,0\r\n";
  EXPECT_EQ(DaySummaryCsv(summary), head);
  // When the cards hold another amount, the note is a last row of one field.
  summary.card_pay = summary.computed_card_pay = 1235;
  EXPECT_EQ(DaySummaryCsv(summary),
            head +
                "\"カードは月ごとに端数を処理するため、給与計の合計がカードの基本給与と時間外給与"
                "の計 1,235円より1円少なくなっています。\"\r\n");
}

TEST(DaySummaryTable, CsvReadsBackToTheSameHeadingsRowsTotalsAndNote) {
  DaySummary summary = SmallSummary();
  summary.card_pay = summary.computed_card_pay = 13900;
  const std::vector<std::vector<std::string>> read = ReadCsv(DaySummaryCsv(summary));
  const std::vector<DaySummaryRow> rows = DaySummaryRows(summary);
  ASSERT_EQ(read.size(), rows.size() + 3);
  EXPECT_EQ(read[0][1], kDaySummaryBothLabel);
  EXPECT_EQ(read[0][5], kDaySummaryWeekdayLabel);
  EXPECT_EQ(read[0][9], kDaySummaryHolidayLabel);
  const DaySummaryRow& headings = DaySummaryHeadings();
  EXPECT_EQ(read[1], std::vector<std::string>(headings.begin(), headings.end()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(read[r + 2], std::vector<std::string>(rows[r].begin(), rows[r].end())) << r;
  }
  const std::vector<std::string>& totals = read[read.size() - 2];
  EXPECT_EQ(totals[0], "合　計");
  EXPECT_EQ(totals[1], "13,902");
  EXPECT_EQ(read.back(), (std::vector<std::string>{CardPayDifferenceNote(summary)}));
  EXPECT_NE(read.back()[0].find("13,900円より2円多く"), std::string::npos) << read.back()[0];
}

TEST(TableCsv, QuotesOnlyWhereNeeded) {
  struct Case {
    const char* text;
    const char* field;
  };
  for (const Case& c : {Case{"plain", "plain"}, Case{"", ""}, Case{"1,234", "\"1,234\""},
                        Case{"say \"hi\"", "\"say \"\"hi\"\"\""},
                        Case{"two\nlines", "\"two\nlines\""}, Case{"cr\rhere", "\"cr\rhere\""},
                        Case{" padded", "\" padded\""}, Case{"全角、読点", "全角、読点"}}) {
    EXPECT_EQ(CsvField(c.text), c.field) << c.text;
  }
  EXPECT_EQ(TableCsv({}), std::string(kUtf8Bom));
  EXPECT_EQ(TableCsv({{"a", "b"}, {"c"}}),
            "\xEF\xBB\xBF"
            "a,b\r\nc\r\n");
}

}  // namespace
}  // namespace rokuvane
