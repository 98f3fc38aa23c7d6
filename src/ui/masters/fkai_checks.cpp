// The checks of the company master window's boxes when they lose the focus, and again before
// the record is stored.

#include <QCheckBox>
#include <QScrollBar>

#include "forms/checks.h"
#include "forms/company_form.h"
#include "forms/master_times.h"
#include "payroll/kana.h"
#include "ui/masters/fkai.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/leave_check.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {

void Fkai::InstallChecks() {
  checks_.Add(
      *Sime, [this] { return LeaveDayBox(Sime, true); },
      [this] { return CheckDayOfMonth(StdText(Sime), DayOfMonthBox::kClosingDay).result.passed; });
  checks_.Add(
      *GinFuriHi, [this] { return LeaveDayBox(GinFuriHi, false); },
      [this] { return CheckDayOfMonth(StdText(GinFuriHi), DayOfMonthBox::kPayDay).result.passed; });

  const std::vector<std::pair<TextBox*, Range>> number_boxes = {
      {TeyuST, kTeyuRange},     {TeyuEN, kTeyuRange},     {SajiNeF[0], kSajiRange},
      {SajiNeF[1], kSajiRange}, {SajiNeF[2], kSajiRange}, {KijyuF, kKijyuFRange},
  };
  for (const auto& [box, range] : number_boxes) {
    checks_.Add(
        *box, [this, box, range] { return LeaveSmallNumber(box, range); },
        [box, range] { return CheckSmallNumber(StdText(box), range).result.passed; });
  }

  for (FixedTextBox* box : NameBoxes()) {
    checks_.Add(
        *box, [this, box] { return LeaveBankText(op_, *box); },
        [box] { return IsHalfWidth(ToHalfWidthKana(StdText(box))); });
  }

  checks_.Add(
      *TeiST, [this] { return SayIfRefused(op_, CheckStandardStart(StdText(TeiST))); },
      [this] { return CheckStandardStart(StdText(TeiST)).passed; });
  checks_.Add(
      *TeiEN, [this] { return LeaveStandardEnd(); },
      [this] {
        return CheckStandardEnd(StdText(TeiST), StdText(TeiEN), Shinya->isChecked()).passed;
      });

  for (std::size_t i = 0; i < kBreakCount; ++i) {
    checks_.Add(
        *KyuST[i], [this, i] { return LeaveBreak(i, false); },
        [this, i] { return CheckBreakStart(Breaks(), i, Shinya->isChecked()).passed; });
    checks_.Add(
        *KyuEN[i], [this, i] { return LeaveBreak(i, true); },
        [this, i] { return CheckBreakEnd(Breaks(), i, Shinya->isChecked()).passed; });
  }
}

bool Fkai::LeaveDayBox(TextBox* box, bool closing_day) {
  const DayOfMonthCheck check = CheckDayOfMonth(
      StdText(box), closing_day ? DayOfMonthBox::kClosingDay : DayOfMonthBox::kPayDay);
  if (!check.result.passed) {
    SayIfRefused(op_, check.result);
    box->clear();
    return false;
  }
  box->setText(QString::number(check.day));
  identity_->ApplyPayMonthRule();
  if (closing_day) ShowSecondTableStart();
  return true;
}

bool Fkai::LeaveSmallNumber(TextBox* box, const Range& range) {
  const SmallNumberCheck check = CheckSmallNumber(StdText(box), range);
  box->setText(QText(check.result.field_text));
  if (!SayIfRefused(op_, check.result)) return false;
  if (box == KijyuF) VSc1->setValue(-check.value);
  return true;
}

bool Fkai::LeaveStandardEnd() {
  if (!TeiEN->text().isEmpty() && TeiST->text().isEmpty()) TeiST->setText(QStringLiteral("00:00"));
  return SayIfRefused(op_, CheckStandardEnd(StdText(TeiST), StdText(TeiEN), Shinya->isChecked()));
}

bool Fkai::LeaveBreak(std::size_t i, bool end) {
  const BreakTexts breaks = Breaks();
  return SayIfRefused(op_, end ? CheckBreakEnd(breaks, i, Shinya->isChecked())
                               : CheckBreakStart(breaks, i, Shinya->isChecked()));
}

}  // namespace rokuvane
