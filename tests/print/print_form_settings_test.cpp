#include "print/print_form_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "store/profile.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;

std::string Key(const std::filesystem::path& path, const char* key) {
  return ReadIniString(path, kPrintFormSection, key, "<missing>");
}

void WriteKeys(const std::filesystem::path& path,
               const std::vector<std::pair<const char*, const char*>>& keys) {
  for (const auto& [key, value] : keys) WriteIniString(path, kPrintFormSection, key, value);
}

TEST(PrintFormKeys, FirstLoadTakesTheDefaultsAndWritesOnlyTheSheetKeys) {
  TempDir dir;
  const auto ini = dir / "rokuvane.ini";
  const PrintItemChoices loaded = LoadPrintItemChoices(ini);
  EXPECT_EQ(loaded, PrintItemChoices{});
  // Every pay class gets its sheets, the fixed wages too.
  EXPECT_EQ(loaded.Check1, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(Key(ini, "5"), "1");
  EXPECT_EQ(Key(ini, "6"), "0");
  for (const char* untouched : {"0", "1", "2", "3", "4"}) {
    EXPECT_EQ(Key(ini, untouched), "<missing>") << untouched;
  }
}

TEST(PrintFormKeys, KeyFiveRestoresTheSheetsAndTheirScopeWithoutKeyOne) {
  TempDir dir;
  const auto ini = dir / "rokuvane.ini";
  // Keys "0", "2", "3", "4" alone are not looked at while key "1" is empty.
  WriteKeys(ini, {{"5", "0"}, {"6", "1"}, {"0", "1"}, {"2", "0"}, {"3", "0"}, {"4", "0"}});
  PrintItemChoices expected;
  expected.Keisan = false;
  expected.OpKeisan = SheetScope::kSelected;
  EXPECT_EQ(LoadPrintItemChoices(ini), expected);
  EXPECT_EQ(Key(ini, "5"), "0") << "a stored key 5 is not rewritten";
  EXPECT_EQ(Key(ini, "6"), "1");
}

TEST(PrintFormKeys, KeyOneRestoresThePayClassesAndTheLists) {
  TempDir dir;
  const auto ini = dir / "rokuvane.ini";
  WriteKeys(ini, {{"0", "1"}, {"1", "0"}, {"2", "1"}, {"3", "0"}, {"4", "1"}});
  PrintItemChoices expected;
  expected.Check1 = {true, false, true};
  expected.Itiran = false;
  EXPECT_EQ(LoadPrintItemChoices(ini), expected);
}

TEST(PrintFormKeys, AMissingBoxKeyBesideKeyOneIsClear) {
  TempDir dir;
  const auto ini = dir / "rokuvane.ini";
  // Only key "1" was kept: the others read empty, which checks nothing.
  WriteKeys(ini, {{"1", "1"}, {"5", "junk"}, {"6", "7"}});
  const PrintItemChoices loaded = LoadPrintItemChoices(ini);
  EXPECT_EQ(loaded.Check1, (std::array<bool, 3>{false, true, false}));
  EXPECT_FALSE(loaded.Itiran);
  EXPECT_FALSE(loaded.Daicho);
  EXPECT_FALSE(loaded.Keisan) << "only \"1\" checks a box";
  EXPECT_EQ(loaded.OpKeisan, SheetScope::kPayClasses) << "only \"1\" is the selection";
}

TEST(PrintFormKeys, StoredDefaultsLoadBackAsStored) {
  TempDir dir;
  const auto ini = dir / "rokuvane.ini";
  PrintItemChoices stored;
  stored.Houtei = true;
  stored.Check1 = {true, true, false};
  stored.Itiran = false;
  stored.Daicho = true;
  stored.Keisan = false;
  stored.OpKeisan = SheetScope::kSelected;
  StorePrintItemChoices(ini, stored);
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"0", "1"}, {"1", "1"}, {"2", "0"}, {"3", "0"},
      {"4", "1"}, {"5", "0"}, {"6", "1"}, {"7", "1"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(Key(ini, key), value) << key;
  EXPECT_EQ(LoadPrintItemChoices(ini), stored);
}

TEST(PrintFormKeys, PrinterChoiceAndFaxDriver) {
  TempDir dir;
  const auto ini = dir / "rokuvane.ini";
  EXPECT_EQ(ReadPrinterChoice(ini).Printer, "");
  EXPECT_FALSE(ReadPrinterChoice(ini).OpPrn);
  EXPECT_EQ(ReadFaxPrinter(ini), "");

  WritePrinterChoice(ini, {"事務所のプリンタ", true});
  EXPECT_EQ(Key(ini, "Printer"), "事務所のプリンタ");
  EXPECT_EQ(Key(ini, "OpPrn"), "True");
  EXPECT_TRUE(ReadPrinterChoice(ini).OpPrn);
  WritePrinterChoice(ini, {"", false});
  EXPECT_EQ(Key(ini, "OpPrn"), "False");
  for (const char* other : {"true", "1", "TRUE"}) {
    WriteIniString(ini, kPrintFormSection, "OpPrn", other);
    EXPECT_FALSE(ReadPrinterChoice(ini).OpPrn) << other << ": only \"True\" chooses it";
  }

  WriteFaxPrinter(ini, "Fax Queue");
  EXPECT_EQ(ReadFaxPrinter(ini), "Fax Queue");
}

}  // namespace
}  // namespace rokuvane
