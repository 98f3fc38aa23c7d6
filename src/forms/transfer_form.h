#pragma once
// What the transfer window decides without its widgets, and what the tool's "transfer" shares
// with it: the bank-transfer cards of a month as read from the open year, the transfer settings
// of kaisya.ini, the choices made before writing (transfers left out on purpose, each
// employee's 新規コード) and the texts of the lists and of the report after writing. The file
// itself and its checks are forms/bank_transfer.h.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forms/bank_transfer.h"
#include "store/card_files.h"
#include "store/company_record.h"
#include "store/company_settings.h"
#include "store/datetime.h"
#include "store/kept_files.h"

namespace rokuvane {

// The cards of card month `month` of `data_year` paid by bank transfer (`Siha` 1), in the order
// of the payment list (ascending employee code), each with its employee and the message of a
// bad day line, found as the monthly computation finds it (the stored figures are what is paid).
// The employee is record `JyuRec` of the master at `employee_file` when it holds the card's
// code, else the record that does, so that a master renumbered since never pays into another
// employee's account; none when no record does (a missing master has none).
std::vector<TransferCard> MonthTransferCards(const CardFiles& files,
                                             const std::filesystem::path& employee_file,
                                             const CompanyRecord& company, int data_year,
                                             std::int16_t month);

// The 振込指定日 proposed for card month `month`: the month's pay date as the payment list
// prints it (a pay day of 31 is the month's last day).
CalendarDate DefaultTransferDate(int data_year, int month, const CompanyRecord& company);

// The settings kept in kaisya.ini: the kind ("11" 給与振込, else 総合振込), the line ends ("none",
// else CR LF), the requester code and the refused signs; the transfer date as given.
TransferSettings TransferSettingsOf(const CompanySettings& settings,
                                    const CalendarDate& transfer_date);
// Keeps all of them but the date, which belongs to one month's file.
void SetTransferSettings(CompanySettings& settings, const TransferSettings& transfer);

// A problem as the window lists it.
struct ListedTransferProblem {
  TransferProblem problem;
  bool left_out = false;  // the employee's transfers are left out on purpose
  bool operator==(const ListedTransferProblem&) const = default;
};

inline constexpr char kTransferProblemsRefusal[] =
    "振込データを作成できません。\n"
    "問題の一覧にあることを直すか、\n"
    "その振込の「外す」をチェックしてください。";
inline constexpr char kNoTransfersRefusal[] = "振込データにする振込がありません。";

class TransferForm {
 public:
  TransferForm(std::vector<TransferCard> cards, CompanyRecord company, TransferSettings settings);

  const TransferSettings& settings() const { return settings_; }
  void SetSettings(TransferSettings settings);

  // Leaves the transfers of employee `code` out on purpose, or takes them in again.
  void LeaveOut(std::int16_t code, bool left_out);
  bool IsLeftOut(std::int16_t code) const;
  // The 新規コード of employee `code`'s transfers: 0, 1 first transfer, 2 changed account.
  void SetNewCode(std::int16_t code, std::int16_t new_code);
  std::int16_t NewCode(std::int16_t code) const;

  // The plan of the cards not left out: what the file holds.
  const TransferPlan& plan() const { return plan_; }
  // Every problem of the month's transfers, those of the employees left out too: the company's
  // first, then by card.
  std::vector<ListedTransferProblem> Problems() const;
  // The transfers left out on purpose, by card, with their net pay.
  std::vector<TransferSkipped> LeftOutTransfers() const;

  // Why the file cannot be written yet (problems not left out, no transfer at all); none when
  // it can.
  std::optional<std::string> Refusal() const;
  // The file; std::invalid_argument while there is a refusal.
  std::string FileBytes() const;
  // What is said after the file was written to `file`: the count, the total and the file, then
  // the transfers left out and those without anything to pay.
  std::vector<std::string> ReportLines(const std::string& file) const;

 private:
  void Replan();

  std::vector<TransferCard> cards_;
  CompanyRecord company_;
  TransferSettings settings_;
  std::vector<std::int16_t> left_out_;
  TransferPlan plan_;
  TransferPlan whole_plan_;  // with the cards left out: the problems listed
};

// Why a transfer file is not written into a folder the program or a company keeps its data
// in, beside what no output may replace (store/output_file.h).
inline constexpr char kDataFolderRefusal[] =
    "会社やプログラムのフォルダーには振込データを保存できません";
// Throws OutputFileError naming `target` when its folder is such a folder: a program folder or
// the company folder of `kept` or a folder below one, or a folder holding a company master or a
// year's cards (forms/save_folder.h). Standard output is no folder.
void CheckTransferTarget(const std::filesystem::path& target, const KeptFolders& kept);

// "コード 3 佐藤　久一: 口座名義がありません", or "会社: ..." for the company's own data.
std::string TransferProblemText(const TransferProblem& problem);
// "3 件、472,325円".
std::string TransferCountText(const TransferPlan& plan);
// "外した振込: コード 1 山田　太郎".
std::string LeftOutTransferText(const TransferSkipped& transfer);
// "振込なし（差引支給額 0円）: コード 7 無給　一郎".
std::string SkippedTransferText(const TransferSkipped& transfer);
// "振込データを保存しました: FILE (3 件、472,325円)".
std::string TransferSavedText(const std::string& file, const TransferPlan& plan);

}  // namespace rokuvane
