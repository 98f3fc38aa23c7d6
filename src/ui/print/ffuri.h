#pragma once
// The transfer dialog "振込データ作成": the bank transfers of one card month as the banks'
// transfer file, checked before it is written (forms/transfer_form.h holds its rules). Opened
// from the print dialog beside the payment list.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "forms/transfer_form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace rokuvane {

class DigitsBox;
class Operator;
class Session;
class TextBox;

inline constexpr char kTransferDialogCaption[] = "振込データ作成";

class FFuri : public QDialog {
  Q_OBJECT

 public:
  // The columns of the two lists.
  static constexpr int kNewCodeColumn = 4;   // of Transfers
  static constexpr int kLeaveOutColumn = 0;  // of Problems
  // The roles of a list's items beside their texts.
  static constexpr int kCodeRole = Qt::UserRole;         // the employee code (0: the company)
  static constexpr int kNewCodeRole = Qt::UserRole + 1;  // 0, 1, 2

  // The transfers of card month `month` of the open year, with the company's settings of
  // kaisya.ini; reads the cards and the employee master (FileError when they cannot be read).
  FFuri(Session& session, Operator& op, int month, QWidget* parent = nullptr);
  ~FFuri() override;

  const TransferForm& Form() const { return form_; }

  QLabel* MonthCaption = nullptr;  // "2027年1月分の振込（給与支払い一覧表の振込み扱い分）"
  std::array<QRadioButton*, 2> Kind{};  // "総合振込（21）", "給与振込（11）"
  QCheckBox* LineEnds = nullptr;        // "レコードごとに改行する（CR LF）"
  TextBox* TransferDate = nullptr;      // 振込指定日, yyyy/MM/dd
  DigitsBox* RequesterCode = nullptr;  // 委託者コード (振込依頼人コード), up to 10 digits
  TextBox* RefusedSigns = nullptr;  // the signs the company's bank refuses in names
  QLabel* SignsNote = nullptr;      // the signs that may be refused
  // コード, 氏名, 口座名義（振込データ）, 振込金額, 新規コード (chosen per employee).
  QTableWidget* Transfers = nullptr;
  QLabel* Totals = nullptr;  // "振込 3 件、472,325円"
  // 外す (a check box per employee's problem), コード, 氏名, 内容.
  QTableWidget* Problems = nullptr;
  QLabel* Skipped = nullptr;      // the transfers without anything to pay
  QPushButton* Create = nullptr;  // "作成"
  QPushButton* Close = nullptr;   // "閉じる"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Connect();
  void ShowSettings();
  // The date typed; none when it is no date.
  std::optional<CalendarDate> TypedDate() const;
  // The boxes' values into the form, the refused signs as the setting keeps them (shown so); a
  // transfer date that is no date keeps the one before, for "作成" to refuse.
  void TakeSettings();
  // kaisya.ini takes the settings when they changed.
  void StoreSettings();
  void ShowTransfers();
  void ShowProblems();
  void OnProblemChanged(QTableWidgetItem* item);
  void OnTransferChanged(QTableWidgetItem* item);
  void OnCreate();

  Session& session_;
  Operator& op_;
  int month_ = 0;
  TransferForm form_;
  bool showing_ = false;  // the lists are being filled: their changes are the program's
};

// The 新規コード as the list of transfers shows it: "0", "1 初回振込", "2 口座変更".
QString NewCodeText(int code);

// The print dialog's "振込データ作成": the dialog for card month `month`, shown modally.
void ShowTransferDialog(Session& session, Operator& op, int month, QWidget* parent = nullptr);

}  // namespace rokuvane
