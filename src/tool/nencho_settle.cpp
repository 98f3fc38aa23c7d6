#include "tool/nencho_settle.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "payroll/amounts.h"
#include "payroll/year_end_settlement.h"
#include "payroll_files/year_end_settlement_files.h"
#include "store/card_files.h"
#include "store/company_lock.h"
#include "store/datetime.h"
#include "store/file_error.h"
#include "store/year_opening.h"
#include "tool/nencho_company.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"
#include "tool/tool_lock.h"

namespace rokuvane {
namespace {

// Opens a year folder's card files for writing.
using CardFilesOpener = std::function<CardFiles(const std::filesystem::path& year_folder)>;

// The changes of each year folder, by its year.
using FolderWrites = std::map<int, std::vector<CardYearEndWrite>>;

std::vector<SettledCard> ReadSettledCards(const std::filesystem::path& company_folder,
                                          int tax_year) {
  return ReadingCardFiles([&] { return SettledCardsOf(company_folder, tax_year); });
}

std::string MonthText(int data_year, int month) {
  return std::to_string(data_year) + "年" + std::to_string(month) + "月分";
}

std::string SettlementText(const CardYearEndSettlement& s) {
  std::string text;
  if (s.set_against != 0) text += " 年末調整充当額 " + FormatAmount(s.set_against) + "円";
  if (s.refund != 0) text += " 年末調整還付 " + FormatAmount(s.refund) + "円";
  if (s.collect != 0) text += " 年末調整徴収 " + FormatAmount(s.collect) + "円";
  if (text.empty()) text = " 過不足なし";
  return text;
}

// Writes each folder's changes under the held lock, the folders in turn.
// Every settlement taken off, in every folder, before any is put on: a settlement that moves
// to another year's card is never on two cards at once, even when a later write fails.
void WriteFolders(const std::filesystem::path& company_folder, const CardFilesOpener& open,
                  const FolderWrites& writes) {
  for (const bool putting_on : {false, true}) {
    for (const auto& [data_year, all] : writes) {
      std::vector<CardYearEndWrite> changes;
      for (const CardYearEndWrite& write : all) {
        if (write.settlement.has_value() == putting_on) changes.push_back(write);
      }
      if (changes.empty()) continue;
      CardFiles files = open(company_folder / std::to_string(data_year));
      try {
        WriteCardYearEnds(files, changes);
      } catch (const FileError& error) {
        throw ToolError(error.what());
      }
      files.Close();
    }
  }
}

// The settlements of the year on the cards of `codes` taken off (the cards a write puts a
// settlement on keep it).
void TakeOff(const std::vector<SettledCard>& settled, const std::map<std::int16_t, bool>& codes,
             FolderWrites& writes) {
  for (const SettledCard& card : settled) {
    if (!codes.contains(card.code)) continue;
    std::vector<CardYearEndWrite>& folder = writes[card.data_year];
    bool replaced = false;
    for (const CardYearEndWrite& write : folder) {
      replaced = replaced || (write.code == card.code && write.month == card.month);
    }
    if (!replaced) folder.push_back({card.code, card.month, std::nullopt});
  }
}

void Settle(const std::filesystem::path& company_folder, int tax_year,
            std::optional<std::int16_t> code, SettlementCard choice, const YearEndRules& rules,
            const CardFilesOpener& open, std::ostream& out) {
  const CompanyYearEnd adjusted = AdjustCompany(company_folder, tax_year, code, rules);

  struct Planned {
    const CompanyYearEndEmployee* employee;
    SettlementPlace place;
  };
  std::vector<Planned> planned;
  std::vector<std::string> missing;
  std::vector<std::string> not_adjusted;
  std::vector<std::string> nothing_due;
  for (const CompanyYearEndEmployee& e : adjusted.employees) {
    const EmployeeYearEnd& adjustment = e.adjustment;
    const std::string who =
        std::to_string(adjustment.code) + (adjustment.name.empty() ? "" : " " + adjustment.name);
    if (!adjustment.result.adjusted) {
      not_adjusted.push_back("年末調整をしません: " + who + " " +
                             NotAdjustedText(adjustment.result));
      continue;
    }
    std::optional<SettlementPlace> place;
    if (e.cards) {
      place = ReadingCardFiles([&] {
        return SettlementPlaceOf(company_folder, tax_year, *e.cards, choice, adjusted.company);
      });
    }
    if (!place && adjustment.result.balance == 0) {
      // Nothing withheld and nothing due (a declaration without a card paid): no card needed.
      nothing_due.push_back("精算するものがありません: " + who);
      continue;
    }
    if (!place) {
      const std::string employee = "employee " + std::to_string(adjustment.code);
      missing.push_back(
          choice == SettlementCard::kLastPaidInYear
              ? employee + ": no card paid in " + std::to_string(tax_year) + " to settle on"
              : employee + ": no card paid in January " + std::to_string(tax_year + 1) +
                    " to settle on (make that card first)");
      continue;
    }
    planned.push_back({&e, *place});
  }
  if (code && !not_adjusted.empty()) throw ToolError(not_adjusted.front());
  if (!missing.empty()) {
    std::string message = "nothing settled: " + missing.front();
    for (std::size_t i = 1; i < missing.size(); ++i) message += "; " + missing[i];
    throw ToolError(message);
  }

  // Each settlement from its card as the folder holds it, then every folder written. Every
  // settlement of the year the employees' cards held elsewhere is taken off, also of those now
  // not adjusted or with nothing due.
  FolderWrites writes;
  std::map<std::int16_t, bool> codes;
  for (const CompanyYearEndEmployee& e : adjusted.employees) {
    codes[e.adjustment.code] = true;
  }
  std::vector<std::string> lines;
  for (const Planned& p : planned) {
    const EmployeeYearEnd& adjustment = p.employee->adjustment;
    CardFiles files = open(company_folder / std::to_string(p.place.data_year));
    const std::optional<std::int64_t> n = FindCard(files, adjustment.code, p.place.month);
    if (!n) {
      throw ToolError("employee " + std::to_string(adjustment.code) + ": no card of " +
                      MonthText(p.place.data_year, p.place.month));
    }
    CardYearEndSettlement settlement;
    try {
      settlement = SettlementOf(adjustment, choice, ReadCard(files, *n));
    } catch (const std::invalid_argument& error) {
      throw ToolError(error.what());
    }
    files.Close();
    writes[p.place.data_year].push_back({adjustment.code, p.place.month, settlement});
    lines.push_back("精算しました: " + std::to_string(adjustment.code) + " " + adjustment.name +
                    " " + MonthText(p.place.data_year, p.place.month) + " (支給日 " +
                    FormatDate(p.place.pay_date) + ")" + SettlementText(settlement));
  }
  TakeOff(ReadSettledCards(company_folder, tax_year), codes, writes);
  WriteFolders(company_folder, open, writes);
  for (const std::string& line : lines) out << line << "\n";
  for (const std::string& line : nothing_due) out << line << "\n";
  for (const std::string& line : not_adjusted) out << line << "\n";
}

CardFilesOpener LockedOpener(const CompanyLock& lock) {
  return [&lock](const std::filesystem::path& year_folder) {
    return OpenCardFilesForWriting(year_folder, lock);
  };
}

}  // namespace

void SettleCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                          std::optional<std::int16_t> code, SettlementCard choice,
                          const YearEndRules& rules, std::ostream& out) {
  const CompanyLock lock(company_folder, DescribeThisProcess("rokuvane-tool nencho"));
  RequireCompanyLock(lock, company_folder);
  Settle(company_folder, tax_year, code, choice, rules, LockedOpener(lock), out);
}

void SettleUnsharedCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                                  SettlementCard choice, const YearEndRules& rules,
                                  std::ostream& out) {
  Settle(
      company_folder, tax_year, std::nullopt, choice, rules,
      [](const std::filesystem::path& year_folder) {
        CardFiles files;
        OpenYearCards(files, year_folder);
        return files;
      },
      out);
}

void UnsettleCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                            std::optional<std::int16_t> code, std::ostream& out) {
  const CompanyLock lock(company_folder, DescribeThisProcess("rokuvane-tool nencho"));
  RequireCompanyLock(lock, company_folder);
  const std::vector<SettledCard> settled = ReadSettledCards(company_folder, tax_year);
  std::map<std::int16_t, bool> codes;
  for (const SettledCard& card : settled) {
    if (!code || card.code == *code) codes[card.code] = true;
  }
  FolderWrites writes;
  TakeOff(settled, codes, writes);
  WriteFolders(company_folder, LockedOpener(lock), writes);
  std::int64_t taken = 0;
  for (const SettledCard& card : settled) {
    if (!codes.contains(card.code)) continue;
    ++taken;
    out << "精算を取り消しました: " << card.code << " " << MonthText(card.data_year, card.month)
        << "\n";
  }
  if (taken == 0) out << std::to_string(tax_year) << "年分の精算はありません\n";
}

}  // namespace rokuvane
