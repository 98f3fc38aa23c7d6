// The checks of the employee master window's boxes when they lose the focus, and again before
// a record is registered.

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "forms/checks.h"
#include "forms/employee_boxes.h"
#include "forms/employee_insurance_form.h"
#include "forms/master_times.h"
#include "payroll/holiday_rate.h"
#include "payroll/kana.h"
#include "payroll/times.h"
#include "store/employee_file.h"
#include "store/pay_item_slots.h"
#include "ui/masters/fjyu.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/leave_check.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {

void Fjyu::InstallChecks() {
  const bool midnight = session_.year.company().Shinya == 1;

  checks_.Add(
      *Code, [this] { return LeaveCode(); }, [this] { return CodeHolds(); });
  checks_.Add(
      *TeiST, [this] { return LeaveStandardStart(); },
      [this] { return CheckStandardStart(StdText(TeiST)).passed; });
  checks_.Add(
      *TeiEN, [this] { return LeaveStandardEnd(); },
      [this, midnight] {
        return CheckStandardEnd(StdText(TeiST), StdText(TeiEN), midnight).passed;
      });
  checks_.Add(
      *Fu, [this] { return LeaveRange(Fu, *kFuRange.lower, kFuRange.upper); },
      [this] { return CheckRange(StdText(Fu), kFuRange).passed; });

  for (std::size_t i = 0; i < kTimeBands; ++i) {
    checks_.Add(
        *Ti[i], [this, i] { return LeaveBandEnd(i); },
        [this, i, midnight] {
          return CheckTime(TimeTextToCheck(StdText(Ti[i]), TimeBoxKind::kBandEnd, midnight)).passed;
        });
    checks_.Add(
        *Kyu[i], [this, i] { return LeaveRate(i); },
        [this, i] { return CheckRange(StdText(Kyu[i]), kAmountRange).passed; });
  }
  for (TextBox* box : Saji) {
    checks_.Add(
        *box, [this, box] { return LeaveRange(box, *kSajiRange.lower, kSajiRange.upper); },
        [box] { return CheckRange(StdText(box), kSajiRange).passed; });
  }
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    checks_.Add(
        *KyuST[i], [this, i] { return LeaveBreakStart(i); },
        [this, i, midnight] { return CheckBreakStart(Breaks(), i, midnight).passed; });
    checks_.Add(
        *KyuEN[i], [this, i] { return LeaveBreakEnd(i); },
        [this, i, midnight] { return CheckBreakEnd(Breaks(), i, midnight).passed; });
  }

  std::vector<AmountBox*> amounts(TeaG.begin(), TeaG.end());
  amounts.insert(amounts.end(), KouG.begin(), KouG.end());
  amounts.insert(amounts.end(), {KenG, NenG});
  for (AmountBox* box : amounts) {
    checks_.Add(
        *box,
        [this, box] {
          if (!LeaveRange(box, *kAmountRange.lower, std::nullopt)) return false;
          // The last box of the deductions leads on to the payment tab.
          if (box == KouG[kPreTaxDeductionSlot - 1] &&
              tabs_->TabOf(QApplication::focusWidget()) != kDeductionTab) {
            SSTab1->setCurrentIndex(kPaymentTab);
          }
          return true;
        },
        [box] { return CheckRange(StdText(box), kAmountRange).passed; });
  }

  for (FixedTextBox* box : NameBoxes()) {
    checks_.Add(
        *box, [this, box] { return LeaveBankText(op_, *box); },
        [box] { return IsHalfWidth(StdText(box)); });
  }

  checks_.Add(
      *HoTuki, [this] { return LeavePremiumMonth(); },
      [this] { return CheckPremiumMonthBox(StdText(HoTuki)).result.passed; });
  for (const auto& [box, kind] :
       {std::pair{KenHyo, StandardKind::kHealth}, std::pair{NenHyo, StandardKind::kPension}}) {
    checks_.Add(
        *box, [this, box, kind] { return LeaveStandard(box, kind); },
        [this, box, kind] { return StandardHolds(box, kind); });
  }
  checks_.Add(
      *Hosyu, [this] { return LeaveRange(Hosyu, *kAmountRange.lower, std::nullopt); },
      [this] { return CheckRange(StdText(Hosyu), kAmountRange).passed; });
}

bool Fjyu::LeaveCode() {
  const RangeCheckResult result = CheckCodeBox(StdText(Code));
  SetTextIfChanged(Code, result.field_text);
  if (!SayIfRefused(op_, result)) return false;
  if (!new_record_) return true;
  const std::optional<std::int16_t> code = CodeOfBox(StdText(Code));
  if (!code || !EmployeeCodeInUse(*file_, *code)) return true;
  const std::optional<std::int16_t> proposal = SuggestNewCode(*file_);
  op_.ShowMessage({NewCodeTakenMessage(*code, proposal.value_or(0)), "", MessageButtons::kOk,
                   MessageIcon::kCritical, DefaultButton::kFirst});
  Code->setText(proposal ? QString::number(*proposal) : QString());
  return false;
}

bool Fjyu::CodeHolds() const {
  // An empty code is the registration's own refusal, with its own message.
  if (Code->text().isEmpty()) return true;
  if (!CheckCodeBox(StdText(Code)).passed) return false;
  if (!new_record_) return true;
  const std::optional<std::int16_t> code = CodeOfBox(StdText(Code));
  return code && !EmployeeCodeInUse(*file_, *code);
}

bool Fjyu::LeaveRange(TextBox* box, std::int64_t lower, std::optional<std::int64_t> upper) {
  const RangeCheckResult result = CheckRange(StdText(box), lower, upper);
  SetTextIfChanged(box, result.field_text);
  return SayIfRefused(op_, result);
}

bool Fjyu::LeaveRate(std::size_t i) {
  if (!LeaveRange(Kyu[i], *kAmountRange.lower, std::nullopt)) return false;
  const std::int32_t rate = Kyu[i]->Value();
  if (rate != rate_on_entry_) KKyu[i]->SetValue(HolidayRate(rate, employee_.KyujituWari));
  rate_on_entry_ = rate;
  return true;
}

bool Fjyu::LeaveBandEnd(std::size_t i) {
  return SayIfRefused(op_, CheckTime(TimeTextToCheck(StdText(Ti[i]), TimeBoxKind::kBandEnd,
                                                     session_.year.company().Shinya == 1)));
}

bool Fjyu::LeaveStandardStart() { return SayIfRefused(op_, CheckStandardStart(StdText(TeiST))); }

bool Fjyu::LeaveStandardEnd() {
  return SayIfRefused(
      op_, CheckStandardEnd(StdText(TeiST), StdText(TeiEN), session_.year.company().Shinya == 1));
}

bool Fjyu::LeaveBreakStart(std::size_t i) {
  return SayIfRefused(op_, CheckBreakStart(Breaks(), i, session_.year.company().Shinya == 1));
}

bool Fjyu::LeaveBreakEnd(std::size_t i) {
  const bool midnight = session_.year.company().Shinya == 1;
  const BreakTexts breaks = Breaks();
  if (!breaks.ends[i].empty()) {
    const CheckResult start =
        CheckTime(TimeTextToCheck(breaks.starts[i], TimeBoxKind::kBreak, midnight));
    if (!start.passed) {
      // The start is what needs mending: the focus goes there, not back to the end. Queued, so
      // that it comes after the end's own return of the focus.
      SayIfRefused(op_, start);
      QTimer::singleShot(0, KyuST[i], [box = KyuST[i]] { ReturnFocusTo(*box); });
      return false;
    }
  }
  return SayIfRefused(op_, CheckBreakEnd(breaks, i, midnight));
}

}  // namespace rokuvane
