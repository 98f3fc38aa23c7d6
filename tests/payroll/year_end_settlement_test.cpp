#include "payroll/year_end_settlement.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "payroll/pay_amounts.h"
#include "payroll/statement_rows.h"
#include "store/card_year_end.h"

namespace rokuvane {
namespace {

// Example B of the reference: withheld 51,845 with December's 6,963, annual tax 26,100.
EmployeeYearEnd ExampleB() {
  EmployeeYearEnd e;
  e.code = 3;
  e.input.year = 2026;
  e.input.withheld = 51845;
  e.input.last_pay_tax = 6963;
  e.result.adjusted = true;
  e.result.annual_tax = 26100;
  e.result.balance = 25745;
  e.result.set_against_last_pay = 6963;
  e.result.refund = 18782;
  return e;
}

// A shortfall: withheld 40,000 against an annual tax of 52,300.
EmployeeYearEnd Shortfall() {
  EmployeeYearEnd e = ExampleB();
  e.input.withheld = 40000;
  e.result.annual_tax = 52300;
  e.result.balance = -12300;
  e.result.set_against_last_pay = 0;
  e.result.refund = 0;
  e.result.collect = 12300;
  return e;
}

CardRecord DecemberCard() {
  CardRecord card;
  card.Code = 3;
  card.Tuki = 12;
  card.ku = 0;
  card.KihonG = 300000;
  card.KenG = 15000;
  card.NenG = 27450;
  card.KoyoG = 1800;
  card.GenG = 6963;
  return card;
}

TEST(YearEndSettlementTest, OnTheLastCardTheRefundIsFirstSetAgainstItsOwnTax) {
  const CardYearEndSettlement s =
      SettlementOf(ExampleB(), SettlementCard::kLastPaidInYear, DecemberCard());
  EXPECT_EQ(s.tax_year, 2026);
  EXPECT_EQ(s.set_against, 6963);
  EXPECT_EQ(s.refund, 18782);
  EXPECT_EQ(s.collect, 0);
  EXPECT_EQ(s.card_tax, 6963);
  EXPECT_EQ(s.withheld, 51845);
  EXPECT_EQ(s.annual_tax, 26100);
}

TEST(YearEndSettlementTest, OnJanuarysCardTheWholeExcessIsRefunded) {
  CardRecord january = DecemberCard();
  january.Tuki = 1;
  january.GenG = 7120;  // the next year's tax, not set against
  const CardYearEndSettlement s =
      SettlementOf(ExampleB(), SettlementCard::kFirstPaidInJanuary, january);
  EXPECT_EQ(s.card, SettlementCard::kFirstPaidInJanuary);
  EXPECT_EQ(s.set_against, 0);
  EXPECT_EQ(s.refund, 25745);
  EXPECT_EQ(s.card_tax, 7120);
}

TEST(YearEndSettlementTest, AShortfallIsCollectedOnEitherCard) {
  for (const SettlementCard choice :
       {SettlementCard::kLastPaidInYear, SettlementCard::kFirstPaidInJanuary}) {
    const CardYearEndSettlement s = SettlementOf(Shortfall(), choice, DecemberCard());
    EXPECT_EQ(s.collect, 12300);
    EXPECT_EQ(s.set_against + s.refund, 0);
  }
}

TEST(YearEndSettlementTest, RefusesWhatCannotBeSettled) {
  EmployeeYearEnd not_adjusted = ExampleB();
  not_adjusted.result.adjusted = false;
  not_adjusted.result.reason = NotAdjustedReason::kOtsuColumn;
  EXPECT_THROW(SettlementOf(not_adjusted, SettlementCard::kLastPaidInYear, DecemberCard()),
               std::invalid_argument);
  CardRecord less_tax = DecemberCard();
  less_tax.GenG = 5000;  // not the card the adjustment was made from
  EXPECT_THROW(SettlementOf(ExampleB(), SettlementCard::kLastPaidInYear, less_tax),
               std::invalid_argument);
}

TEST(YearEndSettlementTest, TheNetPayTakesTheSettlement) {
  CardRecord card = DecemberCard();
  const CardPayAmounts before = CardPayAmountsOf(card);
  EXPECT_EQ(before.NetPay, 300000 - 15000 - 27450 - 1800 - 6963);

  PutCardYearEnd(card, SettlementOf(ExampleB(), SettlementCard::kLastPaidInYear, card));
  const CardPayAmounts refunded = CardPayAmountsOf(card);
  EXPECT_EQ(refunded.year_end_set_against, 6963);
  EXPECT_EQ(refunded.year_end_refund, 18782);
  EXPECT_EQ(refunded.year_end_settlement, -25745);
  EXPECT_EQ(refunded.NetPay, before.NetPay + 25745);
  // The pay, the tax and what the year sums stay as the cards computed them.
  EXPECT_EQ(refunded.TotalPay, before.TotalPay);
  EXPECT_EQ(refunded.TaxableAmount, before.TaxableAmount);
  EXPECT_EQ(refunded.TotalPay - refunded.NetPay, refunded.kept_deductions);

  PutCardYearEnd(card, SettlementOf(Shortfall(), SettlementCard::kLastPaidInYear, card));
  const CardPayAmounts collected = CardPayAmountsOf(card);
  EXPECT_EQ(collected.year_end_collect, 12300);
  EXPECT_EQ(collected.NetPay, before.NetPay - 12300);

  ClearCardYearEnd(card);
  EXPECT_EQ(CardPayAmountsOf(card), before);
}

TEST(YearEndSettlementTest, TheStatementShowsItsOwnLines) {
  CardRecord card = DecemberCard();
  auto lines_of = [](const std::vector<StatementRow>& rows) {
    std::vector<std::string> texts;
    bool after_tax = false;
    for (const StatementRow& row : rows) {
      if (row.label == "源泉徴収　税額　") after_tax = true;
      if (after_tax) texts.push_back(StatementRowText(row));
    }
    return texts;
  };
  EXPECT_EQ(lines_of(StatementRows(card)),
            (std::vector<std::string>{"源泉徴収　税額　\t   6,963円\t",
                                      "差 引 支 給 額　\t 248,787円\t"}));

  PutCardYearEnd(card, SettlementOf(ExampleB(), SettlementCard::kLastPaidInYear, card));
  EXPECT_EQ(lines_of(StatementRows(card)),
            (std::vector<std::string>{
                "源泉徴収　税額　\t   6,963円\t", "年末調整充当額　\t  -6,963円\t",
                "年末調整還付　　\t -18,782円\t", "差 引 支 給 額　\t 274,532円\t"}));

  PutCardYearEnd(card, SettlementOf(Shortfall(), SettlementCard::kLastPaidInYear, card));
  EXPECT_EQ(
      lines_of(StatementRows(card)),
      (std::vector<std::string>{"源泉徴収　税額　\t   6,963円\t", "年末調整徴収　　\t  12,300円\t",
                                "差 引 支 給 額　\t 236,487円\t"}));
}

TEST(YearEndSettlementTest, ACardWhoseTaxMovedIsOutrun) {
  CardRecord card = DecemberCard();
  const CardYearEndSettlement s = SettlementOf(ExampleB(), SettlementCard::kLastPaidInYear, card);
  EXPECT_FALSE(SettlementOutrun(card, s));
  card.GenG = 7010;
  EXPECT_TRUE(SettlementOutrun(card, s));
}

TEST(YearEndSettlementTest, ChoiceNames) {
  EXPECT_EQ(SettlementCardNamed("last"), SettlementCard::kLastPaidInYear);
  EXPECT_EQ(SettlementCardNamed("january"), SettlementCard::kFirstPaidInJanuary);
  EXPECT_EQ(SettlementCardNamed("December"), std::nullopt);
  EXPECT_STREQ(SettlementCardName(SettlementCard::kFirstPaidInJanuary), "january");
}

}  // namespace
}  // namespace rokuvane
