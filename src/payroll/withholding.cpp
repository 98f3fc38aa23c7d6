#include "payroll/withholding.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "payroll/exact_division.h"
#include "store/rate_files.h"

namespace rokuvane {
namespace {

// Money values carry four decimals: ten-thousandths of a yen.
using Money = std::int64_t;
constexpr Money kYen = kMoneyScale;

// Products beyond this many yen only come from a damaged table; they are held here so that the
// money value and the sums after it stay far inside int64.
constexpr double kProductLimitYen = 1e14;

std::int64_t FloorDivide(std::int64_t n, std::int64_t d) {
  std::int64_t quotient = n / d;
  if (n % d != 0 && n < 0) quotient -= 1;
  return quotient;
}

std::int32_t SaturateToInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value < std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

// The double rounded to four decimals, halves to even, exactly: the double is m * 2^(e - 53)
// with an integer m, so m * 10000 / 2^(53 - e) is rounded in integers rather than by multiplying
// in floating point, which would round a second time.
Money MoneyFromDouble(double yen) {
  if (yen > kProductLimitYen) yen = kProductLimitYen;
  if (yen < -kProductLimitYen) yen = -kProductLimitYen;
  int exponent = 0;
  double fraction = std::frexp(yen, &exponent);
  auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
  // |yen| <= 1e14 < 2^47, so exponent <= 47 and the shift is at least 6.
  int shift = 53 - exponent;
  if (shift >= 120) return 0;  // far below a ten-thousandth
  Int128 scaled = static_cast<Int128>(mantissa) * kMoneyScale;
  return static_cast<Money>(DivideHalfEven(scaled, static_cast<Int128>(1) << shift));
}

// The brackets of the printed monthly table: 1000 yen wide from 87000, 2000 from 99000 and 3000
// from 221000 up to 1130000.
constexpr std::int64_t kPrintedTableStart = 87000;
constexpr std::int64_t kPrintedTableEnd = 1130000;

std::int64_t PrintedBracketWidth(std::int64_t amount) {
  if (amount < 99000) return 1000;
  if (amount < 221000) return 2000;
  return 3000;
}

std::int64_t PrintedBracketStart(std::int64_t amount) {
  if (amount < 99000) return 87000;
  if (amount < 221000) return 99000;
  return 221000;
}

// The lower bound of the printed bracket holding `amount` (at least kPrintedTableStart).
std::int64_t PrintedBracketLowerBound(std::int64_t amount) {
  return amount - (amount - PrintedBracketStart(amount)) % PrintedBracketWidth(amount);
}

// The amount the printed table looks up for A0: the middle of its bracket.
std::int64_t PrintedTableAmount(std::int64_t amount) {
  if (amount < kPrintedTableStart) return 85000;
  if (amount >= kPrintedTableEnd) return amount;
  return PrintedBracketLowerBound(amount) + PrintedBracketWidth(amount) / 2;
}

// Column 甲 as a money value (whole tens of yen unless raw).
Money TaxKouMoney(std::int64_t amount, int dependents, TaxKouMode mode, const TaxTableRecord& table,
                  TaxMethod method) {
  bool imitate_table = mode == TaxKouMode::kNormal && method == TaxMethod::kTableLookUp;
  std::int64_t a = imitate_table ? PrintedTableAmount(amount) : amount;

  // Employment-income deduction. A × Text2 ÷ 100 has at most two decimals, so the four-decimal
  // product is exact. The deduction is rounded up by adding 0.999 yen (not 0.9999) and dropping
  // the fraction; the floor keeps that a rounding up for a negative deduction too.
  int i = 0;
  for (int j = 5; j >= 1; --j) {
    if (table.Text1[j] <= a) {
      i = j;
      break;
    }
  }
  Money deduction_money = a * table.Text2[i] * (kYen / 100) + Money{table.Text3[i]} * kYen;
  std::int64_t deduction = FloorDivide(deduction_money + 9990, kYen);

  // Taxable base; the spouse deduction Text4[0] is not used, a spouse counts as a dependent.
  // Every term is at most 2^62 in size, so the sum stays inside int64.
  std::int64_t base = a - deduction - std::int64_t{table.Text4[2]} -
                      std::int64_t{table.Text4[1]} * std::int64_t{dependents};

  int k = 0;
  for (int j = 4; j >= 1; --j) {
    if (base > table.Text5[j - 1]) {
      k = j;
      break;
    }
  }

  // The percentage is a single-precision value, and B times it is taken in double precision
  // (not as a float product), then kept as a four-decimal money value. The float's error shows
  // in the fourth decimal for large bases, and the column 乙 differences depend on it.
  float percent = static_cast<float>(table.Text6[k]) / 100.0f;
  double product = static_cast<double>(base) * static_cast<double>(percent);
  Money tax = MoneyFromDouble(product) - Money{table.Text7[k]} * kYen;

  if (mode != TaxKouMode::kRaw) {
    Money ten_yen = 10 * kYen;
    tax = static_cast<Money>(DivideHalfEven(tax, ten_yen)) * ten_yen;
  }
  if (imitate_table && tax < 100 * kYen) tax = 0;
  if (tax < 0) tax = 0;
  return tax;
}

}  // namespace

std::int32_t TaxKou(std::int32_t amount, int dependents, TaxKouMode mode,
                    const TaxTableRecord& table, TaxMethod method) {
  Money tax = TaxKouMoney(amount, dependents, mode, table, method);
  return SaturateToInt32(static_cast<std::int64_t>(DivideHalfEven(tax, kYen)));
}

std::int32_t TaxOtsu(std::int32_t amount, int dependents, const TaxTableRecord& table) {
  std::int64_t t = amount;
  std::int64_t tax = 0;
  if (t < kPrintedTableStart) {
    tax = t * 5 / 100;  // 5 %, the fraction dropped
  } else if (t > kPrintedTableEnd) {
    tax = 392800 + (t - kPrintedTableEnd) * 35 / 100;
  } else {
    std::int64_t lower = PrintedBracketLowerBound(t);
    auto high_amount = static_cast<std::int64_t>(DivideHalfEven(lower * 5, 2));
    auto low_amount = static_cast<std::int64_t>(DivideHalfEven(lower * 3, 2));
    // The raw column 甲 values keep their four decimals here: rounding them to yen first would
    // move differences that sit just above a half hundred (305000 yen: 53050.0008) onto the
    // even hundred below.
    Money difference = TaxKouMoney(high_amount, 0, TaxKouMode::kRaw, table, TaxMethod::kFormula) -
                       TaxKouMoney(low_amount, 0, TaxKouMode::kRaw, table, TaxMethod::kFormula);
    tax = static_cast<std::int64_t>(DivideHalfEven(difference, 100 * kYen)) * 100;
  }
  tax -= std::int64_t{2530} * std::int64_t{dependents};
  if (tax < 0) tax = 0;
  return SaturateToInt32(tax);
}

TaxMethod TaxMethodOf(std::int16_t CoGenHyou) {
  return CoGenHyou == kTaxMethodTableLookUp ? TaxMethod::kTableLookUp : TaxMethod::kFormula;
}

TaxColumn TaxColumnOf(std::int16_t CoGen) {
  if (CoGen == kColumnOtsu) return TaxColumn::kOtsu;
  if (CoGen == kColumnNone) return TaxColumn::kNone;
  return TaxColumn::kKou;
}

std::int32_t GensenTableRules::Tax(std::int32_t amount, int dependents, TaxColumn column) const {
  switch (column) {
    case TaxColumn::kKou:
      return TaxKou(amount, dependents, TaxKouMode::kNormal, table_, method_);
    case TaxColumn::kOtsu:
      return TaxOtsu(amount, dependents, table_);
    case TaxColumn::kNone:
      break;
  }
  return 0;
}

std::string GensenTableRules::Label() const {
  return std::string(kTaxTableFileName) + " " + std::to_string(table_.NenTuki);
}

std::int32_t MonthWithholdingTax(std::int32_t taxable_amount, int dependents, TaxColumn column,
                                 int card_month, const CompanyRecord& company,
                                 const WithholdingRules& rules) {
  if (column == TaxColumn::kNone) return 0;
  if (company.Gen12 == 1 && card_month == 12) return 0;
  return rules.Tax(taxable_amount, dependents, column);
}

}  // namespace rokuvane
