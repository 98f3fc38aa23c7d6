/*
 * Converts between one flat byte string and a PayInput, in both directions. Decoding accepts input
 * of any length and folds the month and year into their ranges, while encoding throws
 * std::invalid_argument on a field that does not fit its place. Both functions walk the control
 * values with the same running offset, so a change to the order or width of a field has to be made
 * in both and in the header's kControlsSize.
 */
#include "pay_input.h"

#include <algorithm>
#include <stdexcept>

namespace rokuvane::fuzz {
namespace {

constexpr int kFirstYear = 1996;
constexpr int kLastYear = 9999;

Bytes Slice(const Bytes& all, std::size_t offset, std::size_t size) {
  return Bytes(all.begin() + static_cast<std::ptrdiff_t>(offset),
               all.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

std::string Text(const Bytes& all, std::size_t offset, std::size_t size) {
  return std::string(all.begin() + static_cast<std::ptrdiff_t>(offset),
                     all.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

// A shorter text leaves the zeros already in `all` behind it, and the decoder cuts the text there;
// one of exactly `width` bytes has no terminator.
void PutText(Bytes& all, std::size_t offset, std::size_t width, const std::string& text) {
  if (text.size() > width) throw std::invalid_argument("rate period end text too long");
  std::copy(text.begin(), text.end(), all.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The size must match exactly, since a longer block would run into the record that follows it.
void PutBlock(Bytes& all, std::size_t offset, const Bytes& block, std::size_t size) {
  if (block.size() != size) throw std::invalid_argument("record of the wrong size");
  std::copy(block.begin(), block.end(), all.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A stored number of a range back from the value that EncodePayInput writes.
int InRange(std::uint16_t raw, int first, int last) { return first + raw % (last - first + 1); }

}  // namespace

PayInput DecodePayInput(const std::uint8_t* data, std::size_t size) {
  Bytes all(data, data + size);
  // After this every fixed offset lies inside `all`, so the slices below need no bounds checks.
  if (all.size() < kGradedTextOffset) all.resize(kGradedTextOffset, 0);

  PayInput input;
  input.card = Slice(all, kCardOffset, kCardRecordSize);
  input.employee = Slice(all, kEmployeeOffset, kEmployeeRecordSize);
  input.company = Slice(all, kCompanyOffset, kCompanyRecordSize);
  input.tax_table = Slice(all, kTaxTableOffset, kTaxTableRecordSize);

  std::size_t at = kControlsOffset;
  // The unsigned cast keeps the remainder from going negative: a stored -1 becomes 65535, and
  // 65535 % 12 = 3 gives month 4.
  input.month = InRange(static_cast<std::uint16_t>(GetInt16(all, at)), 1, 12);
  input.data_year =
      InRange(static_cast<std::uint16_t>(GetInt16(all, at + 2)), kFirstYear, kLastYear);
  input.tax_amount = GetInt32(all, at + 4);
  input.dependents = GetInt16(all, at + 8);
  input.first_period.rate = GetInt16(all, at + 10);
  input.second_period.rate = GetInt16(all, at + 12);
  at += 14;
  input.first_period.end = Text(all, at, kRateEndWidth);
  input.second_period.end = Text(all, at + kRateEndWidth, kRateEndWidth);
  // NULs end a date text, as the file would not hold them.
  for (RatePeriod* period : {&input.first_period, &input.second_period}) {
    // Everything from the first NUL on is dropped, even later non-zero bytes.
    period->end.erase(std::find(period->end.begin(), period->end.end(), '\0'), period->end.end());
  }
  at += 2 * kRateEndWidth;
  input.tax_rules =
      (GetInt16(all, at) & 1) != 0 ? TaxRulesSetting::kGensen : TaxRulesSetting::kAuto;
  // The text has no stored length: it is whatever follows the fixed part, so it must stay last.
  input.graded_text = Text(all, kGradedTextOffset, all.size() - kGradedTextOffset);
  return input;
}

// Several inputs can decode to the same values, so encoding a decoded input may give other bytes:
// a stored month of 13 decodes to 2 and is written as 1.
Bytes EncodePayInput(const PayInput& input) {
  Bytes all(kGradedTextOffset, 0);
  PutBlock(all, kCardOffset, input.card, kCardRecordSize);
  PutBlock(all, kEmployeeOffset, input.employee, kEmployeeRecordSize);
  PutBlock(all, kCompanyOffset, input.company, kCompanyRecordSize);
  PutBlock(all, kTaxTableOffset, input.tax_table, kTaxTableRecordSize);
  // Without this check month 0 would be stored as -1 and come back as 4.
  if (input.month < 1 || input.month > 12 || input.data_year < kFirstYear ||
      input.data_year > kLastYear) {
    throw std::invalid_argument("month or year out of range");
  }
  std::size_t at = kControlsOffset;
  PutInt16(all, at, static_cast<std::int16_t>(input.month - 1));
  PutInt16(all, at + 2, static_cast<std::int16_t>(input.data_year - kFirstYear));
  PutInt32(all, at + 4, input.tax_amount);
  PutInt16(all, at + 8, input.dependents);
  // The input carries whole rates, as it reads them.
  PutInt16(all, at + 10, static_cast<std::int16_t>(input.first_period.rate.Tenths() / 10));
  // The integer division drops a fraction: 155 tenths is written as 15.
  PutInt16(all, at + 12, static_cast<std::int16_t>(input.second_period.rate.Tenths() / 10));
  at += 14;
  PutText(all, at, kRateEndWidth, input.first_period.end);
  PutText(all, at + kRateEndWidth, kRateEndWidth, input.second_period.end);
  at += 2 * kRateEndWidth;
  PutInt16(all, at, input.tax_rules == TaxRulesSetting::kGensen ? 1 : 0);
  all.insert(all.end(), input.graded_text.begin(), input.graded_text.end());
  return all;
}

}  // namespace rokuvane::fuzz
