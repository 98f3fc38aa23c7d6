// The checks of the company master window's boxes when they lose the focus, and again before
// the record is stored.

#include <QCheckBox>
#include <QScrollBar>

#include "forms/checks.h"
#include "forms/company_form.h"
#include "forms/master_times.h"
#include "payroll/kana.h"
#include "ui/masters/fkai.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/leave_check.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr char kHalfWidthMessage[] = "半角ｶﾀｶﾅで入力してください。";

QString QText(const std::string& text) { return QString::fromStdString(text); }
std::string Std(const QLineEdit* box) { return box->text().toStdString(); }

Message MessageOf(const CheckResult& result) {
  return {result.message, result.title, MessageButtons::kOk,
          result.critical ? MessageIcon::kCritical : MessageIcon::kNone, DefaultButton::kFirst};
}

}  // namespace

void Fkai::AddCheck(QWidget* box, std::function<bool()> leave, std::function<bool()> holds) {
  auto checked_leave = [this, box, leave = std::move(leave)] {
    const bool passed = leave();
    if (passed) {
      PassCheck(box);
    } else {
      RefuseCheck(box);
    }
    return passed;
  };
  LeaveCheck::Install(*box, checked_leave);
  checked_boxes_.push_back({box, checked_leave, std::move(holds)});
}

void Fkai::InstallChecks() {
  AddCheck(
      Sime, [this] { return LeaveDayBox(Sime, true); },
      [this] { return CheckDayOfMonth(Std(Sime), DayOfMonthBox::kClosingDay).result.passed; });
  AddCheck(
      GinFuriHi, [this] { return LeaveDayBox(GinFuriHi, false); },
      [this] { return CheckDayOfMonth(Std(GinFuriHi), DayOfMonthBox::kPayDay).result.passed; });

  const std::vector<std::pair<TextBox*, Range>> number_boxes = {
      {TeyuST, kTeyuRange},     {TeyuEN, kTeyuRange},     {SajiNeF[0], kSajiRange},
      {SajiNeF[1], kSajiRange}, {SajiNeF[2], kSajiRange}, {KijyuF, kKijyuFRange},
  };
  for (const auto& [box, range] : number_boxes) {
    AddCheck(
        box, [this, box, range] { return LeaveSmallNumber(box, range); },
        [box, range] { return CheckSmallNumber(Std(box), range).result.passed; });
  }

  for (FixedTextBox* box : {Ginkou, SitenMei, YokinSya}) {
    AddCheck(
        box, [this, box] { return LeaveBankText(box); },
        [box] { return IsHalfWidth(ToHalfWidthKana(Std(box))); });
  }

  AddCheck(
      TeiST,
      [this] {
        const CheckResult result = CheckStandardStart(Std(TeiST));
        if (!result.passed) op_.ShowMessage(MessageOf(result));
        return result.passed;
      },
      [this] { return CheckStandardStart(Std(TeiST)).passed; });
  AddCheck(
      TeiEN, [this] { return LeaveStandardEnd(); },
      [this] { return CheckStandardEnd(Std(TeiST), Std(TeiEN), Shinya->isChecked()).passed; });

  for (std::size_t i = 0; i < kBreakCount; ++i) {
    AddCheck(
        KyuST[i], [this, i] { return LeaveBreak(i, false); },
        [this, i] { return CheckBreakStart(Breaks(), i, Shinya->isChecked()).passed; });
    AddCheck(
        KyuEN[i], [this, i] { return LeaveBreak(i, true); },
        [this, i] { return CheckBreakEnd(Breaks(), i, Shinya->isChecked()).passed; });
  }
}

bool Fkai::LeaveDayBox(TextBox* box, bool closing_day) {
  const DayOfMonthCheck check =
      CheckDayOfMonth(Std(box), closing_day ? DayOfMonthBox::kClosingDay : DayOfMonthBox::kPayDay);
  if (!check.result.passed) {
    op_.ShowMessage(MessageOf(check.result));
    box->clear();
    return false;
  }
  box->setText(QString::number(check.day));
  ApplyPayMonthRule();
  if (closing_day) ShowSecondTableStart();
  return true;
}

bool Fkai::LeaveSmallNumber(TextBox* box, const Range& range) {
  const SmallNumberCheck check = CheckSmallNumber(Std(box), range);
  box->setText(QText(check.result.field_text));
  if (!check.result.passed) {
    op_.ShowMessage(MessageOf(check.result));
    return false;
  }
  if (box == KijyuF) VSc1->setValue(-check.value);
  return true;
}

bool Fkai::LeaveBankText(FixedTextBox* box) {
  const std::string converted = ToHalfWidthKana(Std(box));
  box->setText(QText(converted));
  if (IsHalfWidth(converted)) return true;
  Say(kHalfWidthMessage);
  return false;
}

bool Fkai::LeaveStandardEnd() {
  if (!TeiEN->text().isEmpty() && TeiST->text().isEmpty()) TeiST->setText(QStringLiteral("00:00"));
  const CheckResult result = CheckStandardEnd(Std(TeiST), Std(TeiEN), Shinya->isChecked());
  if (!result.passed) op_.ShowMessage(MessageOf(result));
  return result.passed;
}

BreakTexts Fkai::Breaks() const {
  BreakTexts breaks;
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    breaks.starts[i] = Std(KyuST[i]);
    breaks.ends[i] = Std(KyuEN[i]);
  }
  return breaks;
}

bool Fkai::LeaveBreak(std::size_t i, bool end) {
  const BreakTexts breaks = Breaks();
  const CheckResult result = end ? CheckBreakEnd(breaks, i, Shinya->isChecked())
                                 : CheckBreakStart(breaks, i, Shinya->isChecked());
  if (!result.passed) op_.ShowMessage(MessageOf(result));
  return result.passed;
}

bool Fkai::BoxesHold() {
  QWidget* focused = focusWidget();
  for (const CheckedBox& checked : checked_boxes_) {
    if (checked.box != focused || !checked.box->isEnabled() || checked.box->isHidden()) continue;
    if (checked.leave()) break;
    checked.box->setFocus(Qt::OtherFocusReason);
    return false;
  }
  for (const CheckedBox& checked : checked_boxes_) {
    if (checked.box == focused || !checked.box->isEnabled() || checked.box->isHidden()) continue;
    if (checked.holds()) continue;
    // The box whose check has just refused it said so already; any other one says it now.
    if (checked.box != refused_box_) checked.leave();
    checked.box->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void Fkai::RefuseCheck(QWidget* box) { refused_box_ = box; }

void Fkai::PassCheck(QWidget* box) {
  if (refused_box_ == box) refused_box_ = nullptr;
}

}  // namespace rokuvane
