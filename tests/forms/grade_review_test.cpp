#include "forms/grade_review.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/employee_file.h"
#include "store/employee_insurance.h"
#include "store/pay_class.h"
#include "store/pay_item_slots.h"
#include "support/grade_review_fixture.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;

using testing::GradeReviewCompany;
using testing::ShippedSocialInsuranceRules;
using testing::WriteGradeReviewCompany;

class GradeReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.path();
    WriteGradeReviewCompany(folder_);
  }

  GradeReview Review(const std::map<std::int16_t, InsuredWorkKind>& kinds = {}) {
    return ReviewGrades(folder_, 2026, GradeReviewCompany(), ShippedSocialInsuranceRules(), kinds);
  }

  TempDir dir_;
  std::filesystem::path folder_;
};

TEST_F(GradeReviewTest, ProposesTheSeptemberGradesOfTheComputedEmployees) {
  const GradeReview review = Review();
  EXPECT_EQ(review.problem, "");
  EXPECT_EQ(review.from, (YearMonth{2026, 9}));
  ASSERT_EQ(review.employees.size(), 3U);  // the typed employee is not reviewed
  const GradeProposal& yamada = review.employees[0];
  EXPECT_EQ(yamada.code, 1);
  EXPECT_EQ(yamada.name, "山田 太郎");
  EXPECT_EQ(yamada.average.average, 310000);  // a fixed wage counts its 31, 30 and 31 days
  EXPECT_EQ(yamada.current_health, 300000);
  EXPECT_EQ(yamada.current_grade, 22);
  EXPECT_EQ(yamada.proposed, (GradeStep{23, 320000, 320000}));
  EXPECT_EQ(yamada.difference, 1);
  EXPECT_TRUE(yamada.candidates.empty());

  // The part-timer's May of 16 days is left out: (110,000 + 130,000) / 2 = 120,000, grade 9.
  const GradeProposal& sato = review.employees[1];
  EXPECT_EQ(sato.kind, InsuredWorkKind::kPartTime);
  EXPECT_FALSE(sato.average.months[1].counted);
  EXPECT_EQ(sato.average.average, 120000);
  EXPECT_EQ(sato.proposed, (GradeStep{8, 118000, 118000}));
  EXPECT_EQ(sato.current_grade, 5);
  EXPECT_EQ(sato.difference, 3);
}

TEST_F(GradeReviewTest, AChangeOfFixedPayTwoGradesAwayIsACandidate) {
  const GradeReview review = Review();
  const GradeProposal& takahashi = review.employees[2];
  EXPECT_EQ(takahashi.average.average, 210000);
  EXPECT_EQ(takahashi.difference, 1);
  ASSERT_EQ(takahashi.candidates.size(), 1U);
  const RevisionCandidate& candidate = takahashi.candidates[0];
  EXPECT_EQ(candidate.change.month, 7);
  EXPECT_EQ(candidate.grade, (GradeStep{21, 280000, 280000}));
  EXPECT_EQ(candidate.current, 17);
  EXPECT_EQ(candidate.difference, 4);
  EXPECT_EQ(candidate.from, (YearMonth{2026, 10}));
  EXPECT_EQ(CandidateText(candidate),
            "2026年7月支払から固定的賃金が上がりました。3か月の平均 270,000円は 21等級 "
            "280,000円で、現在より 4等級上です。2026年10月分から随時改定の候補です。");
}

TEST_F(GradeReviewTest, AChangePaidInJanuaryIsSeenAgainstDecembersCard) {
  // 山田 was paid 200,000 in December 2025 and had its grade (17) until the change.
  std::filesystem::create_directories(folder_ / "2025");
  {
    CardFiles files(folder_ / "2025");
    CardRecord december = testing::GradeReviewCard(kPayFixed, 200000, 200000, 0);
    WriteCard(files, NextCardRecordNo(files), december, 1, 12, 1);
  }
  EmployeeDetails details = EmployeeDetails::Read(EmployeeDetailsPath(folder_.string()));
  EmployeeInsurance insurance = EmployeeInsuranceOf(details, 1);
  insurance.health = {{{2025, 9}, 200000}};
  SetEmployeeInsurance(details, 1, insurance);
  details.Write(EmployeeDetailsPath(folder_.string()));

  const GradeReview review = Review();
  const GradeProposal& yamada = review.employees[0];
  ASSERT_EQ(yamada.candidates.size(), 1U);
  EXPECT_EQ(yamada.candidates[0].change.year, 2026);
  EXPECT_EQ(yamada.candidates[0].change.month, 1);
  EXPECT_EQ(yamada.candidates[0].difference, 23 - 17);
  EXPECT_EQ(yamada.candidates[0].from, (YearMonth{2026, 4}));
  // The year before's own pay is not April to June of this one.
  EXPECT_EQ(yamada.average.average, 310000);
}

TEST_F(GradeReviewTest, AKindChosenInTheWindowCountsItsDays) {
  // As a short-time worker (11 days) her May of 16 days counts too.
  const GradeReview review = Review({{3, InsuredWorkKind::kShortTime}});
  const GradeProposal& sato = review.employees[1];
  EXPECT_EQ(sato.kind, InsuredWorkKind::kShortTime);
  EXPECT_EQ(sato.average.required_days, 11);
  EXPECT_EQ(sato.average.average, (110000 + 100000 + 130000) / 3);
}

TEST_F(GradeReviewTest, AcceptingSetsTheGradesFromSeptemberAndKeepsTheEarlierOnes) {
  const GradeReview review = Review({{3, InsuredWorkKind::kShortTime}});
  EmployeeDetails details = EmployeeDetails::Read(EmployeeDetailsPath(folder_.string()));
  AcceptProposal(details, review.employees[1], review.from);
  const EmployeeInsurance sato = EmployeeInsuranceOf(details, 3);
  const std::vector<StandardFrom> expected = {{{2025, 9}, 98000}, {{2026, 9}, 110000}};
  EXPECT_EQ(sato.health, expected);
  EXPECT_EQ(sato.pension, expected);
  EXPECT_EQ(InsuredWorkOf(details, 3), InsuredWorkKind::kShortTime);
  // Accepted again, the September grades are replaced, not added.
  GradeProposal again = review.employees[1];
  again.proposed = GradeStep{9, 126000, 126000};
  AcceptProposal(details, again, review.from);
  EXPECT_EQ(EmployeeInsuranceOf(details, 3).health.back(), (StandardFrom{{2026, 9}, 126000}));
  EXPECT_EQ(EmployeeInsuranceOf(details, 3).health.size(), 2U);
  // Nothing else changed: 山田's grades are his own.
  EXPECT_EQ(EmployeeInsuranceOf(details, 1).health.size(), 1U);
}

TEST_F(GradeReviewTest, WithoutAGradeTableNothingIsProposed) {
  const GradeReview review =
      ReviewGrades(folder_, 2026, GradeReviewCompany(), SocialInsuranceRules{});
  EXPECT_TRUE(review.employees.empty());
  EXPECT_EQ(review.problem, "2026年9月分からの標準報酬月額の等級表がありません。");
}

TEST_F(GradeReviewTest, WithoutTheBaseDaysNothingIsProposed) {
  SocialInsuranceRules rules = ShippedSocialInsuranceRules();
  rules.base_days.reset();
  const GradeReview review = ReviewGrades(folder_, 2026, GradeReviewCompany(), rules);
  EXPECT_TRUE(review.employees.empty());
  EXPECT_EQ(review.problem, "標準報酬月額を決める支払基礎日数の規則がありません。");
}

TEST(GradeReviewNoMaster, AFolderWithoutAnEmployeeMasterHasNoOneAndGetsNone) {
  TempDir dir;
  const GradeReview review =
      ReviewGrades(dir.path(), 2026, GradeReviewCompany(), ShippedSocialInsuranceRules());
  EXPECT_TRUE(review.employees.empty());
  EXPECT_EQ(review.problem, "");
  EXPECT_FALSE(std::filesystem::exists(EmployeeFilePath(dir.path().string())));
}

TEST(GradeReviewTexts, MonthsGradesAndDifferences) {
  EXPECT_EQ(PaidMonthText({2026, 4, 1, 310000, 31, true}), "310,000円 31日");
  EXPECT_EQ(PaidMonthText({2026, 5, 1, 90000, 16, false}), "90,000円 16日 除外");
  EXPECT_EQ(PaidMonthText({2026, 6, 0, 0, 0, false}), "なし");
  EXPECT_EQ(GradeText(22, 300000), "22等級 300,000円");
  EXPECT_EQ(DifferenceText(2), "+2");
  EXPECT_EQ(DifferenceText(0), "0");
  EXPECT_EQ(DifferenceText(-1), "-1");
}

}  // namespace
}  // namespace rokuvane
