#pragma once
// The small dialog of the company master's batch registration: which of the company's defaults
// go into every employee. It owns no record: the opener reads the choice after it closed.

#include <QDialog>
#include <array>
#include <optional>

#include "store/employee_batch.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace rokuvane {

class Operator;

class FJyuIkkatu : public QDialog {
  Q_OBJECT

 public:
  explicit FJyuIkkatu(QWidget* parent = nullptr);

  bool Confirmed() const { return confirmed_; }
  // The option chosen: the first one is BatchScope::kOnlyUnchanged.
  BatchScope Scope() const;

  QLabel* Label1 = nullptr;  // "一括登録する項目の範囲を選択してください。"
  std::array<QRadioButton*, 2> Option1{};  // "以前の規定値のままの項目のみ", "全ての項目"
  QLabel* Label2 = nullptr;                // the note under the first option
  QPushButton* Command1 = nullptr;  // "一括登録する"
  QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"

 public slots:
  void accept() override;
  void reject() override;

 private:
  bool confirmed_ = false;
};

// Shows the dialog modally; the chosen scope once it was confirmed, none when cancelled.
std::optional<BatchScope> ChooseBatchScope(Operator& op, QWidget* parent = nullptr);

}  // namespace rokuvane
