#pragma once
// Jyugyo.mas, the employee master of the company folder: record access, the list in code order,
// the defaults of a new employee, the code change and the rewrite of the time bands when the
// company's shifts past midnight are switched.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/clock.h"
#include "store/company_record.h"
#include "store/employee_record.h"
#include "store/record_file.h"

namespace rokuvane {

inline constexpr char kEmployeeFileName[] = "Jyugyo.mas";
inline constexpr std::int16_t kLowestEmployeeCode = 1;
inline constexpr std::int16_t kHighestEmployeeCode = 32767;

// Entry 0 of the master window's list.
inline constexpr char kNewRecordEntry[] = "新規レコード";
// Asked before the time bands are cut back to 24:00.
inline constexpr char kMidnightOffQuestion[] =
    "従業員マスターで24:00以降の時給データは、削除されます。";

// `CompanyPath` + "Jyugyo.mas".
std::filesystem::path EmployeeFilePath(const std::string& company_path);
// Opens (creating it empty when missing) the employee master with its record size.
RecordFile OpenEmployeeFile(const std::filesystem::path& path);

// Record numbers start at 1. A record beyond the end reads as zero bytes.
EmployeeRecord ReadEmployee(const RecordFile& file, std::int64_t record_number);
void WriteEmployee(RecordFile& file, std::int64_t record_number, const EmployeeRecord& employee);
// Whole records in the file (a partial tail of a damaged file does not count).
std::int64_t CountEmployees(const RecordFile& file);
// A new employee is always appended: CountEmployees + 1.
std::int64_t NextRecordNumber(const RecordFile& file);

// What every save through the employee master window does first: `Ver` = "131" and `Kousin`
// = now.
void StampEmployee(EmployeeRecord& employee, const Clock& clock);

// A record whose first name byte is NUL has never been written; the window shows a new record.
bool IsUnwrittenEmployee(const EmployeeRecord& employee);

// The rules applied after every read that feeds the window, a card or a bulk update: premium
// rates of 100 or less are whole percents of older files and become hundredths; an unknown
// withholding column becomes 0; `Roudo` above 2 becomes 2.
void NormaliseEmployee(EmployeeRecord& employee);
// A premium rate in hundredths of a percent; values of 100 or less are multiplied by 100
// (kept inside the int16 range for damaged values).
std::int16_t PremiumInHundredths(std::int16_t rate);

// One entry of the employee list in code order.
struct CodeOrderEntry {
  std::int64_t record_number = 0;
  std::int16_t code = 0;
  std::string text;  // code, " : " and the name without leading and trailing blanks

  bool operator==(const CodeOrderEntry&) const = default;
};

enum class CodeOrderScope {
  kAllRecords,  // the master window
  kActiveOnly,  // the main window and the print selection: records whose `Need` is 0
};

// The records in ascending code order; of records sharing a code only the first is listed.
std::vector<CodeOrderEntry> BuildCodeOrder(const RecordFile& file,
                                           CodeOrderScope scope = CodeOrderScope::kAllRecords);
// "12 : 山田" for code 12 and the name "  山田 ".
std::string CodeOrderText(std::int16_t code, const std::string& name);

// The defaults of a new employee, from the company record. `Code` is left 0 (see
// SuggestNewCode). The second form takes `Op` and `CheckSyuku` over from the record shown
// before, as the master window does.
EmployeeRecord NewEmployeeRecord(const CompanyRecord& company);
EmployeeRecord NewEmployeeRecord(const CompanyRecord& company, const EmployeeRecord& shown_before);

// Whether any record of the file holds the code.
bool EmployeeCodeInUse(const RecordFile& file, std::int16_t code);

// The code proposed for a new employee: the last record's code + 1. When that code cannot be
// used (taken, or outside 1..32767) the highest code + 1, else the lowest free code. nullopt
// for an empty file (the code box starts empty) or when every code is taken.
std::optional<std::int16_t> SuggestNewCode(const RecordFile& file);
// "ｺｰﾄﾞ[ " + code + " ]は、すでに使われています。最終レコードの次のｺｰﾄﾞNo.[ " + proposal +
// " ]をセットします。", both numbers with the leading blank of a non-negative number.
std::string NewCodeTakenMessage(std::int64_t code, std::int64_t proposal);

// The code change: what the window does with the code the operator typed.
struct CodeChangeCheck {
  enum class Outcome {
    kAbandon,  // 0, or a code a record cannot hold: keep the old code
    kFree,     // the code can be used as it is
    kTaken,    // ask `message` (OK/Cancel); OK takes `suggestion`
  };
  Outcome outcome = Outcome::kAbandon;
  std::int16_t suggestion = 0;
  std::string message;
};
// Any record of the file holding the code, the one being changed included, makes it taken; the
// suggestion is the highest code + 1 (the lowest free code when that would pass 32767).
CodeChangeCheck CheckCodeChange(const RecordFile& file, std::int64_t new_code);
// "ｺｰﾄﾞ[ " + new code with the leading blank of a non-negative number + " ]は、すでに使われて
// います。最終コードの次のｺｰﾄﾞNo.[ " + suggestion + " ]をセットします。"
std::string CodeChangeTakenMessage(std::int64_t new_code, std::int64_t suggestion);

// Renumbers an employee from `old_code` to `new_code` (1..32767, else std::invalid_argument):
// every index entry of the open year's cards with the old code, and the card at the same record
// number, get the new code; cards of other years keep theirs. Then the stored employee record
// takes the new code, stamped as a save, so that cards and master agree even when the window's
// own registration that follows is refused; a record number not yet in the file is left to that
// registration. Returns the number of index entries changed.
std::int64_t ChangeEmployeeCode(RecordFile& employees, std::int64_t record_number,
                                std::int16_t old_code, std::int16_t new_code, CardFiles& cards,
                                const Clock& clock);

// The time bands of one record after the company's "shifts past midnight" setting was switched
// on (the last band ending at 24:00 runs to 48:00) or off (the first band ending after 24:00 is
// cut to 24:00 and every later band is removed with its weekday rate). Returns whether anything
// changed.
bool SwitchBandsToMidnight(EmployeeRecord& employee, bool shifts_past_midnight);
// Applies SwitchBandsToMidnight to every record and writes each back with `Kousin` = now,
// changed or not. The question kMidnightOffQuestion is the caller's, before switching off.
void ApplyMidnightSwitch(RecordFile& file, bool shifts_past_midnight, const Clock& clock);

}  // namespace rokuvane
