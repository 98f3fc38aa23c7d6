#include "forms/company_year.h"

#include <stdexcept>
#include <utility>

namespace rokuvane {
namespace {

std::string YearText(std::optional<int> year) {
  return year && *year != 0 ? std::to_string(*year) : std::string();
}

}  // namespace

void CompanyYear::OpenCompany(std::string company_path) {
  CloseCardFiles();
  card_changed_ = false;
  company_path_ = std::move(company_path);
}

std::string CompanyYear::DataYearText() const { return YearText(data_year_); }

void CompanyYear::ChangeYear(int year) {
  CloseCardFiles();
  card_changed_ = false;
  data_year_ = year;
}

void CompanyYear::SetStart(int year, int month) {
  start_year_ = year;
  start_month_ = static_cast<std::int16_t>(month);
}

void CompanyYear::OpenCardFiles(const ShowMessage& show_message, const CardFileUpgrade& upgrade) {
  OpenYearFolder(card_files_, company_path_, DataYearText(), show_message, upgrade);
}

void CompanyYear::CloseCardFiles() { card_files_.Close(); }

void CompanyYear::OpenCard(CardRecord card, std::int64_t record_no) {
  card_ = std::move(card);
  card_record_no_ = record_no;
  card_year_ = data_year_;
  card_changed_ = false;
}

void CompanyYear::RegisterCard(std::int16_t code, std::int16_t month,
                               std::int64_t employee_record_no) {
  // The card files follow the year folder; a card read from another year is never written
  // into this one.
  if (card_year_ != data_year_) {
    throw std::logic_error("a card of " + YearText(card_year_) + " cannot be registered in " +
                           DataYearText());
  }
  WriteCard(card_files_, card_record_no_, card_, code, month, employee_record_no);
}

bool CompanyYear::SetCardChanged(bool changed) {
  if (changed == card_changed_) return false;
  card_changed_ = changed;
  return true;
}

}  // namespace rokuvane
