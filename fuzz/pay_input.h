#pragma once
// The layout of one input of the pay fuzz target: the four records back to back as their files
// hold them, the values the program itself supplies, two insurance-rate periods, the withholding
// rules setting, and the text of a graded insurance table. Any byte string decodes: a short one is
// padded with zeros.

#include <cstddef>
#include <cstdint>
#include <string>

#include "payroll/current_law.h"
#include "store/bytes.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/employee_record.h"
#include "store/rate_files.h"
#include "store/tax_table_record.h"

namespace rokuvane::fuzz {

inline constexpr std::size_t kCardOffset = 0;
inline constexpr std::size_t kEmployeeOffset = kCardOffset + kCardRecordSize;
inline constexpr std::size_t kCompanyOffset = kEmployeeOffset + kEmployeeRecordSize;
inline constexpr std::size_t kTaxTableOffset = kCompanyOffset + kCompanyRecordSize;
inline constexpr std::size_t kControlsOffset = kTaxTableOffset + kTaxTableRecordSize;
inline constexpr std::size_t kRateEndWidth = 10;
// month, year, tax amount, dependents, two rates, two period ends, withholding rules setting.
inline constexpr std::size_t kControlsSize = 2 + 2 + 4 + 2 + 2 + 2 + 2 * kRateEndWidth + 2;
inline constexpr std::size_t kGradedTextOffset = kControlsOffset + kControlsSize;

struct PayInput {
  Bytes card;       // kCardRecordSize bytes
  Bytes employee;   // kEmployeeRecordSize bytes
  Bytes company;    // kCompanyRecordSize bytes
  Bytes tax_table;  // kTaxTableRecordSize bytes
  // What the program supplies itself, kept in its ranges: the card window's month 1..12 and a
  // year folder's year 1996..9999.
  int month = 1;
  int data_year = 1996;
  // The tax calculator takes any amount and any count of dependents.
  std::int32_t tax_amount = 0;
  std::int16_t dependents = 0;
  // Koyo.dat as two periods: the first with an end date text, the second open-ended unless
  // its end text is set.
  RatePeriod first_period;
  RatePeriod second_period;
  // TaxRules of the settings file: auto (even) or gensen (odd); gensen.dat is `tax_table` alone
  // and the built-in periods are those shipped beside the program.
  TaxRulesSetting tax_rules = TaxRulesSetting::kAuto;
  std::string graded_text;  // Koyo0104.dat
};

PayInput DecodePayInput(const std::uint8_t* data, std::size_t size);

// The bytes that decode to `input` (for writing seeds); `month` and `data_year` must be inside
// their ranges.
Bytes EncodePayInput(const PayInput& input);

}  // namespace rokuvane::fuzz
