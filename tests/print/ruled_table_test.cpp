#include "print/ruled_table.h"

#include <gtest/gtest.h>

#include "print/recording_printer.h"

namespace rokuvane {
namespace {

TEST(RuledTable, MeasuresColumnsInBlanksAndRulesOnlyTheRowsAskedFor) {
  RecordingPrinter printer;
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontSize(72 / 25.4 * 4);  // a 4 mm em: a blank is 2 mm wide, a line 4 mm high
  printer.SetDrawWidth(3);
  RuledTable table(printer, 10, 20, {3, 5});
  EXPECT_EQ(table.RowH(), 5);
  EXPECT_EQ(table.Edges(), (std::vector<double>{10, 17, 28}));

  table.Cell(1, 1, "ab");
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 25.5);
  table.Rule(0);  // nothing printed on the page yet: no rules
  table.Rule(2);
  EXPECT_DOUBLE_EQ(printer.CurrentX(), 28);
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 30);
  EXPECT_EQ(printer.Dump(),
            "page 1 portrait\n"
            "  text 17.50 25.50 ＭＳ 明朝 11.34 [ab]\n"
            "  line 10.00 20.00 10.00 30.00 w3\n"
            "  line 17.00 20.00 17.00 30.00 w3\n"
            "  line 28.00 20.00 28.00 30.00 w3\n"
            "  line 10.00 20.00 28.00 20.00 w3\n"
            "  line 10.00 25.00 28.00 25.00 w3\n"
            "  line 10.00 30.00 28.00 30.00 w3\n");
}

}  // namespace
}  // namespace rokuvane
