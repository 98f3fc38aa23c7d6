// The daily pay summary's page: a reference dump of a short period, and what the print leaves
// of the printer's settings.

#include "print/day_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "print/recording_printer.h"
#include "support/exact_yen.h"
#include "support/reference_dump.h"

namespace rokuvane {
namespace {

using testing::Amounts;

DaySummaryPrint SampleRun() {
  DaySummaryPrint run;
  run.company.Sya = "ロクヴェイン商店  ";
  run.DataYear = "2010";
  run.MonthText = "2";
  DaySummary& summary = run.summary;
  const auto dates = DaySummarySlotDates(2010, 2, 25);  // 26 January to 25 February
  for (int s = 0; s < kDaySummarySlots; ++s) summary.days[s].date = dates[s];
  summary.days[0].weekday = Amounts(12000.4, 600, 300, 1);
  summary.days[1].holiday = Amounts(1234567, 0, 0.5, 2);
  summary.days[30].weekday = Amounts(9600, 0, 0, 1);
  // The cards round the late night's half yen of the month away with another day's fraction.
  summary.card_pay = summary.computed_card_pay = 1257067;
  return run;
}

TEST(DaySummaryPrint, MatchesTheReferencePage) {
  RecordingPrinter printer;
  PrintDaySummary(printer, SampleRun());
  EXPECT_TRUE(testing::MatchesReference(printer.Dump(), "print/day_summary.txt"));
}

// Each figure stands under its heading: every line of the table, dates of the short format and
// the totals included, is as wide as the heading line. The note on the cards follows alone.
TEST(DaySummaryPrint, FiguresStandUnderTheirHeadingsAndTheNoteFollows) {
  RecordingPrinter printer;
  PrintDaySummary(printer, SampleRun());
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<RecordedText>& texts = pages[0].texts;
  ASSERT_GT(texts.size(), 4u);
  const RecordedText& heading = texts[3];
  EXPECT_NE(heading.text.find("日  付"), std::string::npos);
  // After the date, twelve headings of nine columns, each after a blank.
  const double column = printer.TextWidth(std::string(10, ' '));
  const double dates_end = heading.x + printer.TextWidth(heading.text) - 12 * column;
  std::map<double, std::vector<RecordedText>> rows;
  for (std::size_t i = 4; i + 1 < texts.size(); ++i) rows[texts[i].y].push_back(texts[i]);
  ASSERT_EQ(rows.size(), 32u);  // 31 days and the totals
  for (const auto& [y, row] : rows) {
    ASSERT_EQ(row.size(), 13u) << y;
    EXPECT_DOUBLE_EQ(row[0].x + printer.TextWidth(row[0].text), dates_end) << row[0].text;
    for (std::size_t k = 1; k < row.size(); ++k) {
      EXPECT_DOUBLE_EQ(row[k].x + printer.TextWidth(row[k].text), dates_end + k * column)
          << row[0].text << " " << k;
    }
  }
  const std::vector<RecordedText>& totals = rows.rbegin()->second;
  const RecordedText& note = texts.back();
  EXPECT_NE(totals[1].text.find("1,257,068"), std::string::npos) << totals[1].text;
  EXPECT_EQ(note.text, "    " + CardPayDifferenceNote(SampleRun().summary));
  EXPECT_GT(note.y, totals[0].y);
  // Within the rule's width: the landscape page holds it.
  EXPECT_LE(printer.TextWidth(note.text), printer.TextWidth(heading.text));
}

TEST(DaySummaryPrint, NoNoteWhenTheCardsAgree) {
  DaySummaryPrint run = SampleRun();
  run.summary.card_pay = run.summary.computed_card_pay = 1257068;
  RecordingPrinter printer;
  PrintDaySummary(printer, run);
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<RecordedText>& texts = pages[0].texts;
  // Nothing after the totals row.
  const auto totals = std::find_if(texts.begin(), texts.end(), [](const RecordedText& text) {
    return text.text.find("合　計") != std::string::npos;
  });
  ASSERT_NE(totals, texts.end());
  for (const RecordedText& text : texts) EXPECT_LE(text.y, totals->y) << text.text;
}

TEST(DaySummaryPrint, AFigureLongerThanItsColumnIsMadeSmaller) {
  DaySummaryPrint run = SampleRun();
  run.summary.days[30].weekday = Amounts(12345678, 0, 0, 1);  // its row and the totals
  RecordingPrinter printer;
  PrintDaySummary(printer, run);
  const double nine_columns = printer.TextWidth(std::string(9, ' '));
  std::vector<std::string> smaller;
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  for (const RecordedText& text : pages[0].texts) {
    if (text.size == 12) continue;
    smaller.push_back(text.text);
    // The recording printer's widths grow with the size.
    EXPECT_LE(printer.TextWidth(text.text) * text.size / 12, nine_columns + 1e-9) << text.text;
  }
  EXPECT_EQ(smaller,
            (std::vector<std::string>{"12,345,678", "12,345,678", "13,593,146", "12,358,578"}));
}

TEST(DaySummaryPrint, IsOneLandscapePageInThePrintersOwnUnit) {
  RecordingPrinter printer;
  ASSERT_EQ(printer.Scale(), ScaleMode::kTwips);
  PrintDaySummary(printer, SampleRun());
  EXPECT_EQ(printer.Scale(), ScaleMode::kTwips);  // no scale of its own
  EXPECT_EQ(printer.EndedDocuments(), 1);
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].orientation, Orientation::kLandscape);
  // A rule under the headings, one under each of the 31 days and one under the totals.
  EXPECT_EQ(pages[0].lines.size(), 33u);
  for (const RecordedText& text : pages[0].texts) {
    EXPECT_EQ(text.font, kMinchoFont);
    EXPECT_EQ(text.size, 12);
  }
}

TEST(DaySummaryPrint, PrintsOnlyTheDatedSlots) {
  DaySummaryPrint run = SampleRun();
  for (int s = 28; s < kDaySummarySlots; ++s) run.summary.days[s].date.reset();
  RecordingPrinter printer;
  PrintDaySummary(printer, run);
  EXPECT_EQ(printer.Pages().at(0).lines.size(), 30u);
}

}  // namespace
}  // namespace rokuvane
