// The print dialog's printing: the FAX driver, "印刷開始" and the two runs.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "forms/checks.h"
#include "print/print_form_settings.h"
#include "store/text_values.h"
#include "ui/print/ffax.h"
#include "ui/print/ffuri.h"
#include "ui/print/fprn.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

void FPrn::OnFaxSettings() {
  FFax fax(op_, printer_, session_.settings_path, properties_, this);
  op_.ShowModal(fax);
  // Its "プロパティ" may have made the driver current.
  Guarded(op_, [this] { SwitchPrinter(); });
  if (isVisible()) focus_->MoveFocus(CoFax);
}

void FPrn::OnFax() {
  const std::string driver = ReadFaxPrinter(session_.settings_path);
  if (driver.empty()) {
    op_.Inform(kChooseFaxDriverMessage);
    FFax fax(op_, printer_, session_.settings_path, properties_, this);
    op_.ShowModal(fax);
    return;
  }
  // A printer error while sending cancels the dialog.
  const bool sent = Guarded(op_, [&] {
    printer_.SelectPrinter(driver);
    fax_mode_ = true;
    StartPrinting();
  });
  if (!sent) reject();
}

bool FPrn::CheckMonth() {
  // The spinner holds only 1 to 12; a typed month must too.
  const RangeCheckResult month = CheckRange(StdText(Tuki), 1, 12);
  if (month.passed) return true;
  op_.ShowMessage({month.message, month.title, MessageButtons::kOk, MessageIcon::kCritical,
                   DefaultButton::kFirst});
  focus_->MoveFocus(Tuki);
  return false;
}

void FPrn::OnTransfer() {
  if (!CheckMonth()) return;
  ShowTransferDialog(session_, op_,
                     static_cast<int>(NumericValue(StdText(Tuki), kLeadingWholeNumber)), this);
  if (isVisible()) focus_->MoveFocus(Transfer);
}

void FPrn::StartPrinting() {
  if (Op1[0]->isChecked() && !CheckMonth()) return;
  if (printer_.Paper() != PaperSize::kA4 && !fax_mode_) {
    op_.Inform(kSetA4Message);
    printer_.SetPaper(PaperSize::kA4);
  }
  // The PDF entry proposes a file named after what is printed.
  if (Op1[0]->isChecked()) {
    const std::string month = StdText(Tuki);
    printer_.SetDocumentName("給与_" + session_.year.DataYearText() + "年" +
                             (month.size() == 1 ? "0" + month : month) + "月");
  } else {
    printer_.SetDocumentName(
        (Houtei->isChecked() ? "一人別給与台帳（法定項目）_" : "一人別給与台帳_") +
        session_.year.DataYearText() + "年度");
  }
  {
    WaitCursor wait(op_);
    struct CaptionBack {
      QWidget& dialog;
      ~CaptionBack() { dialog.setWindowTitle(QStringLiteral("印刷")); }
    } caption_back{*this};
    const ShowCaption caption = [this](const std::string& text) { ShowProgress(text); };
    if (Op1[0]->isChecked()) {
      PrintMonth();
    } else {
      RunPersonalLedgers(printer_, selected_codes_, bodies_, caption, Houtei->isChecked());
    }
  }
  accept();
}

void FPrn::PrintMonth() {
  MonthlyPrintChoice choice;
  choice.month = static_cast<std::int16_t>(NumericValue(StdText(Tuki), kLeadingWholeNumber));
  choice.month_text = StdText(Tuki);
  choice.items = ItemChoices();
  choice.SelectedCodes = selected_codes_;
  const MonthlyPrintResult result =
      RunMonthlyPrint(printer_, session_.year.card_files(), choice, bodies_,
                      [this](const std::string& text) { ShowProgress(text); });
  if (result != MonthlyPrintResult::kPrinted) op_.Inform(std::string(kNothingToPrintMessage));
}

void FPrn::ShowProgress(const std::string& caption) {
  setWindowTitle(QText(caption));
  repaint();
}

}  // namespace rokuvane
