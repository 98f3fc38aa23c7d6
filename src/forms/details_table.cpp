#include "forms/details_table.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "payroll/amounts.h"
#include "store/pay_item_slots.h"
#include "store/sjis.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

// The fixed headings; the company's names go into the columns left empty here.
constexpr std::array<const char*, kDetailsColumns> kFixedHeadings = {
    "",         "基本給",   "時間外給", "遅早差引", "休出手当", "課税調整", "",
    "",         "",         "月例給与", "非課調整", "",         "",         "総支給額",
    "健康保険", "厚生年金", "雇用保険", "",         "社保等計", "源泉所得", "",
    "",         "",         "",         "差引合計"};

// The columns of the allowances Tea(i) and the deductions Kou(i), by slot; the before-tax
// deduction stands beside the insurance amounts.
constexpr std::array<int, kPayItemSlots> kAllowanceColumns = {6, 7, 8, 11, 12};
constexpr std::array<int, kPayItemSlots> kDeductionColumns = {20, 21, 22, 23, 17};

// The columns the totals row sums; the others stay empty there.
constexpr std::array<int, 12> kTotalledColumns = {9, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24};

using Amounts = std::array<std::int64_t, kDetailsColumns>;

Amounts AmountsOf(const CardRecord& card) {
  const CardPayAmounts sums = CardPayAmountsOf(card);
  Amounts a{};
  a[1] = card.KihonG;
  a[2] = card.ZanG;
  a[3] = card.ChisouG;
  a[4] = sums.HolidayAllowance;
  a[5] = card.ChoKa;
  a[9] = sums.monthly_pay;
  a[10] = card.ChoHi;
  a[13] = sums.TotalPay;
  a[14] = card.KenG;
  a[15] = card.NenG;
  a[16] = card.KoyoG;
  a[18] = sums.PreTaxDeductions;
  a[19] = card.GenG;
  a[24] = sums.NetPay;
  for (std::size_t i = 0; i < kAllowanceColumns.size(); ++i) {
    a[kAllowanceColumns[i]] = card.TeaG[i];
    a[kDeductionColumns[i]] = card.KouG[i];
  }
  return a;
}

std::string TrimmedName(const CardRecord& card) { return std::string(TrimBlanks(card.Nama.text)); }

DetailsRow OnlyFirstCell(const std::string& first) {
  DetailsRow row;
  row[0] = first;
  return row;
}

// The card rows, then the totals row; "登録なし" alone when there is no row.
void AppendRowsAndTotals(DetailsTable& table, const std::vector<const CardRecord*>& shown,
                         const std::vector<std::string>& first_cells) {
  if (shown.empty()) {
    table.rows.push_back(OnlyFirstCell(kDetailsNoCards));
    return;
  }
  Amounts totals{};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    table.rows.push_back(DetailsCardRow(*shown[i], first_cells[i]));
    const Amounts amounts = AmountsOf(*shown[i]);
    for (int c : kTotalledColumns) totals[c] += amounts[c];
  }
  DetailsRow totals_row = OnlyFirstCell(kDetailsTotals);
  for (int c : kTotalledColumns) totals_row[c] = FormatAmount(totals[c]);
  table.rows.push_back(std::move(totals_row));
}

// Index entries whose card lies inside the card file, with their record numbers.
template <typename Keep>
std::vector<std::pair<std::int64_t, CardIndexEntry>> Entries(const RecordFile& index,
                                                             const RecordFile& cards, Keep keep) {
  std::vector<std::pair<std::int64_t, CardIndexEntry>> found;
  const std::int64_t last = std::min(index.Count(), cards.Count());
  for (std::int64_t n = 1; n <= last; ++n) {
    const CardIndexEntry entry = DecodeCardIndexEntry(index.Read(n));
    if (keep(entry)) found.emplace_back(n, entry);
  }
  return found;
}

template <typename Entry>
std::vector<CardRecord> ReadCards(const RecordFile& cards, const std::vector<Entry>& entries) {
  std::vector<CardRecord> read;
  read.reserve(entries.size());
  for (const auto& [record_no, entry] : entries) {
    read.push_back(DecodeCardRecord(cards.Read(record_no)));
  }
  return read;
}

}  // namespace

DetailsRow DetailsHeadings(const CompanyRecord& company, const std::string& first) {
  DetailsRow row;
  for (int c = 0; c < kDetailsColumns; ++c) row[c] = kFixedHeadings[c];
  row[0] = first;
  for (int i = 0; i < 5; ++i) {
    row[kAllowanceColumns[i]] = TrimFixed(company.Tea[i].text);
    row[kDeductionColumns[i]] = TrimFixed(company.Kou[i].text);
  }
  return row;
}

std::array<bool, kDetailsColumns> HiddenDetailsColumns(const CompanyRecord& company) {
  std::array<bool, kDetailsColumns> hidden{};
  for (int i = 0; i < 5; ++i) {
    hidden[kAllowanceColumns[i]] = TrimFixed(company.Tea[i].text).empty();
    hidden[kDeductionColumns[i]] = TrimFixed(company.Kou[i].text).empty();
  }
  return hidden;
}

DetailsRow DetailsCardRow(const CardRecord& card, const std::string& first) {
  const Amounts amounts = AmountsOf(card);
  DetailsRow row;
  row[0] = first;
  for (int c = 1; c < kDetailsColumns; ++c) row[c] = FormatAmount(amounts[c]);
  return row;
}

DetailsTable MonthDetailsTable(const CompanyRecord& company, const std::vector<CardRecord>& cards) {
  DetailsTable table{{DetailsHeadings(company, kDetailsNameHeading)}};
  std::vector<const CardRecord*> shown;
  std::vector<std::string> names;
  for (const CardRecord& card : cards) {
    // A card that pays nothing is no payment of the month.
    if (CardPayAmountsOf(card).NetPay == 0) continue;
    shown.push_back(&card);
    names.push_back(TrimmedName(card));
  }
  AppendRowsAndTotals(table, shown, names);
  return table;
}

DetailsTable EmployeeDetailsTable(const CompanyRecord& company,
                                  const std::vector<CardRecord>& cards) {
  const std::string heading = cards.empty() ? "" : TrimmedName(cards.back());
  DetailsTable table{{DetailsHeadings(company, heading)}};
  std::vector<const CardRecord*> shown;
  std::vector<std::string> months;
  for (const CardRecord& card : cards) {
    shown.push_back(&card);
    months.push_back(std::to_string(card.Tuki) + kDetailsMonthSuffix);
  }
  AppendRowsAndTotals(table, shown, months);
  return table;
}

DetailsTable EmptyEmployeeDetailsTable(const CompanyRecord& company) {
  return {{DetailsHeadings(company, kDetailsMonthHeading), DetailsRow{}}};
}

std::string FiveDigitCode(std::int16_t code) {
  const std::string digits = std::to_string(std::abs(int{code}));
  return (code < 0 ? "-" : "") + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') +
         digits;
}

std::vector<CardRecord> MonthDetailsCards(const RecordFile& index, const RecordFile& cards,
                                          std::int16_t month) {
  auto entries = Entries(
      index, cards, [month](const CardIndexEntry& e) { return e.Tuki == month && e.Code != 0; });
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return FiveDigitCode(a.second.Code) < FiveDigitCode(b.second.Code);
  });
  return ReadCards(cards, entries);
}

std::vector<CardRecord> EmployeeDetailsCards(const RecordFile& index, const RecordFile& cards,
                                             std::int16_t code) {
  auto entries = Entries(index, cards, [code](const CardIndexEntry& e) { return e.Code == code; });
  return ReadCards(cards, entries);
}

}  // namespace rokuvane
