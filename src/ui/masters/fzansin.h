#pragma once
// The overtime and late-night premium dialog of hourly pay. It owns no record: its opener hands
// it the settings to show and, after "OK !", takes the settings the boxes hold.

#include <QDialog>
#include <array>
#include <optional>

#include "forms/checks.h"
#include "forms/premium_form.h"
#include "store/company_file.h"
#include "ui/toolkit/check_list.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QShowEvent;
class QRadioButton;

namespace rokuvane {

class Operator;
class TextBox;

// Who opens the dialog; each opener shows it a little differently.
enum class PremiumDialogOpener {
  kEmployeeMaster,  // "[従業員マスター] "; a disabled option 2 that is selected falls back to 0
  kCompanyMaster,  // "[会社マスター] "
  kStartup,        // "[会社マスター] ", no cancel: the settings must be confirmed
};

struct PremiumDialogInput {
  PremiumDialogOpener opener = PremiumDialogOpener::kCompanyMaster;
  // The settings to show; none keeps the dialog's own initial values (start-up, and the company
  // master before the company holds any).
  std::optional<PremiumSettings> settings;
  // The opener's standard end `TeiEN` is not empty, so option 2 can be chosen. Start-up does
  // not look at it: option 2 stays available there.
  bool standard_end_set = true;
};

class FZanSin : public QDialog {
  Q_OBJECT

 public:
  FZanSin(Operator& op, const PremiumDialogInput& input, QWidget* parent = nullptr);

  // The settings the boxes hold once the dialog was confirmed with "OK !"; none otherwise.
  std::optional<PremiumSettings> ConfirmedSettings() const;
  bool Confirmed() const { return confirmed_; }
  // What the boxes hold now.
  PremiumFormTexts Texts() const;

  QCheckBox* ZanWariCHK = nullptr;           // check box "残業割増を計算する。"
  TextBox* ZanWari = nullptr;                // overtime "割増率：" n "％"
  std::array<QRadioButton*, 3> ZanWariOP{};  // rules 0 "実働", 1 "毎日", 2 after the standard end
  TextBox* ZanJituH = nullptr;               // rule 0: hours ("時間")
  TextBox* ZanJituM = nullptr;        // rule 0: minutes ("分以上は、残業時間とする。")
  TextBox* ZanFunH = nullptr;         // rule 1: hour ("時")
  TextBox* ZanFunM = nullptr;         // rule 1: minute ("分以降は、残業時間とする。")
  QCheckBox* SinWariCHK = nullptr;    // check box "深夜割増を計算する。"
  TextBox* SinWari = nullptr;         // late-night "割増率：" n "％"
  QGroupBox* SinWariFrame = nullptr;  // "深夜割増　適用時間"
  TextBox* SinWariSTH = nullptr;      // late-night start hour
  TextBox* SinWariSTM = nullptr;      // late-night start minute ("分　～")
  TextBox* SinWariENH = nullptr;      // late-night end hour
  TextBox* SinWariENM = nullptr;      // late-night end minute ("分　まで")
  QPushButton* Command1 = nullptr;    // button "OK !"
  QPushButton* Command2 = nullptr;    // button "ｷｬﾝｾﾙ"
  // "従業員マスターに一括セット": every opener hides it, so it is never shown.
  QPushButton* CoIkkatu = nullptr;

 public slots:
  // Escape and the close box cancel, except at start-up where there is no cancelling.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void Fill(const PremiumFormTexts& texts);
  TextBox* NewBox(const char* name, const Range& range, bool rate);
  // The range check of one box, with its message; true when it passed. A `rate` is rounded to
  // two decimals once its check passed.
  bool RunCheck(TextBox& box, const Range& range, bool rate);
  void OnOk();

  Operator& op_;
  // Before "OK !" closes, no box may hold a value its check refuses.
  CheckList checks_{CheckList::RefusedOrder::kInOrder};
  QButtonGroup* options_ = nullptr;
  bool confirmed_ = false;
  bool centred_ = false;
};

// Shows the dialog modally; the settings after "OK !", none when it was cancelled.
std::optional<PremiumSettings> EditPremiums(Operator& op, const PremiumDialogInput& input,
                                            QWidget* parent = nullptr);

}  // namespace rokuvane
