#include "payroll/pay_amounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace rokuvane {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Every amount a distinct power of two, so that each term's sign shows.
CardRecord CardWithEveryAmount() {
  CardRecord card;
  card.KihonG = 1;
  card.ZanG = 2;
  card.ChisouG = 4;
  card.TeaG = {8, 16, 32, 64, 128};
  card.KyujituTea = 128;
  card.KyuNissu = 2;  // holiday allowance 256
  card.ChoKa = 512;
  card.ChoHi = 1024;
  card.KenG = 2048;
  card.NenG = 4096;
  card.KoyoG = 8192;
  card.KouG = {16384, 32768, 65536, 131072, 262144};
  card.GenG = 524288;
  return card;
}

TEST(CardPayAmountsTest, EveryTermWithItsSign) {
  const CardPayAmounts a = CardPayAmountsOf(CardWithEveryAmount());
  EXPECT_EQ(a.HolidayAllowance, 256);
  EXPECT_EQ(a.TaxableAllowances, 8 + 16 + 32 + 256);
  EXPECT_EQ(a.NonTaxableAllowances, 64 + 128);
  EXPECT_EQ(a.monthly_pay, 1 + 2 - 4 + 312 + 512);
  EXPECT_EQ(a.TotalPay, 823 + 192 + 1024);
  EXPECT_EQ(a.PreTaxDeductions, 2048 + 4096 + 8192 + 262144);
  EXPECT_EQ(a.TaxableAmount, 823 - 276480);
  EXPECT_EQ(a.AfterTaxDeductions, 16384 + 32768 + 65536 + 131072);
  EXPECT_EQ(a.kept_deductions, 276480 + 524288 + 245760);
  EXPECT_EQ(a.NetPay, 2039 - 276480 - 245760 - 524288);
  // Gross pay less net pay is exactly what the employer keeps.
  EXPECT_EQ(a.TotalPay - a.NetPay, a.kept_deductions);
}

TEST(CardPayAmountsTest, DamagedAmountsBeyondInt32AreSummedExactly) {
  CardRecord card;
  card.KihonG = std::numeric_limits<std::int32_t>::max();
  card.ZanG = std::numeric_limits<std::int32_t>::max();
  card.ChoHi = std::numeric_limits<std::int32_t>::max();
  card.KyujituTea = std::numeric_limits<std::int32_t>::max();
  card.KyuNissu = 32767;
  card.TeaG.fill(std::numeric_limits<std::int32_t>::max());
  card.KenG = std::numeric_limits<std::int32_t>::min();
  card.GenG = std::numeric_limits<std::int32_t>::max();
  card.KouG.fill(std::numeric_limits<std::int32_t>::max());

  const CardPayAmounts a = CardPayAmountsOf(card);
  EXPECT_EQ(a.HolidayAllowance, kInt32Max * 32767);
  EXPECT_EQ(a.TaxableAllowances, kInt32Max * (3 + 32767));
  EXPECT_EQ(a.NonTaxableAllowances, kInt32Max * 2);
  EXPECT_EQ(a.monthly_pay, kInt32Max * (2 + 3 + 32767));
  EXPECT_EQ(a.TotalPay, kInt32Max * (2 + 3 + 32767 + 2 + 1));
  EXPECT_EQ(a.PreTaxDeductions, kInt32Min + kInt32Max);
  EXPECT_EQ(a.TaxableAmount, a.monthly_pay - (kInt32Min + kInt32Max));
  EXPECT_EQ(a.AfterTaxDeductions, kInt32Max * 4);
  EXPECT_EQ(a.kept_deductions, kInt32Min + kInt32Max * 6);
  EXPECT_EQ(a.NetPay, kInt32Max * (32775 - 6) - kInt32Min);
}

}  // namespace
}  // namespace rokuvane
