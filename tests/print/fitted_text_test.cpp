#include "print/fitted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "print/recording_printer.h"

namespace rokuvane {
namespace {

// The recording printer in twips at 10 points: a full-width character is 200 wide and a line 200
// high, a half-width one 100 wide.
struct FitCase {
  const char* name;
  const char* text;
  double width;
  Overflow overflow;
  Align align;
  const char* dump;  // the page, empty when nothing is printed
  double end_x;
};

class FittedText : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedText, PrintsIntoTheWidthAndLeavesTheFontAndLineAsTheyWere) {
  const FitCase& c = GetParam();
  RecordingPrinter printer;
  printer.SetFontSize(10);
  printer.SetCurrentY(1000);

  PrintFitted(printer, c.text, c.width, c.overflow, c.align);

  EXPECT_EQ(printer.Dump(), std::string(c.dump));
  EXPECT_DOUBLE_EQ(printer.CurrentX(), c.end_x);
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 1000);
  EXPECT_DOUBLE_EQ(printer.FontSize(), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittedText,
    ::testing::Values(
        FitCase{"FitsAsItIs", "ab山", 400, Overflow::kClip, Align::kLeft,
                "page 1 portrait\n  text 0.00 1000.00 ＭＳ 明朝 10.00 [ab山]\n", 400},
        // 800 into 600: three quarters of the size, on the bottom of the line.
        FitCase{"ANameALittleTooLongShrinks", "山田太郎", 600, Overflow::kClip, Align::kLeft,
                "page 1 portrait\n  text 0.00 1050.00 ＭＳ 明朝 7.50 [山田太郎]\n", 600},
        // Half the size is the smallest: six characters fit, five and "…" are shown.
        FitCase{"ANameFarTooLongIsCutWithAnEllipsis", "山田太郎山田太郎山田太郎", 600,
                Overflow::kClip, Align::kLeft,
                "page 1 portrait\n  text 0.00 1100.00 ＭＳ 明朝 5.00 [山田太郎山…]\n", 600},
        FitCase{"NoBlankStandsBeforeTheEllipsis", "山田　太郎花子花子", 400, Overflow::kClip,
                Align::kLeft, "page 1 portrait\n  text 0.00 1100.00 ＭＳ 明朝 5.00 [山田…]\n", 300},
        // A figure is never cut: 1400 into 600 at a quarter point that fits.
        FitCase{"AFigureOnlyShrinks", "12,345,678,901", 600, Overflow::kShrink, Align::kLeft,
                "page 1 portrait\n  text 0.00 1115.00 ＭＳ 明朝 4.25 [12,345,678,901]\n", 595},
        FitCase{"NoRoomPrintsNothing", "山田", 0, Overflow::kClip, Align::kLeft, "", 0},
        // Right-aligned: ending at the cell's right edge, also when made smaller.
        FitCase{"RightAlignedEndsAtTheRightEdge", "(12)", 1000, Overflow::kShrink, Align::kRight,
                "page 1 portrait\n  text 600.00 1000.00 ＭＳ 明朝 10.00 [(12)]\n", 1000},
        FitCase{"RightAlignedAndShrunk", "(12,345,678)", 1000, Overflow::kShrink, Align::kRight,
                "page 1 portrait\n  text 10.00 1035.00 ＭＳ 明朝 8.25 [(12,345,678)]\n", 1000},
        FitCase{"NothingToPrint", "", 100, Overflow::kClip, Align::kLeft, "", 0}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rokuvane
