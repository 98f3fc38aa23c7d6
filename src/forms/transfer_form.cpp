#include "forms/transfer_form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "forms/save_folder.h"
#include "payroll/amounts.h"
#include "payroll/card_month.h"
#include "payroll/monthly.h"
#include "payroll/pay_amounts.h"
#include "print/employee_lookup.h"
#include "print/payment_totals.h"
#include "print/report_cards.h"
#include "store/output_file.h"

namespace rokuvane {
namespace {

constexpr char kSalaryKindValue[] = "11";
constexpr char kGeneralKindValue[] = "21";
constexpr char kCrLfValue[] = "crlf";
constexpr char kNoLineEndsValue[] = "none";

std::string Yen(std::int64_t yen) { return FormatAmount(yen) + "円"; }

std::string Employee(std::int16_t code, const std::string& name) {
  return "コード " + std::to_string(code) + " " + name;
}

}  // namespace

std::vector<TransferCard> MonthTransferCards(const CardFiles& files,
                                             const std::filesystem::path& employee_file,
                                             const CompanyRecord& company, int data_year,
                                             std::int16_t month) {
  const EmployeeLookup employees(employee_file);
  std::vector<TransferCard> cards;
  for (const IndexedCard& indexed : MonthCards(files, month)) {
    TransferCard entry;
    entry.card = ReadCard(files, indexed.record_no);
    if (entry.card.Siha != kPaidByTransfer) continue;
    entry.employee = employees.OfCard(entry.card.Code, entry.card.JyuRec);
    // Computed on a copy only to find a bad day line.
    CardRecord computed = entry.card;
    const MonthResult result = ComputeMonth(computed, company, data_year, month, MonthRates{});
    if (result.bad_line) entry.bad_day_line = result.bad_line->message;
    cards.push_back(std::move(entry));
  }
  return cards;
}

CalendarDate DefaultTransferDate(int data_year, int month, const CompanyRecord& company) {
  return PayDate(data_year, month, company);
}

TransferSettings TransferSettingsOf(const CompanySettings& settings,
                                    const CalendarDate& transfer_date) {
  TransferSettings transfer;
  transfer.kind = settings.Get(kTransferKindSetting) == kSalaryKindValue ? TransferKind::kSalary
                                                                         : TransferKind::kGeneral;
  transfer.crlf = settings.Get(kTransferLineEndsSetting) != kNoLineEndsValue;
  transfer.requester_code = settings.Get(kTransferRequesterCodeSetting).value_or("");
  transfer.refused_signs = settings.Get(kTransferRefusedSignsSetting).value_or("");
  transfer.transfer_date = transfer_date;
  return transfer;
}

void SetTransferSettings(CompanySettings& settings, const TransferSettings& transfer) {
  settings.Set(kTransferKindSetting,
               transfer.kind == TransferKind::kSalary ? kSalaryKindValue : kGeneralKindValue);
  settings.Set(kTransferLineEndsSetting, transfer.crlf ? kCrLfValue : kNoLineEndsValue);
  settings.Set(kTransferRequesterCodeSetting, transfer.requester_code);
  settings.Set(kTransferRefusedSignsSetting, transfer.refused_signs);
}

TransferForm::TransferForm(std::vector<TransferCard> cards, CompanyRecord company,
                           TransferSettings settings)
    : cards_(std::move(cards)), company_(std::move(company)), settings_(std::move(settings)) {
  Replan();
}

void TransferForm::SetSettings(TransferSettings settings) {
  settings_ = std::move(settings);
  Replan();
}

void TransferForm::LeaveOut(std::int16_t code, bool left_out) {
  if (left_out == IsLeftOut(code)) return;
  if (left_out) {
    left_out_.push_back(code);
  } else {
    std::erase(left_out_, code);
  }
  Replan();
}

bool TransferForm::IsLeftOut(std::int16_t code) const {
  return std::find(left_out_.begin(), left_out_.end(), code) != left_out_.end();
}

void TransferForm::SetNewCode(std::int16_t code, std::int16_t new_code) {
  for (TransferCard& entry : cards_) {
    if (entry.card.Code == code) entry.new_code = new_code;
  }
  Replan();
}

std::int16_t TransferForm::NewCode(std::int16_t code) const {
  for (const TransferCard& entry : cards_) {
    if (entry.card.Code == code) return entry.new_code;
  }
  return 0;
}

std::vector<ListedTransferProblem> TransferForm::Problems() const {
  std::vector<ListedTransferProblem> problems;
  for (const TransferProblem& problem : whole_plan_.problems) {
    problems.push_back({problem, problem.code != 0 && IsLeftOut(problem.code)});
  }
  return problems;
}

std::vector<TransferSkipped> TransferForm::LeftOutTransfers() const {
  std::vector<TransferSkipped> left;
  for (const TransferCard& entry : cards_) {
    if (entry.card.Siha != kPaidByTransfer || !IsLeftOut(entry.card.Code)) continue;
    left.push_back({entry.card.Code, entry.card.Nama.text, CardPayAmountsOf(entry.card).NetPay});
  }
  return left;
}

std::optional<std::string> TransferForm::Refusal() const {
  if (!plan_.problems.empty()) return std::string(kTransferProblemsRefusal);
  if (plan_.lines.empty()) return std::string(kNoTransfersRefusal);
  return std::nullopt;
}

std::string TransferForm::FileBytes() const {
  if (std::optional<std::string> refusal = Refusal()) throw std::invalid_argument(*refusal);
  return TransferFileBytes(plan_, company_, settings_);
}

std::vector<std::string> TransferForm::ReportLines(const std::string& file) const {
  std::vector<std::string> lines = {TransferSavedText(file, plan_)};
  for (const TransferSkipped& transfer : LeftOutTransfers()) {
    lines.push_back(LeftOutTransferText(transfer));
  }
  for (const TransferSkipped& transfer : plan_.skipped) {
    lines.push_back(SkippedTransferText(transfer));
  }
  return lines;
}

void TransferForm::Replan() {
  std::vector<TransferCard> kept;
  for (const TransferCard& entry : cards_) {
    if (!IsLeftOut(entry.card.Code)) kept.push_back(entry);
  }
  plan_ = PlanTransfers(kept, company_, settings_);
  whole_plan_ = PlanTransfers(cards_, company_, settings_);
}

void CheckTransferTarget(const std::filesystem::path& target, const KeptFolders& kept) {
  if (target == kStandardOutputName) return;
  const std::filesystem::path folder = std::filesystem::absolute(target).parent_path();
  bool data_folder = IsDataFolder(folder, kept.company_folder, {});
  for (const std::filesystem::path& program : kept.program_folders) {
    data_folder = data_folder || IsDataFolder(folder, kept.company_folder, program);
  }
  if (data_folder) throw OutputFileError(kErrPathFileAccess, target.string(), kDataFolderRefusal);
}

std::string TransferProblemText(const TransferProblem& problem) {
  return (problem.code == 0 ? std::string("会社") : Employee(problem.code, problem.name)) + ": " +
         problem.what;
}

std::string TransferCountText(const TransferPlan& plan) {
  return std::to_string(plan.lines.size()) + " 件、" + Yen(plan.total);
}

std::string LeftOutTransferText(const TransferSkipped& transfer) {
  return "外した振込: " + Employee(transfer.code, transfer.name);
}

std::string SkippedTransferText(const TransferSkipped& transfer) {
  return "振込なし（差引支給額 " + Yen(transfer.amount) +
         "）: " + Employee(transfer.code, transfer.name);
}

std::string TransferSavedText(const std::string& file, const TransferPlan& plan) {
  return "振込データを保存しました: " + file + " (" + TransferCountText(plan) + ")";
}

}  // namespace rokuvane
