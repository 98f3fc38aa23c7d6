#include "cards/company_push.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/card_creation.h"
#include "cards/pay_period.h"
#include "store/employee_file.h"
#include "store/fixed_text.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

constexpr int kFirstMonth = 1;
constexpr int kLastMonth = 12;

bool IsBlank(const FixedText& field) { return TrimFixed(field.text).empty(); }

bool SameText(const FixedText& a, const FixedText& b) {
  return TrimFixed(a.text) == TrimFixed(b.text);
}

// A blank unconditional-deduction name counts as "-" (a leaving deduction), which is how a
// registration writes it back; the two are the same setting.
bool SameSajiNe(const FixedText& a, const FixedText& b) {
  auto shown = [](const FixedText& name) {
    std::string text = TrimFixed(name.text);
    return text.empty() ? std::string("-") : text;
  };
  return shown(a) == shown(b);
}

// Floats compare by their bits, so that a stored NaN does not count as a change every time.
bool SameFloat(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool IsCardMonth(int month) { return month >= kFirstMonth && month <= kLastMonth; }

bool HasStamps(const CardRecord& card) {
  for (const auto& table : card.Dakoku) {
    for (int r = 1; r < kCardRows; ++r) {
      for (int c = kArrivalColumn; c <= kLeavingColumn; ++c) {
        if (!IsBlank(table[r][c])) return true;
      }
    }
  }
  return false;
}

// The card's employee: record `JyuRec` when it still holds the card's code, else the first
// record with that code.
std::optional<EmployeeRecord> EmployeeOfCard(const std::vector<EmployeeRecord>& employees,
                                             const CardRecord& card) {
  auto holds_card = [&](const EmployeeRecord& e) {
    return e.Code == card.Code && !IsUnwrittenEmployee(e);
  };
  if (card.JyuRec >= 1 && static_cast<std::size_t>(card.JyuRec) <= employees.size() &&
      holds_card(employees[card.JyuRec - 1])) {
    return employees[card.JyuRec - 1];
  }
  const auto found = std::find_if(employees.begin(), employees.end(), holds_card);
  if (found == employees.end()) return std::nullopt;
  return *found;
}

// Takes the company's closing day when the card's days can follow it; returns false when the
// card keeps its own period.
// `has_stamps` tells whether the card's day lines hold a stamp; they are read only when the
// closing day moves.
bool TakePayPeriod(const CompanyRecord& company, const std::vector<EmployeeRecord>& employees,
                   int year, const std::function<bool()>& has_stamps, CardRecord& card) {
  if (EffectiveClosingDay(card.Sime) == EffectiveClosingDay(company.Sime)) {
    card.Sime = company.Sime;
    return true;
  }
  if (has_stamps()) return false;
  const std::optional<EmployeeRecord> employee = EmployeeOfCard(employees, card);
  if (!employee) return false;
  if (card.KyuHi != RuleHolidayMarks(*employee, year, card.Tuki, card.Sime, card.Dan)) {
    return false;  // marks set by hand
  }
  card.Sime = company.Sime;
  card.KyuHi = RuleHolidayMarks(*employee, year, card.Tuki, card.Sime, card.Dan);
  return true;
}

std::vector<EmployeeRecord> ReadAllEmployees(const RecordFile& file) {
  std::vector<EmployeeRecord> employees;
  const std::int64_t count = CountEmployees(file);
  employees.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 1; n <= count; ++n) employees.push_back(ReadEmployee(file, n));
  return employees;
}

}  // namespace

void TakeCardItems(const CompanyRecord& company, CardRecord& card) {
  card.TeyuST = company.TeyuST;
  card.TeyuEN = company.TeyuEN;
  // A name in use on this card stays: its amount would otherwise print under another name.
  // The company's fields are copied whole, so a name keeps the bytes the company file holds.
  for (std::size_t i = 0; i < card.Kou.size(); ++i) {
    if (card.KouG[i] == 0) card.Kou[i] = company.Kou[i];
    if (card.TeaG[i] == 0) card.Tea[i] = company.Tea[i];
  }
  card.SajiNe = company.SajiNe;
  card.Saji = company.SajiNeF;
  card.KijyuF = company.KijyuF;
  card.KuriFS = company.KuriFS;
  card.KuriFE = company.KuriFE;
  card.Gaso = company.Gaso;
  card.Koutu = company.Koutu;
}

bool CardItemsDiffer(const CompanyRecord& a, const CompanyRecord& b) {
  for (std::size_t i = 0; i < a.Kou.size(); ++i) {
    if (!SameText(a.Kou[i], b.Kou[i]) || !SameText(a.Tea[i], b.Tea[i])) return true;
  }
  for (std::size_t i = 0; i < a.SajiNe.size(); ++i) {
    if (!SameSajiNe(a.SajiNe[i], b.SajiNe[i])) return true;
  }
  return a.Sime != b.Sime || a.TeyuST != b.TeyuST || a.TeyuEN != b.TeyuEN || a.KijyuF != b.KijyuF ||
         a.KuriFS != b.KuriFS || a.KuriFE != b.KuriFE || a.SajiNeF != b.SajiNeF ||
         a.Koutu != b.Koutu || a.KoutuDay != b.KoutuDay || a.koutuTei != b.koutuTei ||
         a.koutuKei != b.koutuKei || a.KoutuNiti != b.KoutuNiti || !SameFloat(a.Gaso, b.Gaso) ||
         a.Op != b.Op;
}

bool CardUpdateQuestionNeeded(bool card_items_edited, const CompanyRecord& opened,
                              const CompanyRecord& stored, bool file_was_empty) {
  return !file_was_empty && (card_items_edited || CardItemsDiffer(opened, stored));
}

CardUpdateResult ApplyCompanyToCards(const CompanyRecord& company, CardFiles& files,
                                     const RecordFile& employees, int year, int start_month,
                                     const CardUpdateProgress& progress, const BatchHook& hook) {
  if (!IsCardMonth(start_month) && start_month != kNoMonthToUpdate) {
    throw std::invalid_argument("start month must be 1..13, got " + std::to_string(start_month));
  }
  // A company text the files cannot hold stops the update before any card is written.
  EncodeCompany(company);
  const std::int64_t entries = files.index().Count();
  const std::int64_t cards = files.CardCount();
  if (start_month == kNoMonthToUpdate) {
    for (std::int64_t n = 1; progress && n <= entries; ++n) {
      progress(static_cast<double>(n) / static_cast<double>(entries));
    }
    return {};
  }
  const std::vector<EmployeeRecord> employee_records = ReadAllEmployees(employees);
  // The names are decoded so that the names a card keeps are written back as they were.
  constexpr CardTexts kTaken = CardTexts::kPayItemNames | CardTexts::kDeductionNames;
  std::atomic<std::int64_t> period_kept{0};

  CardBatch batch;
  // Cards without an index entry, and cards past the end of the file (whose entry has no card),
  // are never reached.
  batch.work = [&](std::int64_t, const std::optional<CardIndexEntry>& entry, Bytes& record) {
    if (!entry || !IsCardMonth(entry->Tuki) || entry->Tuki < start_month) return CardOutcome{};
    CardRecord card = DecodeCardFields(record, kTaken);
    // A card whose own month disagrees with its entry is not trusted with a paid month.
    if (!IsCardMonth(card.Tuki) || card.Tuki < start_month) return CardOutcome{};
    TakeCardItems(company, card);
    const auto has_stamps = [&record] {
      return HasStamps(DecodeCardFields(record, CardTexts::kDayLines));
    };
    if (!TakePayPeriod(company, employee_records, year, has_stamps, card)) ++period_kept;
    PutCardFields(record, card, kTaken);
    return CardOutcome{true, {}};
  };
  batch.report = [&](std::int64_t n, const CardOutcome&) {
    if (progress && n <= entries) progress(static_cast<double>(n) / static_cast<double>(entries));
  };
  batch.hook = hook;
  CardUpdateResult result;
  result.rewritten = RewriteCards(files, batch);
  result.period_kept = period_kept;
  // Entries past the end of the card file are gone through too.
  for (std::int64_t n = cards + 1; progress && n <= entries; ++n) {
    progress(static_cast<double>(n) / static_cast<double>(entries));
  }
  return result;
}

}  // namespace rokuvane
