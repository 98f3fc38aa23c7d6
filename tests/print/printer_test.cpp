#include "print/printer.h"

#include <gtest/gtest.h>

#include "print/recording_printer.h"

namespace rokuvane {
namespace {

TEST(NumberItem, HasALeadingBlankOrMinusAndATrailingBlank) {
  EXPECT_EQ(NumberItem(5), " 5 ");
  EXPECT_EQ(NumberItem(0), " 0 ");
  EXPECT_EQ(NumberItem(-12), "-12 ");
}

TEST(MeasurePage, RoundsDevicePixelsToWholeMillimetres) {
  // A4 at 600 dpi: 2.4 twips a pixel, 56.7 twips a millimetre.
  PageMeasurements page = MeasurePage(DeviceCaps{4961, 7016, 100, 130, 2.4, 2.4});
  EXPECT_EQ(page.PageW, 210);
  EXPECT_EQ(page.PageH, 297);
  EXPECT_EQ(page.OffX, 4);
  EXPECT_EQ(page.OffY, 6);
}

TEST(RecordingPrinter, ItemsFollowOneAnotherUntilTheLineIsEnded) {
  RecordingPrinter printer;
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontName(kGothicFont);
  printer.SetFontSize(72 / 25.4 * 4);  // a 4 mm em
  PrintLine line{printer, 10};
  line.SetPrintX(10);
  line << "ab"
       << "全角" << std::int64_t{5};
  EXPECT_DOUBLE_EQ(printer.CurrentX(), 10 + 4 + 8 + 6);
  line.NewPrintLine();
  EXPECT_DOUBLE_EQ(printer.CurrentX(), 10);
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 4);
  printer.Line(0, 1, 20, 1);
  printer.NewPage();
  printer.EndDoc();

  std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].texts.size(), 3u);
  EXPECT_DOUBLE_EQ(pages[0].texts[1].x, 14);
  EXPECT_EQ(pages[0].texts[2].text, " 5 ");
  EXPECT_EQ(printer.Dump(),
            "page 1 portrait\n"
            "  text 10.00 0.00 ＭＳ ゴシック 11.34 [ab]\n"
            "  text 14.00 0.00 ＭＳ ゴシック 11.34 [全角]\n"
            "  text 22.00 0.00 ＭＳ ゴシック 11.34 [ 5 ]\n"
            "  line 0.00 1.00 20.00 1.00 w1\n");
}

TEST(RecordingPrinter, TheDumpShowsControlCharactersOfATextAsQuestionMarks) {
  // A name from a damaged card: neither a line break nor a terminal escape reaches the dump.
  RecordingPrinter printer;
  printer.SetFontName(kGothicFont);
  printer.SetFontSize(10);
  printer.PrintText("a\nb\x1b[2J\x7f\t山田");
  printer.EndDoc();
  ASSERT_EQ(printer.Pages().size(), 1u);
  EXPECT_EQ(printer.Pages()[0].texts[0].text, "a\nb\x1b[2J\x7f\t山田");  // recorded as printed
  EXPECT_EQ(printer.Dump(),
            "page 1 portrait\n"
            "  text 0.00 0.00 ＭＳ ゴシック 10.00 [a?b?[2J??山田]\n");
}

TEST(RecordingPrinter, SelectsOnlyAListedPrinter) {
  RecordingPrinter printer({{"A", "usb://a"}, {"B", "ipp://b"}});
  EXPECT_FALSE(printer.SelectPrinter("C"));
  EXPECT_EQ(printer.DeviceName(), "A");
  EXPECT_TRUE(printer.SelectPrinter("B"));
  EXPECT_EQ(printer.Port(), "ipp://b");
  printer.TrackDefault();
  EXPECT_EQ(printer.DeviceName(), "A");
}

}  // namespace
}  // namespace rokuvane
