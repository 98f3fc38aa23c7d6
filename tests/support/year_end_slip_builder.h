#pragma once
// Year-end slips for the tests of the forms: the worked examples of the shipped rules with the
// names and addresses of a fictitious family, and a builder for the cases around them. The
// result is computed with the shipped rules of 令和8年分 (data/year_end/2026.txt), the year of
// every slip here. Header only: the layers below payroll link the support files too.

#include <string>
#include <utility>
#include <vector>

#include "payroll/year_end.h"
#include "payroll/year_end_rules.h"
#include "print/year_end_slip.h"
#include "support/year_end_rules_text.h"

namespace rokuvane::testing {

// The shipped rules of 令和8年分 (the print layer reads no rules folder: the text is parsed).
inline const YearEndRules& ShippedYearEndRules() {
  static const YearEndRules rules = ParseYearEndRules(ShippedText(), "2026.txt");
  return rules;
}

class YearEndSlipBuilder {
 public:
  explicit YearEndSlipBuilder(YearEndInput input = {}) { slip_.input = std::move(input); }

  YearEndSlipBuilder& Employee(std::int16_t code, std::string name, std::string kana) {
    slip_.code = code;
    slip_.name = std::move(name);
    slip_.kana = std::move(kana);
    return *this;
  }
  YearEndSlipBuilder& Address(std::string address, std::string municipality) {
    slip_.address = std::move(address);
    slip_.municipality = std::move(municipality);
    return *this;
  }
  YearEndSlipBuilder& Born(CalendarDate born) {
    slip_.born = born;
    return *this;
  }
  YearEndSlipBuilder& PaymentKind(std::string kind) {
    slip_.payment_kind = std::move(kind);
    return *this;
  }
  YearEndSlipBuilder& Joined(CalendarDate day) {
    slip_.joined = day;
    return *this;
  }
  YearEndSlipBuilder& Left(CalendarDate day) {
    slip_.left = day;
    return *this;
  }
  YearEndSlipBuilder& Marks(SlipMarks marks) {
    slip_.marks = marks;
    return *this;
  }
  YearEndSlipBuilder& Spouse(SlipPerson person, SpouseDeclaration declared) {
    slip_.spouse = std::move(person);
    slip_.input.spouse = declared;
    return *this;
  }
  YearEndSlipBuilder& Dependant(SlipPerson person, DependantDeclaration declared) {
    slip_.dependants.push_back(std::move(person));
    slip_.input.dependants.push_back(declared);
    return *this;
  }
  YearEndSlipBuilder& SpecificRelative(SlipPerson person, SpecificRelativeDeclaration declared) {
    slip_.specific_relatives.push_back(std::move(person));
    slip_.input.specific_relatives.push_back(declared);
    return *this;
  }
  YearEndSlipBuilder& Housing(HousingLoanBreakdown housing) {
    slip_.housing = std::move(housing);
    return *this;
  }
  YearEndInput& Input() { return slip_.input; }

  // The slip with its result computed.
  YearEndSlip Build() const {
    YearEndSlip slip = slip_;
    slip.result = ComputeYearEnd(ShippedYearEndRules(), slip.input);
    return slip;
  }

 private:
  YearEndSlip slip_;
};

// Example A of the reference (tax on the last pay left out, every kind of person, a housing
// loan), of a family living in a fictitious town. The same as tests/data/nencho/example_a.json.
inline YearEndSlipBuilder ExampleA() {
  YearEndInput in;
  in.year = 2026;
  in.pay = 8970000;
  in.social_insurance = 1300000;
  in.social_insurance_declared = 86102;
  in.withheld = 156670;
  in.life = {80000, 35000, 80000, 30000, 90000};
  in.earthquake = 42000;
  in.old_long_term = 14800;
  in.housing_loan_credit = 76500;
  in.income_adjustment_declared = true;
  YearEndSlipBuilder builder(in);
  builder.Employee(1, "若葉　太郎", "ワカバ　タロウ")
      .Address("青葉県みどり市若葉町一丁目2番3号　グリーンハイツ201号室", "青葉県みどり市")
      .Born({1978, 11, 20})
      .PaymentKind("給料・賞与")
      .Spouse({"若葉　花子", "ワカバ　ハナコ"}, {{1980, 5, 1}, 500000, Disability::kNone})
      .Dependant({"若葉　一郎", "ワカバ　イチロウ"},
                 {{2009, 4, 1}, 0, true, Disability::kNone, false})
      .Dependant({"若葉　次郎", "ワカバ　ジロウ"},
                 {{2006, 6, 15}, 0, true, Disability::kNone, false})
      .Dependant({"若葉　トメ", "ワカバ　トメ"},
                 {{1950, 3, 3}, 400000, true, Disability::kGeneral, true})
      .SpecificRelative({"若葉　三郎", "ワカバ　サブロウ"}, {{2005, 9, 9}, 1000000});
  HousingLoanBreakdown housing;
  housing.count = 1;
  housing.entries[0] = {CalendarDate{2020, 10, 1}, "住", 10928600};
  builder.Housing(housing);
  return builder;
}

// Example B: the last pay's tax computed, a spouse and one dependant, in another town.
inline YearEndSlipBuilder ExampleB() {
  YearEndInput in;
  in.year = 2026;
  in.pay = 4390000;
  in.social_insurance = 641525;
  in.withheld = 51845;
  in.last_pay_tax = 6963;
  in.life.old_general = 50200;
  in.life.new_pension = 56000;
  in.earthquake = 45000;
  YearEndSlipBuilder builder(in);
  builder.Employee(2, "桜井　誠", "サクライ　マコト")
      .Address("青葉県さくら町本町5番地", "青葉県さくら町")
      .Born({1986, 7, 7})
      .Spouse({"桜井　由美", "サクライ　ユミ"}, {{1985, 1, 10}, 0, Disability::kNone})
      .Dependant({"桜井　健", "サクライ　ケン"},
                 {{2001, 2, 3}, 0, false, Disability::kNone, false});
  return builder;
}

// The payer of the examples.
inline SlipPayer ExamplePayer() {
  return {"青葉県みどり市本町一丁目1番1号", "みどり食品株式会社", "0120-000-123", "総務部　山本"};
}

}  // namespace rokuvane::testing
