#pragma once
// The registration of the company master as a dialogue with the operator: its refusals and
// questions, and the texts of the card question that may follow it.

#include <cstdint>
#include <functional>
#include <string>

#include "forms/folder_messages.h"
#include "store/clock.h"
#include "store/company_record.h"
#include "store/record_file.h"

namespace rokuvane {

// The registration of the company master.
inline constexpr char kCompanyNameMissingMessage[] = "会社名を入力してください。";
inline constexpr char kBankDataQuestion[] =
    "口座情報が未入力になっています。\n"
    "入力すると口座情報(銀行名・支店名など)が\n"
    "従業員マスターの新規作成時に引用されます。\n"
    "入力しますか？";
// The midnight question is the employee master's kMidnightOffQuestion.

// How the window talks to the operator during a registration. A missing question answers in
// the way that stores nothing and changes no employee: no bank data to enter, keep the closing
// day, keep `Shinya` on.
struct CompanySaveDialogue {
  ShowMessage show_message;
  // kBankDataQuestion with Yes and No; true = Yes (go back and enter the bank data).
  std::function<bool(const std::string&)> ask_enter_bank_data;
  // kMidnightOffQuestion with OK and Cancel; true = OK.
  std::function<bool(const std::string&)> confirm_midnight_off;
  // ClosingDayQuestion with Yes and No; true = Yes (register the new closing day).
  std::function<bool(const std::string&)> confirm_closing_day;
};

enum class CompanySaveResult {
  kStored,
  kNameMissing,      // kCompanyNameMissingMessage was shown; the focus goes to `Sya`
  kBankDataToEnter,  // the operator chose to enter the bank data; the focus goes to `Kinyu`
  kClosingDayKept,   // the new closing day would pay days twice and was not confirmed
  kMidnightKept,     // switching `Shinya` off was cancelled: it is on again; focus to `Shinya`
};

// Stores `edited`, the record with every field taken from the window, in this order: a blank
// name refuses; incomplete bank data asks whether to enter it; a closing day under which the
// first unpaid card month would start inside the period of a paid card (FindDoublyPaidDays over
// the year folders of `company_path`, on `clock`'s today) asks for confirmation, naming the days
// and the cards; switching `Shinya` off asks for confirmation; when `Shinya` changed either way
// every employee's time bands follow it (Jyugyo.mas of `company_path`, stamped with `clock`);
// then `Ver` = ProgramVersion and record 1 is written. `stored` is the record as kaisya.mas
// holds it now (as opened, or as a batch registration stored it), which tells whether the
// closing day and `Shinya` changed. A refusal writes nothing; on kClosingDayKept `edited.Sime`,
// on kMidnightKept `edited.Shinya` is back at its stored value. After kStored, `edited` is the
// record as written and becomes the program's company record.
CompanySaveResult SaveCompany(CompanyRecord& edited, const CompanyRecord& stored,
                              RecordFile& company_file, const std::string& company_path,
                              const Clock& clock, const CompanySaveDialogue& dialogue);

// The card question after a registration.
inline constexpr char kCardUpdateTitle[] =
    "会社マスターの変更は、通常次回の新規入力から有効になります。";
inline constexpr char kCardUpdateQuestion[] =
    "カードデータの新規入力時に参照される項目が変更されました。\n"
    "すでに登録済みのカードデータのその項目を変更された値に更新しますか？\n"
    "ただし、給与支払日を過ぎたカードデータは、データ保護のため更新されません。";

// Shown after an update in which cards kept their own closing day.
inline constexpr char kPeriodKeptMessageHead[] = "打刻済み、または休日を個別に指定したカード";
inline constexpr char kPeriodKeptMessageTail[] = "枚は、日付がずれないよう締日を変更していません。";
// kPeriodKeptMessageHead + the number of cards + kPeriodKeptMessageTail.
std::string PeriodKeptMessage(std::int64_t cards);

}  // namespace rokuvane
