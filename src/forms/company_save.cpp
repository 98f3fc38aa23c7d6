#include "forms/company_save.h"

#include "forms/closing_day_question.h"
#include "payroll_files/doubly_paid_days.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/settings.h"

namespace rokuvane {

CompanySaveResult SaveCompany(CompanyRecord& edited, const CompanyRecord& stored,
                              RecordFile& company_file, const std::string& company_path,
                              const Clock& clock, const CompanySaveDialogue& dialogue) {
  if (CompanyIsNew(edited)) {
    if (dialogue.show_message) dialogue.show_message(kCompanyNameMissingMessage);
    return CompanySaveResult::kNameMissing;
  }
  if (BankDataMissing(edited) && dialogue.ask_enter_bank_data &&
      dialogue.ask_enter_bank_data(kBankDataQuestion)) {
    return CompanySaveResult::kBankDataToEnter;
  }
  const DoublyPaidDays paid_twice = FindDoublyPaidDays(company_path, stored, edited, clock.Today());
  if (!paid_twice.empty() &&
      !(dialogue.confirm_closing_day &&
        dialogue.confirm_closing_day(ClosingDayQuestion(paid_twice, stored.Sime, edited.Sime)))) {
    edited.Sime = stored.Sime;
    return CompanySaveResult::kClosingDayKept;
  }
  const bool was_on = stored.Shinya != 0;
  const bool now_on = edited.Shinya != 0;
  if (was_on && !now_on &&
      !(dialogue.confirm_midnight_off && dialogue.confirm_midnight_off(kMidnightOffQuestion))) {
    edited.Shinya = stored.Shinya;
    return CompanySaveResult::kMidnightKept;
  }
  // Checked before the employees are touched, so that a text the file cannot hold stops the
  // registration with every file unchanged.
  edited.Ver.text = ProgramVersion;
  EncodeCompany(edited);
  if (was_on != now_on) {
    RecordFile employees = OpenEmployeeFile(EmployeeFilePath(company_path));
    ApplyMidnightSwitch(employees, now_on, clock);
  }
  WriteCompany(company_file, edited);
  return CompanySaveResult::kStored;
}

std::string PeriodKeptMessage(std::int64_t cards) {
  return kPeriodKeptMessageHead + std::to_string(cards) + kPeriodKeptMessageTail;
}

}  // namespace rokuvane
