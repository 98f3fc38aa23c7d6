// What the employee master window opens for the employee shown: the premium, holiday and
// commuting dialogs, and its two information boxes.

#include <QLabel>

#include "forms/company_form.h"
#include "payroll/holiday_rate.h"
#include "store/commuting_settings.h"
#include "store/employee_premiums.h"
#include "store/holiday_settings.h"
#include "ui/masters/fjyu.h"
#include "ui/masters/fkoutu.h"
#include "ui/masters/fkyujitu.h"
#include "ui/masters/fzansin.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr char kOldAccountMessage[] = "以前のバージョンの項目です。参照のみで変更できません。";

}  // namespace

void Fjyu::OnPremiums() {
  PremiumDialogInput input;
  input.opener = PremiumDialogOpener::kEmployeeMaster;
  input.settings = PremiumsOf(employee_);
  input.standard_end_set = !TeiEN->text().isEmpty();
  // Written with the record's next registration.
  if (std::optional<PremiumSettings> premiums = EditPremiums(op_, input, this)) {
    SetPremiums(employee_, *premiums);
  }
}

void Fjyu::OnHolidays() {
  const HolidaySettings before = HolidaySettingsOf(employee_);
  const HolidaySettings after = EditHolidays(op_, before, this);
  SetHolidaySettings(employee_, after);
  if (after.KyujituWari == before.KyujituWari) return;
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    KKyu[i]->SetValue(HolidayRate(Kyu[i]->Value(), after.KyujituWari));
  }
}

void Fjyu::OnCommuting() {
  const CommutingSettings settings = CommutingSettingsOf(employee_, session_.year.company());
  if (std::optional<CommutingSettings> registered =
          EditCommuting(op_, CommutingDialogOpener::kEmployeeMaster, settings, this)) {
    TakeCommutingSettings(employee_, *registered);
  }
}

void Fjyu::OnMidnightClock() {
  op_.ShowMessage({MidnightClockExplanation(), kMidnightClockTitle, MessageButtons::kOk,
                   MessageIcon::kInformation, DefaultButton::kFirst});
  activateWindow();
}

void Fjyu::OnKouzaEntered() {
  FocusControl(KouzaBan);
  Say(kOldAccountMessage);
}

}  // namespace rokuvane
