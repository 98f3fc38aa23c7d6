#include "print/printer_choice.h"

#include <gtest/gtest.h>

#include "print/sheet_options.h"

namespace rokuvane {
namespace {

const std::vector<PrinterEntry> kInstalled = {
    {"Office", "ipp://office"},      {"Microsoft XPS Document Rendering", "XPSPort:"},
    {"Office copy", "ipp://office"}, {"Rendering", "none"},
    {"Label", "usb://label"},
};

TEST(PrinterChoice, RenderingDriversAreNotListedAndPortsFollowTheirEntries) {
  const std::vector<PrinterEntry> listed = ListedPrinters(kInstalled);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].DeviceName, "Office");
  EXPECT_EQ(listed[1].DeviceName, "Office copy");
  EXPECT_EQ(listed[1].Port, "ipp://office");
  EXPECT_EQ(listed[2].DeviceName, "Label");
  EXPECT_EQ(listed[2].Port, "usb://label");
  // The test is on the exact word: "rendering" in lower case is another name.
  EXPECT_EQ(ListedPrinters({{"rendering queue", "p"}}).size(), 1u);
}

TEST(PrinterChoice, PositionTakesTheSavedNameThenTheCurrentPrinter) {
  const std::vector<PrinterEntry> listed = ListedPrinters(kInstalled);
  EXPECT_EQ(PrinterPosition(listed, "Label", "Office"), 2u);
  EXPECT_EQ(PrinterPosition(listed, "Gone", "Office copy"), 1u);
  EXPECT_EQ(PrinterPosition(listed, "", "Office"), 0u);
  EXPECT_EQ(PrinterPosition(listed, "Gone", "Also gone"), std::nullopt);
  EXPECT_EQ(PrinterPosition(listed, "Rendering", ""), std::nullopt) << "not in the list";
  EXPECT_EQ(PrinterPosition({}, "Office", "Office"), std::nullopt);
}

TEST(PrinterChoice, WarnsOnlyForAnotherNameOnTheDefaultPort) {
  EXPECT_EQ(SharedPortWarning({"Office copy", "ipp://office"}, "Office", "ipp://office"),
            "選択された [Office copy] は、現在の規定のプリンターと違います。\r"
            "使用する場合は、[Office copy] に接続を切り替えてください。\r"
            "または、規定のプリンター [Office] に設定を変えてください。");
  EXPECT_EQ(SharedPortWarning({"Office", "ipp://office"}, "Office", "ipp://office"), std::nullopt);
  EXPECT_EQ(SharedPortWarning({"Label", "usb://label"}, "Office", "ipp://office"), std::nullopt);
}

TEST(SheetOptions, EnablingFollowsTheSheetsAndTheirScope) {
  EXPECT_EQ(SheetOptionsEnabling(false, SheetScope::kPayClasses),
            (SheetOptionsEnabled{false, false, std::nullopt}));
  EXPECT_EQ(SheetOptionsEnabling(false, SheetScope::kSelected),
            (SheetOptionsEnabled{false, false, std::nullopt}));
  EXPECT_EQ(SheetOptionsEnabling(true, SheetScope::kPayClasses),
            (SheetOptionsEnabled{true, true, false}));
  EXPECT_EQ(SheetOptionsEnabling(true, SheetScope::kSelected),
            (SheetOptionsEnabled{false, true, true}));
}

}  // namespace
}  // namespace rokuvane
