#include "forms/tax_table_form.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/table_2007.h"

namespace rokuvane {
namespace {

using testing::Table2007;

std::map<std::string, std::string> TextsOf(const TaxTableRecord& record) {
  std::map<std::string, std::string> texts;
  for (const TaxTableBox& box : TaxTableBoxes(record)) texts[box.name] = box.text;
  return texts;
}

TaxTableEntry Read(const std::map<std::string, std::string>& texts) {
  return ReadTaxTableEntry([&texts](const std::string& name) { return texts.at(name); });
}

TEST(TaxTableBoxesTest, EveryFieldHasItsBoxInTheWindowsOrder) {
  const std::vector<TaxTableBox> boxes = TaxTableBoxes(Table2007());
  ASSERT_EQ(boxes.size(), 6u + 6 + 6 + 3 + 5 + 5 + 5 + 2);
  EXPECT_EQ(boxes.front().name, "Text1(0)");
  EXPECT_EQ(boxes[6].name, "Text2(0)");
  EXPECT_EQ(boxes[6].kind, TaxTableBoxKind::kPercent);
  EXPECT_EQ(boxes[20].name, "Text4(2)");
  EXPECT_EQ(boxes[boxes.size() - 3].name, "Text7(4)");
  EXPECT_EQ(boxes[boxes.size() - 2], (TaxTableBox{"Nen", TaxTableBoxKind::kYear, "2007"}));
  EXPECT_EQ(boxes.back(), (TaxTableBox{"Tuki", TaxTableBoxKind::kMonth, "1"}));
}

TEST(TaxTableBoxesTest, AmountsAreGroupedAndPercentsPlain) {
  TaxTableRecord record;
  record.Text1[5] = 1250000;
  record.Text2[1] = 40;
  record.Text7[4] = -1234;
  record.NenTuki = 200204;
  auto texts = TextsOf(record);
  EXPECT_EQ(texts["Text1(5)"], "1,250,000");
  EXPECT_EQ(texts["Text2(1)"], "40");
  EXPECT_EQ(texts["Text7(4)"], "-1,234");
  EXPECT_EQ(texts["Nen"], "2002");
  EXPECT_EQ(texts["Tuki"], "4");
}

TEST(ReadTaxTableEntryTest, TheShownTextsReadBackAsTheRecord) {
  const TaxTableEntry entry = Read(TextsOf(Table2007()));
  EXPECT_TRUE(entry.refused_box.empty()) << entry.check.message;
  EXPECT_EQ(entry.record, Table2007());
}

TEST(ReadTaxTableEntryTest, ValidityIsYearTimes100PlusMonthAndEmptyTableBoxesAreZero) {
  auto texts = TextsOf(TaxTableRecord{});
  texts["Text3(2)"] = "";
  texts["Text1(1)"] = " 1,500 ";
  texts["Nen"] = "2002";
  texts["Tuki"] = "4";
  const TaxTableEntry entry = Read(texts);
  ASSERT_TRUE(entry.refused_box.empty()) << entry.check.message;
  EXPECT_EQ(entry.record.NenTuki, 200204);
  EXPECT_EQ(entry.record.Text3[2], 0);
  EXPECT_EQ(entry.record.Text1[1], 1500);
}

TEST(ReadTaxTableEntryTest, TheFirstBoxThatIsNoNumberIsRefused) {
  struct Case {
    const char* box;
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           Case{"Text1(3)", "12a", "[ 12a ] は無効な値です。\r金額を数字で入力してください。"},
           Case{"Text4(1)", "３８０００",
                "[ ３８０００ ] は無効な値です。\r金額を数字で入力してください。"},
           Case{"Text7(0)", "2147483648",
                "[ 2147483648 ] は無効な値です。\r金額を数字で入力してください。"},
           Case{"Text2(2)", "x", "[ x ] は無効な値です。\r0から100までの範囲で入力してください。"},
           Case{"Text6(4)", "101",
                "[ 101 ] は無効な値です。\r0から100までの範囲で入力してください。"},
           Case{"Text6(0)", "5.5", "[ 5.5 ] は無効な値です。\r整数で入力してください。"},
           Case{"Nen", "二〇〇二",
                "[ 二〇〇二 ] は無効な値です。\r1から9999までの範囲で入力してください。"},
           Case{"Tuki", "13", "[ 13 ] は無効な値です。\r1から12までの範囲で入力してください。"},
           Case{"Tuki", "0", "[ 0 ] は無効な値です。\r1から12までの範囲で入力してください。"},
           Case{"Nen", "", "有効となる年と月を入力してください。"},
           Case{"Tuki", " ", "有効となる年と月を入力してください。"},
       }) {
    auto texts = TextsOf(Table2007());
    texts[c.box] = c.text;
    const TaxTableEntry entry = Read(texts);
    EXPECT_EQ(entry.refused_box, c.box) << c.text;
    EXPECT_FALSE(entry.check.passed);
    EXPECT_EQ(entry.check.message, c.message);
    EXPECT_EQ(entry.check.title, "入力エラー");
    EXPECT_TRUE(entry.check.critical);
  }
}

TEST(ReadTaxTableEntryTest, OnlyTheFirstRefusedBoxIsReported) {
  auto texts = TextsOf(Table2007());
  texts["Text5(1)"] = "?";
  texts["Text3(0)"] = "!";
  texts["Tuki"] = "";
  EXPECT_EQ(Read(texts).refused_box, "Text3(0)");
}

}  // namespace
}  // namespace rokuvane
