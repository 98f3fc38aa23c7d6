#pragma once
// A company folder for the review of the grades (forms/grade_review.h), which the grades
// window and the tool's grades read. Closing on the 20th, paid on the 25th of the card month,
// with the cards of 2026:
//   1 山田 太郎  computed, fixed 300,000 all year (+ 10,000 commuting): 310,000 is grade 23,
//                one above the 300,000 (grade 22) he has from September 2025
//   2 鈴木 一郎  typed amounts: not reviewed
//   3 佐藤 花子  computed part-timer, hourly: April 17 days, May 16, June 18
//   4 高橋 次郎  computed, fixed 200,000 to June and 260,000 from July: a revision candidate

#include <filesystem>

#include "store/card_files.h"
#include "store/company_file.h"
#include "store/employee_details.h"
#include "store/employee_file.h"
#include "store/employee_insurance.h"
#include "store/insured_work.h"
#include "store/pay_class.h"
#include "store/pay_item_slots.h"
#include "store/social_insurance_rules.h"

namespace rokuvane::testing {

// Closing on the 20th, paid on the 25th of the card month.
inline CompanyRecord GradeReviewCompany() {
  CompanyRecord company;
  company.Sya = "等級商会";
  company.Sime = 20;
  company.Dan = 16;
  company.GinFuriHi = 25;
  company.KyuSiha = 0;
  company.Ver = "131";
  return company;
}

inline SocialInsuranceRules ShippedSocialInsuranceRules() {
  return ReadSocialInsuranceRules(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" /
                                  kSocialInsuranceFolderName);
}

inline CardRecord GradeReviewCard(std::int16_t ku, std::int32_t rate, std::int32_t base_pay,
                                  std::int16_t days) {
  CardRecord card;
  card.ku = ku;
  card.Kyu[0] = rate;
  card.KihonG = base_pay;
  card.TeaG[kCommutingAllowanceSlot] = 10000;
  card.Nissu = days;
  card.Sime = 20;
  card.Dan = 16;
  return card;
}

inline void WriteGradeReviewCompany(const std::filesystem::path& folder) {
  {
    RecordFile company = OpenCompanyFile(folder / kCompanyFileName);
    WriteCompany(company, GradeReviewCompany());
  }
  {
    RecordFile employees = OpenEmployeeFile(EmployeeFilePath(folder.string()));
    const char* names[] = {"山田 太郎", "鈴木 一郎", "佐藤 花子", "高橋 次郎"};
    for (std::int16_t code = 1; code <= 4; ++code) {
      EmployeeRecord employee = NewEmployeeRecord(GradeReviewCompany());
      employee.Code = code;
      employee.Nama = names[code - 1];
      employee.Ver = "131";
      WriteEmployee(employees, code, employee);
    }
  }
  EmployeeDetails details;
  const auto computed = [&details](std::int16_t code, std::int32_t standard) {
    EmployeeInsurance insurance;
    insurance.mode = InsuranceMode::kComputed;
    insurance.health = {{{2025, 9}, standard}};
    insurance.pension = {{{2025, 9}, standard}};
    SetEmployeeInsurance(details, code, insurance);
  };
  computed(1, 300000);
  computed(3, 98000);
  computed(4, 200000);
  SetInsuredWork(details, 3, InsuredWorkKind::kPartTime);
  details.Write(EmployeeDetailsPath(folder.string()));

  std::filesystem::create_directories(folder / "2026");
  CardFiles files(folder / "2026");
  const auto write = [&files](std::int16_t code, std::int16_t month, CardRecord card) {
    WriteCard(files, NextCardRecordNo(files), card, code, month, code);
  };
  for (std::int16_t month = 1; month <= 12; ++month) {
    write(1, month, GradeReviewCard(kPayFixed, 300000, 300000, 0));
    write(2, month, GradeReviewCard(kPayFixed, 500000, 500000, 0));
    const std::int32_t fixed = month < 7 ? 200000 : 260000;
    write(4, month, GradeReviewCard(kPayFixed, fixed, fixed, 0));
  }
  write(3, 4, GradeReviewCard(kPayHourly, 1000, 100000, 17));
  write(3, 5, GradeReviewCard(kPayHourly, 1000, 90000, 16));
  write(3, 6, GradeReviewCard(kPayHourly, 1000, 120000, 18));
}

}  // namespace rokuvane::testing
