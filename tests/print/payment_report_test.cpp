#include "print/payment_report.h"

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
using testing::ExampleB;
using testing::ExamplePayer;
using testing::FirstTextOutOfItsBox;
using testing::MatchesReference;
using testing::YearEndSlipBuilder;

// A third employee of example A's town, not adjusted.
YearEndSlip NotAdjusted() {
  YearEndInput in;
  in.year = 2026;
  in.pay = 21000000;
  in.withheld = 3600000;
  in.social_insurance = 1200000;
  YearEndSlipBuilder builder(in);
  builder.Employee(3, "高給　取子", "コウキュウ　トリコ")
      .Address("青葉県みどり市本町3番地", "青葉県みどり市")
      .Born({1970, 2, 1});
  return builder.Build();
}

bool Shows(const RecordedPage& page, const std::string& text) {
  for (const RecordedText& t : page.texts) {
    if (t.text == text) return true;
  }
  return false;
}

TEST(PaymentReportTest, SlipsGoByMunicipalityWhereTheFirstStands) {
  const std::vector<YearEndSlip> slips = {ExampleA().Build(), ExampleB().Build(), NotAdjusted()};
  const std::vector<MunicipalityReport> reports = ReportsByMunicipality(slips);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].municipality, "青葉県みどり市");
  ASSERT_EQ(reports[0].slips.size(), 2u);
  EXPECT_EQ(reports[0].slips[0], &slips[0]);
  EXPECT_EQ(reports[0].slips[1], &slips[2]);
  // The pay of both, the annual tax of the one adjusted and the tax withheld of the other.
  EXPECT_EQ(reports[0].pay, 8970000 + 21000000);
  EXPECT_EQ(reports[0].tax, 41400 + 3600000);
  EXPECT_EQ(reports[1].municipality, "青葉県さくら町");
  EXPECT_EQ(reports[1].pay, 4390000);
  EXPECT_EQ(reports[1].tax, 26100);
  EXPECT_TRUE(ReportsByMunicipality({}).empty());
}

// Each municipality's 総括表 before its employees' 個人別明細書, which name it.
TEST(PaymentReportTest, MatchesTheReferencePages) {
  const std::vector<YearEndSlip> slips = {ExampleA().Build(), ExampleB().Build(), NotAdjusted()};
  RecordingPrinter printer;
  ASSERT_TRUE(PrintPaymentReports(printer, slips, ExamplePayer()));
  EXPECT_EQ(printer.EndedDocuments(), 1);
  EXPECT_EQ(printer.DocumentName(), "給与支払報告書");
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 5u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(FirstTextOutOfItsBox(pages[i]), "") << "page " << i + 1;
  }
  EXPECT_TRUE(Shows(pages[0], "令和8年分　給与支払報告書（総括表）"));
  EXPECT_TRUE(Shows(pages[0], "青葉県みどり市長　殿"));
  EXPECT_TRUE(Shows(pages[0], "3人")) << "受給者総人員: every employee";
  EXPECT_TRUE(Shows(pages[0], "2人")) << "報告人員: those of the town";
  EXPECT_TRUE(Shows(pages[0], "29,970,000円"));
  EXPECT_TRUE(Shows(pages[0], "3,641,400円"));
  EXPECT_TRUE(Shows(pages[0], "令和8年1月分から12月分まで"));
  EXPECT_TRUE(Shows(pages[0], "総務部　山本"));
  EXPECT_TRUE(Shows(pages[1], "令和8年分　給与支払報告書（個人別明細書）"));
  EXPECT_TRUE(Shows(pages[1], "提出先　青葉県みどり市"));
  EXPECT_TRUE(Shows(pages[1], "若葉　太郎"));
  EXPECT_TRUE(Shows(pages[2], "高給　取子"));
  EXPECT_TRUE(Shows(pages[3], "青葉県さくら町長　殿"));
  EXPECT_TRUE(Shows(pages[3], "1人"));
  EXPECT_TRUE(Shows(pages[4], "桜井　誠"));
  EXPECT_TRUE(MatchesReference(printer.Dump(), "print/payment_report.txt"));
}

TEST(PaymentReportTest, ASlipWithoutAMunicipalityIsReportedAsSuch) {
  YearEndSlip slip = ExampleB().Build();
  slip.municipality.clear();
  RecordingPrinter printer;
  ASSERT_TRUE(PrintPaymentReports(printer, {slip}, ExamplePayer()));
  const std::vector<RecordedPage> pages = printer.Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Shows(pages[0], "（提出先の市区町村の登録がありません）"));
  EXPECT_TRUE(Shows(pages[1], "提出先　（提出先の市区町村の登録がありません）"));
}

TEST(PaymentReportTest, NoSlipPrintsNothing) {
  RecordingPrinter printer;
  EXPECT_FALSE(PrintPaymentReports(printer, {}, ExamplePayer()));
  EXPECT_TRUE(printer.Pages().empty());
  EXPECT_EQ(printer.EndedDocuments(), 0);
}

}  // namespace
}  // namespace rokuvane
