// The daily pay summary's page: a reference dump of a short period, and what the print leaves
// of the printer's settings.

#include "print/day_summary.h"

#include <gtest/gtest.h>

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
  ASSERT_GT(texts.size(), 5u);
  const double heading = printer.TextWidth(texts[3].text);
  EXPECT_NE(texts[3].text.find("日  付"), std::string::npos);
  for (std::size_t i = 4; i + 1 < texts.size(); ++i) {
    EXPECT_DOUBLE_EQ(printer.TextWidth(texts[i].text), heading) << texts[i].text;
  }
  const RecordedText& totals = texts[texts.size() - 2];
  const RecordedText& note = texts.back();
  EXPECT_NE(totals.text.find("1,257,068"), std::string::npos) << totals.text;
  EXPECT_EQ(note.text, "    " + CardPayDifferenceNote(SampleRun().summary));
  EXPECT_GT(note.y, totals.y);
  // Within the rule's width: the landscape page holds it.
  EXPECT_LE(printer.TextWidth(note.text), heading);
}

TEST(DaySummaryPrint, NoNoteWhenTheCardsAgree) {
  DaySummaryPrint run = SampleRun();
  run.summary.card_pay = run.summary.computed_card_pay = 1257068;
  RecordingPrinter printer;
  PrintDaySummary(printer, run);
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<RecordedText>& texts = pages[0].texts;
  EXPECT_NE(texts.back().text.find("合　計"), std::string::npos) << texts.back().text;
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
