#include "print/withholding_slip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fit.h"
#include "print/recording_printer.h"
#include "support/reference_dump.h"
#include "support/year_end_slip_builder.h"

namespace rokuvane {
namespace {

using testing::ExampleA;
using testing::ExamplePayer;
using testing::FirstTextOutOfItsBox;
using testing::MatchesReference;
using testing::YearEndSlipBuilder;

// The texts of a page, for a look at what it shows.
std::vector<std::string> Texts(const RecordedPage& page) {
  std::vector<std::string> texts;
  for (const RecordedText& text : page.texts) texts.push_back(text.text);
  return texts;
}

bool Shows(const RecordedPage& page, const std::string& text) {
  const std::vector<std::string> texts = Texts(page);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(WithholdingSlipTest, ExampleAMatchesTheReferencePage) {
  RecordingPrinter printer;
  ASSERT_TRUE(PrintWithholdingSlips(printer, {ExampleA().Build()}, ExamplePayer()));
  EXPECT_EQ(printer.EndedDocuments(), 1);
  EXPECT_EQ(printer.DocumentName(), "給与所得の源泉徴収票");
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].orientation, Orientation::kPortrait);
  EXPECT_EQ(FirstTextOutOfItsBox(pages[0]), "");
  for (const char* text : {"令和8年分　給与所得の源泉徴収票",
                           "8,970,000",
                           "6,973,000",
                           "4,826,102",
                           "41,400",
                           "1,386,102",
                           "120,000",
                           "50,000",
                           "76,500",
                           "380,000",
                           "620,000",
                           "47,000",
                           "410,000",
                           "14,800",
                           "若葉　太郎",
                           "ワカバ　タロウ",
                           "若葉　花子",
                           "若葉　トメ",
                           "特定親族　若葉　三郎",
                           "昭和",
                           "53",
                           "11",
                           "20",
                           "令和2年10月1日",
                           "住",
                           "10,928,600",
                           "みどり食品株式会社",
                           "0120-000-123",
                           "給料・賞与"}) {
    EXPECT_TRUE(Shows(pages[0], text)) << text;
  }
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/gensen_slip.txt"));
}

// The check the pages are held to sees a rule through a text, a text off the page and a cut.
TEST(WithholdingSlipTest, TheBoxCheckSeesWhatLeavesABox) {
  RecordedPage page;
  page.texts.push_back({20, 20, std::string(kMinchoFont), 10, "氏名"});
  page.lines.push_back({10, 20, 30, 20});  // along the text's top: touching it is fine
  page.lines.push_back({20, 10, 20, 40});  // along its left edge
  EXPECT_EQ(FirstTextOutOfItsBox(page), "");
  page.lines.push_back({22, 10, 22, 40});
  EXPECT_NE(FirstTextOutOfItsBox(page).find("crossed by the rule at x 22"), std::string::npos);
  page.lines.back() = {10, 21, 30, 21};
  EXPECT_NE(FirstTextOutOfItsBox(page).find("crossed by the rule at y 21"), std::string::npos);
  page.lines.pop_back();
  page.texts.push_back({195, 20, std::string(kMinchoFont), 10, "はみ出し"});
  EXPECT_NE(FirstTextOutOfItsBox(page).find("leaves the page"), std::string::npos);
  page.texts.back() = {50, 50, std::string(kMinchoFont), 10, "長い名…"};
  EXPECT_NE(FirstTextOutOfItsBox(page).find("was cut"), std::string::npos);
  EXPECT_EQ(FirstTextOutOfItsBox(page, true), "");
}

TEST(WithholdingSlipTest, NoSlipPrintsNothing) {
  RecordingPrinter printer;
  EXPECT_FALSE(PrintWithholdingSlips(printer, {}, ExamplePayer()));
  EXPECT_TRUE(printer.Pages().empty());
  EXPECT_EQ(printer.EndedDocuments(), 0);
}

// Long texts everywhere: the address goes on over its second line, names and notes grow smaller
// or are cut, figures only grow smaller; nothing runs over a rule or off the page.
TEST(WithholdingSlipTest, LongTextsStayInsideTheirBoxes) {
  const std::string long_name = "長谷川原田三十郎左衛門之助太郎冠者右衛門";
  YearEndSlipBuilder builder = ExampleA();
  builder
      .Employee(32767, long_name, "ハセガワハラダサンジュウロウザエモンノスケタロウカジャウエモン")
      .Address(
          "青葉県みどり市若葉町一丁目2番3号　みどり若葉グリーンハイツ東館ペントハウス2001号室"
          "の奥の部屋",
          "青葉県みどり市");
  for (int i = 0; i < 6; ++i) {
    builder.Dependant({long_name, long_name}, {{2015, 1, 2}, 0, true, Disability::kNone, false});
  }
  builder.Input().pay = 19999999;
  builder.Input().withheld = 999999999;
  SlipPayer payer = ExamplePayer();
  payer.address = std::string(60, '9') + "番地";
  payer.name = long_name + long_name;
  payer.telephone = "0120-000-123 内線 12345678";
  RecordingPrinter printer;
  ASSERT_TRUE(PrintWithholdingSlips(printer, {builder.Build()}, payer));
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(FirstTextOutOfItsBox(pages[0], true), "");
  // The address's second line starts after the blank before the building's name.
  EXPECT_TRUE(Shows(pages[0], "青葉県みどり市若葉町一丁目2番3号"));
  // The figures are whole.
  EXPECT_TRUE(Shows(pages[0], "19,999,999"));
  EXPECT_TRUE(Shows(pages[0], "32767"));
}

// An employee not adjusted: the pay, the tax withheld and the social insurance; the rest blank.
TEST(WithholdingSlipTest, AnEmployeeNotAdjustedHasOnlyPayTaxAndSocialInsurance) {
  YearEndInput in;
  in.year = 2026;
  in.pay = 21000000;
  in.withheld = 3600000;
  in.social_insurance = 1200000;
  in.housing_loan_credit = 100000;
  YearEndSlipBuilder builder(in);
  builder.Employee(3, "高給　取子", "コウキュウ　トリコ").Left({2026, 6, 30}).Marks({.otsu = true});
  RecordingPrinter printer;
  ASSERT_TRUE(PrintWithholdingSlips(printer, {builder.Build()}, ExamplePayer()));
  const RecordedPage page = printer.Pages().at(0);
  EXPECT_EQ(FirstTextOutOfItsBox(page), "");
  EXPECT_TRUE(Shows(page, "21,000,000"));
  EXPECT_TRUE(Shows(page, "3,600,000"));
  EXPECT_TRUE(Shows(page, "1,200,000"));
  EXPECT_FALSE(Shows(page, "100,000"));
  EXPECT_FALSE(Shows(page, "1,040,000"));
  // 退職 and 乙欄 marked, the date of leaving in its era.
  int marks = 0;
  for (const std::string& text : Texts(page)) marks += text == "○";
  EXPECT_EQ(marks, 2);
  EXPECT_TRUE(Shows(page, "30"));
}

// One page per slip, in the order given.
TEST(WithholdingSlipTest, EachSlipHasItsPage) {
  RecordingPrinter printer;
  ASSERT_TRUE(PrintWithholdingSlips(printer, {ExampleA().Build(), testing::ExampleB().Build()},
                                    ExamplePayer()));
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Shows(pages[0], "若葉　太郎"));
  EXPECT_TRUE(Shows(pages[1], "桜井　誠"));
  EXPECT_TRUE(Shows(pages[1], "26,100"));
  EXPECT_EQ(FirstTextOutOfItsBox(pages[1]), "");
}

}  // namespace
}  // namespace rokuvane
