#include "payroll_files/year_end_cards_files.h"

#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "payroll/card_month.h"
#include "store/card_files.h"
#include "store/year_opening.h"

namespace rokuvane {
namespace {

// The cards of one year folder paid in `tax_year`, the first of each code and month.
void AddPaidCards(const std::filesystem::path& folder, int data_year, int tax_year,
                  const CompanyRecord& company, std::vector<PaidCard>& paid) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  // A folder none of whose months is paid in the year is not opened: the year before's when
  // the company pays in the card month, which may be of an older release or damaged.
  bool paid_in_year = false;
  for (int month = 1; month <= 12; ++month) {
    paid_in_year = paid_in_year || PayDate(data_year, month, company).year == tax_year;
  }
  if (!paid_in_year) return;
  const CardFiles files = OpenYearCardsForReading(folder);
  std::set<std::pair<std::int16_t, std::int16_t>> seen;
  ForEachCard(files.data(), files.index(),
              [&](std::int64_t, const std::optional<CardIndexEntry>& entry, ByteView bytes) {
                CardRecord card = DecodeCardFields(bytes, CardTexts::kPersonTexts);
                const std::optional<CardIndexEntry> key = CardKeyOf(entry, IndexEntryOf(card));
                if (!key || !IsCardKey(*key) || !seen.insert({key->Code, key->Tuki}).second) {
                  return true;
                }
                const CalendarDate pay_date = PayDate(data_year, key->Tuki, company);
                if (pay_date.year != tax_year) return true;
                NormaliseCard(card);
                card.Code = key->Code;
                card.Tuki = key->Tuki;
                paid.push_back({data_year, std::move(card), pay_date});
                return true;
              });
}

}  // namespace

std::vector<PaidCard> PaidCardsOf(const std::filesystem::path& company_folder, int year,
                                  const CompanyRecord& company) {
  std::vector<PaidCard> paid;
  for (const int data_year : {year - 1, year}) {
    AddPaidCards(company_folder / std::to_string(data_year), data_year, year, company, paid);
  }
  return paid;
}

std::vector<EmployeeYearCards> YearCardsOf(const std::filesystem::path& company_folder,
                                           int tax_year, const CompanyRecord& company) {
  return SumYearCards(PaidCardsOf(company_folder, tax_year, company), company);
}

}  // namespace rokuvane
