#pragma once
// The month's bank transfers as the fixed-length transfer file of the Japanese banks (全銀協
// format, 120-byte records in JIS 8-bit codes: a header, one data record per transfer, a trailer
// and an end record), for 総合振込 (kind 21) or 給与振込 (kind 11). Every transfer is checked
// before anything is written: the file is made only from a plan without problems.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/card_record.h"
#include "store/company_record.h"
#include "store/datetime.h"
#include "store/employee_record.h"

namespace rokuvane {

enum class TransferKind { kGeneral = 21, kSalary = 11 };

// The signs some bank takes in names beside half-width katakana, capital letters and digits; a
// company's setting may refuse some of them (the space is never refused).
inline constexpr std::string_view kTransferNameSigns = " ()-./,｢｣･ｰ";

struct TransferSettings {
  TransferKind kind = TransferKind::kGeneral;
  std::string requester_code;  // 振込依頼人コード (the bank's 委託者コード), up to 10 digits
  CalendarDate transfer_date;  // 振込指定日
  bool crlf = true;            // records end with CR LF, or follow each other
  // Signs the company's bank refuses in names ("ｰ,･"), beside those no bank takes.
  std::string refused_signs;
};

// A card of the month with what the file needs beside it.
struct TransferCard {
  CardRecord card;
  std::optional<EmployeeRecord> employee;  // none: no employee record for the card
  std::string bad_day_line;                // the message of a bad day line, empty when none
  std::int16_t new_code = 0;  // 新規コード: 0, 1 first transfer, 2 changed account
};

struct TransferLine {
  std::int16_t code = 0;
  std::string name;    // Nama, for the lists
  std::string holder;  // the holder's name as it is written (normalised)
  std::int16_t bank = 0;
  std::string bank_name;  // written only when it is half-width katakana, else blank
  std::int16_t branch = 0;
  std::string branch_name;
  std::int16_t account_type = 0;
  std::int32_t account = 0;
  std::int64_t amount = 0;
  std::int16_t new_code = 0;
};

// What stops a transfer, or the whole file, from being written.
struct TransferProblem {
  std::int16_t code = 0;  // 0: the company's own data
  std::string name;
  std::string what;  // "銀行コードがありません" ...
};

// A transfer that is left out without being a problem: nothing to pay.
struct TransferSkipped {
  std::int16_t code = 0;
  std::string name;
  std::int64_t amount = 0;
};

struct TransferPlan {
  std::vector<TransferLine> lines;  // ascending employee code, as the cards came
  std::vector<TransferProblem> problems;
  std::vector<TransferSkipped> skipped;  // net pay 0 or less
  std::int64_t total = 0;                // of `lines`
};

// The transfers of the bank-transfer cards (`Siha` 1) of `cards`, each checked. A card with
// problems is not among the lines; `problems` names it, and the company's own missing data.
TransferPlan PlanTransfers(const std::vector<TransferCard>& cards, const CompanyRecord& company,
                           const TransferSettings& settings);

// A holder's name as the banks take it: half-width, small kana made large (ｷｭｳ -> ｷﾕｳ) and
// letters upper case; none when a character remains that is not half-width katakana, a capital
// letter, a digit, a space or an allowed sign (less `refused_signs`).
std::optional<std::string> TransferName(std::string_view text, std::string_view refused_signs);

// The refused signs as the setting holds them: the signs of kTransferNameSigns (the space
// apart) that `typed` holds, made half-width ("ー，" -> "ｰ,"), each once, in the order typed;
// anything else typed is dropped.
std::string RefusedSignsOf(std::string_view typed);

// The file of a plan; the plan must have no problems (std::invalid_argument otherwise).
std::string TransferFileBytes(const TransferPlan& plan, const CompanyRecord& company,
                              const TransferSettings& settings);

// "振込_2027年01月.txt" for the cards of January 2027.
std::string TransferFileName(int year, int month);

}  // namespace rokuvane
