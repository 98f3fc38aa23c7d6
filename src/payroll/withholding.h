#pragma once
// Monthly withholding income tax (源泉徴収税額) from the taxable amount after social insurance
// and the number of dependents, for the columns 甲 (main employer) and 乙 (secondary employer).
// The computation asks a set of WithholdingRules for the tax and never knows which rules
// answered: the formula of one version of the tax table (gensen.dat) here, or the built-in rules
// of the law from 2013 (current_law.h), which also chooses between them.

#include <cstdint>
#include <memory>
#include <string>

#include "store/company_record.h"
#include "store/tax_table_record.h"

namespace rokuvane {

// The company's withholding method (CoGenHyou).
enum class TaxMethod { kTableLookUp, kFormula };
// The withholding column of a card (CoGen).
enum class TaxColumn { kKou, kOtsu, kNone };

// The stored codes of the record fields.
inline constexpr std::int16_t kTaxMethodTableLookUp = 0;  // "源泉徴収表表引き"
inline constexpr std::int16_t kTaxMethodFormula = 1;      // "電子計算機用特例"
inline constexpr std::int16_t kColumnKou = 0;             // "甲欄"
inline constexpr std::int16_t kColumnOtsu = 1;            // "乙欄"
inline constexpr std::int16_t kColumnNone = 2;            // "しない"

// Any stored method other than table look-up follows the formula.
TaxMethod TaxMethodOf(std::int16_t CoGenHyou);
// 1 is 乙, 2 none, anything else 甲 (ReadCard turns codes above 2 into 0).
TaxColumn TaxColumnOf(std::int16_t CoGen);

// The rules that give the monthly tax of a column.
class WithholdingRules {
 public:
  virtual ~WithholdingRules() = default;
  // The tax in yen for the taxable amount after social insurance and `dependents`; 0 for the
  // column "しない".
  virtual std::int32_t Tax(std::int32_t amount, int dependents, TaxColumn column) const = 0;
  // Names the rules for the operator: "令和8年分", "gensen.dat 200701".
  virtual std::string Label() const = 0;
};

// The formula of one gensen.dat version, with the company's method for column 甲.
class GensenTableRules final : public WithholdingRules {
 public:
  GensenTableRules(const TaxTableRecord& table, TaxMethod method)
      : table_(table), method_(method) {}
  std::int32_t Tax(std::int32_t amount, int dependents, TaxColumn column) const override;
  std::string Label() const override;

 private:
  TaxTableRecord table_;
  TaxMethod method_;
};

// TaxKou modes: the normal use, and the raw formula that TaxOtsu builds on (no table imitation,
// no rounding to tens, no small-tax rule).
enum class TaxKouMode { kNormal, kRaw };

// Column 甲 tax in yen for the amount A0 and `dependents`, with the table version `table` and the
// company's `method`. In the raw mode the formula's fraction of a yen is rounded to the nearest
// yen (halves to even). A result beyond the int32 range (only a damaged table gets there) is
// held at its end.
std::int32_t TaxKou(std::int32_t amount, int dependents, TaxKouMode mode,
                    const TaxTableRecord& table, TaxMethod method);

// Column 乙 tax in yen for the amount T and `dependents`.
std::int32_t TaxOtsu(std::int32_t amount, int dependents, const TaxTableRecord& table);

// The tax a card's month pays (GenG): none for the column "しない" and for a December card when
// the company's Gen12 is 1; otherwise what the rules give for the column.
std::int32_t MonthWithholdingTax(std::int32_t taxable_amount, int dependents, TaxColumn column,
                                 int card_month, const CompanyRecord& company,
                                 const WithholdingRules& rules);

}  // namespace rokuvane
