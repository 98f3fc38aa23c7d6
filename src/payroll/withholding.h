#pragma once
// Monthly withholding income tax (源泉徴収税額) from the taxable amount after social insurance
// and the number of dependents, for the columns 甲 (main employer) and 乙 (secondary employer),
// computed with the formula of one version of the tax table (gensen.dat).

#include <cstdint>
#include <filesystem>

#include "store/clock.h"
#include "store/company_record.h"
#include "store/tax_table_record.h"

namespace rokuvane {

// The company's withholding method (CoGenHyou). Any value other than table look-up follows the
// formula.
inline constexpr int kTaxMethodTableLookUp = 0;  // "源泉徴収表表引き"
inline constexpr int kTaxMethodFormula = 1;      // "電子計算機用特例"

// TaxKou modes: the normal use, and the raw formula that TaxOtsu builds on (no table imitation,
// no rounding to tens, no small-tax rule).
inline constexpr int kTaxKouNormal = 0;
inline constexpr int kTaxKouRaw = 1;

// The withholding column of a card (CoGen).
inline constexpr int kColumnKou = 0;   // "甲欄"
inline constexpr int kColumnOtsu = 1;  // "乙欄"
inline constexpr int kColumnNone = 2;  // "しない"

// Column 甲 tax in yen for the amount A0 and `dependents`, with the table version `table` and the
// company's `method`. In the raw mode the formula's fraction of a yen is rounded to the nearest
// yen (halves to even). A result beyond the int32 range (only a damaged table gets there) is
// held at its end.
std::int32_t TaxKou(std::int32_t amount, int dependents, int mode, const TaxTableRecord& table,
                    int method);

// Column 乙 tax in yen for the amount T and `dependents`.
std::int32_t TaxOtsu(std::int32_t amount, int dependents, const TaxTableRecord& table);

// The tax a card's month pays (GenG): none for the column "しない" and for a December card when
// the company's Gen12 is 1; column 乙 for CoGen 1; column 甲 otherwise, with the company's
// CoGenHyou method.
std::int32_t MonthWithholdingTax(std::int32_t taxable_amount, int dependents, int column,
                                 int card_month, const CompanyRecord& company,
                                 const TaxTableRecord& table);

// The table version in force for the clock's current year and month, from the gensen.dat at
// `path`. The version goes by today's date, not the card's month, so recomputing an old card
// uses the newest version. Before the first version's month the first version is used; an empty
// file gives an all-zero version, with which column 甲 finds no brackets and gives 0.
TaxTableRecord TaxTableInForce(const std::filesystem::path& path, const Clock& clock);

}  // namespace rokuvane
