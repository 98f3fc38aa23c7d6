#include "forms/details_table.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "payroll/amounts.h"
#include "payroll/insurance_lines.h"
#include "store/card_files.h"
#include "store/pay_item_slots.h"
#include "store/sjis.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

// The fixed headings; the company's names go into the columns left empty here.
// 健康保険 is the health deduction less the 子ども・子育て支援金 beside it, so that the columns add
// up to the deductions.
constexpr std::array<const char*, kDetailsColumns> kFixedHeadings = {
    "",         "基本給", "時間外給", "遅早差引", "休出手当", "課税調整", "",
    "",         "",       "月例給与", "非課調整", "",         "",         "総支給額",
    "健康保険", "支援金", "厚生年金", "雇用保険", "",         "社保等計", "源泉所得",
    "",         "",       "",         "",         "差引合計"};

// The columns of the allowances Tea(i) and the deductions Kou(i), by slot; the before-tax
// deduction stands beside the insurance amounts.
constexpr std::array<int, kPayItemSlots> kAllowanceColumns = {6, 7, 8, 11, 12};
constexpr std::array<int, kPayItemSlots> kDeductionColumns = {21, 22, 23, 24, 18};

// The columns the totals row sums; the others stay empty there.
constexpr std::array<int, 13> kTotalledColumns = {9,  13, 14, 15, 16, 17, 18,
                                                  20, 21, 22, 23, 24, 25};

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
  const InsuranceLines insurance = InsuranceLinesOf(card);
  a[14] = insurance.health;
  a[15] = insurance.support;
  a[16] = insurance.pension;
  a[17] = card.KoyoG;
  a[19] = sums.PreTaxDeductions;
  a[20] = card.GenG;
  a[kNetPayColumn] = sums.NetPay;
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

// The card rows of a table, then its totals row, each handed on as it is made; "登録なし"
// alone when there is no card row.
class CardRows {
 public:
  explicit CardRows(const DetailsRowSink& sink) : sink_(sink) {}

  void Add(const CardRecord& card, const std::string& first) {
    sink_(DetailsCardRow(card, first));
    const Amounts amounts = AmountsOf(card);
    for (int c : kTotalledColumns) totals_[c] += amounts[c];
    ++rows_;
  }
  // Returns the number of rows handed on.
  std::size_t Finish() {
    if (rows_ == 0) {
      sink_(OnlyFirstCell(kDetailsNoCards));
      return 1;
    }
    DetailsRow totals_row = OnlyFirstCell(kDetailsTotals);
    for (int c : kTotalledColumns) totals_row[c] = FormatAmount(totals_[c]);
    sink_(totals_row);
    return rows_ + 1;
  }

 private:
  const DetailsRowSink& sink_;
  Amounts totals_{};
  std::size_t rows_ = 0;
};

// A function that hands each card of a table to its argument, in the order shown.
using CardVisitor = std::function<void(const CardRecord&)>;
using EachCard = std::function<void(const CardVisitor&)>;

// Month mode: a row for each card whose net pay is not 0.
std::size_t MonthRows(const CompanyRecord& company, const EachCard& each_card,
                      const DetailsRowSink& sink) {
  sink(DetailsHeadings(company, kDetailsNameHeading));
  CardRows rows(sink);
  each_card([&rows](const CardRecord& card) {
    // A card that pays nothing is no payment of the month.
    if (CardPayAmountsOf(card).NetPay != 0) rows.Add(card, TrimmedName(card));
  });
  return rows.Finish() + 1;
}

// Employee mode: a row for each card, under the name of the last one (`heading`).
std::size_t EmployeeRows(const CompanyRecord& company, const std::string& heading,
                         const EachCard& each_card, const DetailsRowSink& sink) {
  sink(DetailsHeadings(company, heading));
  CardRows rows(sink);
  each_card([&rows](const CardRecord& card) {
    rows.Add(card, std::to_string(card.Tuki) + kDetailsMonthSuffix);
  });
  return rows.Finish() + 1;
}

// The index entries `keep` takes whose card lies inside the card file, with their record
// numbers, in file order.
template <typename Keep>
std::vector<std::pair<std::int64_t, CardIndexEntry>> Entries(const RecordFile& index,
                                                             const RecordFile& cards, Keep keep) {
  const std::vector<CardIndexEntry> entries = ReadCardIndex(index);
  const std::int64_t last = std::min(static_cast<std::int64_t>(entries.size()), cards.Count());
  std::vector<std::pair<std::int64_t, CardIndexEntry>> found;
  for (std::int64_t n = 1; n <= last; ++n) {
    const CardIndexEntry& entry = entries[static_cast<std::size_t>(n - 1)];
    if (keep(entry)) found.emplace_back(n, entry);
  }
  return found;
}

std::vector<std::int64_t> MonthRecordNos(const RecordFile& index, const RecordFile& cards,
                                         std::int16_t month) {
  struct Sorted {
    std::string code;  // as FiveDigitCode writes it
    std::int64_t record_no;
  };
  std::vector<Sorted> sorted;
  for (const auto& [record_no, entry] : Entries(index, cards, [month](const CardIndexEntry& e) {
         return e.Tuki == month && e.Code != 0;
       })) {
    sorted.push_back({FiveDigitCode(entry.Code), record_no});
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Sorted& a, const Sorted& b) { return a.code < b.code; });
  std::vector<std::int64_t> record_nos;
  record_nos.reserve(sorted.size());
  for (const Sorted& card : sorted) record_nos.push_back(card.record_no);
  return record_nos;
}

std::vector<std::int64_t> EmployeeRecordNos(const RecordFile& index, const RecordFile& cards,
                                            std::int16_t code) {
  std::vector<std::int64_t> record_nos;
  for (const auto& [record_no, entry] :
       Entries(index, cards, [code](const CardIndexEntry& e) { return e.Code == code; })) {
    record_nos.push_back(record_no);
  }
  return record_nos;
}

// The cards of `record_nos`, each decoded with `texts`, handed to `visit` one at a time.
void ReadEachCard(const RecordFile& cards, std::vector<std::int64_t> record_nos, CardTexts texts,
                  const CardVisitor& visit) {
  ListedCards listed(cards, std::move(record_nos));
  while (listed.Next()) visit(DecodeCardFields(listed.card(), texts));
}

std::vector<CardRecord> ReadCards(const RecordFile& cards, std::vector<std::int64_t> record_nos) {
  std::vector<CardRecord> read;
  read.reserve(record_nos.size());
  ReadEachCard(cards, std::move(record_nos), CardTexts::kAll,
               [&read](const CardRecord& card) { read.push_back(card); });
  return read;
}

// The texts a row reads of a card: its name.
constexpr CardTexts kRowTexts = CardTexts::kPersonTexts;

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
  DetailsTable table;
  MonthRows(
      company,
      [&cards](const CardVisitor& visit) {
        for (const CardRecord& card : cards) visit(card);
      },
      [&table](const DetailsRow& row) { table.rows.push_back(row); });
  return table;
}

DetailsTable EmployeeDetailsTable(const CompanyRecord& company,
                                  const std::vector<CardRecord>& cards) {
  DetailsTable table;
  EmployeeRows(
      company, cards.empty() ? "" : TrimmedName(cards.back()),
      [&cards](const CardVisitor& visit) {
        for (const CardRecord& card : cards) visit(card);
      },
      [&table](const DetailsRow& row) { table.rows.push_back(row); });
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
  return ReadCards(cards, MonthRecordNos(index, cards, month));
}

std::vector<CardRecord> EmployeeDetailsCards(const RecordFile& index, const RecordFile& cards,
                                             std::int16_t code) {
  return ReadCards(cards, EmployeeRecordNos(index, cards, code));
}

std::size_t WriteMonthDetails(const CompanyRecord& company, const RecordFile& index,
                              const RecordFile& cards, std::int16_t month,
                              const DetailsRowSink& sink) {
  return MonthRows(
      company,
      [&](const CardVisitor& visit) {
        ReadEachCard(cards, MonthRecordNos(index, cards, month), kRowTexts, visit);
      },
      sink);
}

std::size_t WriteEmployeeDetails(const CompanyRecord& company, const RecordFile& index,
                                 const RecordFile& cards, std::int16_t code,
                                 const DetailsRowSink& sink) {
  std::vector<std::int64_t> record_nos = EmployeeRecordNos(index, cards, code);
  // The heading is the name on the last card, the newest snapshot.
  const std::string heading =
      record_nos.empty() ? ""
                         : TrimmedName(DecodeCardFields(cards.Read(record_nos.back()), kRowTexts));
  return EmployeeRows(
      company, heading,
      [&](const CardVisitor& visit) {
        ReadEachCard(cards, std::move(record_nos), kRowTexts, visit);
      },
      sink);
}

}  // namespace rokuvane
