#pragma once
// The dialog of a 健康保険組合's own rates: one row per period from its first premium month,
// with the health, 介護 and 子ども・子育て支援金 rates and the employee's share. It owns no
// file: the company master takes the periods after "OK" and writes them into kaisya.ini with
// its next registration.

#include <QDialog>
#include <optional>
#include <vector>

#include "store/company_settings.h"
#include "store/year_month.h"

class QPushButton;
class QTableWidget;

namespace rokuvane {

class Operator;

class FKumiai : public QDialog {
  Q_OBJECT

 public:
  // `today` is the month a first period starts with.
  FKumiai(Operator& op, const std::vector<UnionRates>& periods, const YearMonth& today,
          QWidget* parent = nullptr);

  // The periods "OK" took, oldest first; none while the dialog was not confirmed.
  const std::optional<std::vector<UnionRates>>& Taken() const { return taken_; }

  QTableWidget* Grid1 = nullptr;  // the periods: 適用開始 and the four rates
  QPushButton* Bt_Add = nullptr;  // "追加": a new period after the newest
  QPushButton* Bt_Del = nullptr;  // "削除": the period of the current row
  QPushButton* Bt_OK = nullptr;   // "OK"
  QPushButton* Bt_Can = nullptr;  // "キャンセル"

 public slots:
  void accept() override;

 private:
  void ShowRows(const std::vector<UnionRates>& periods);
  void OnAdd();
  void OnDelete();

  Operator& op_;
  YearMonth today_;
  std::optional<std::vector<UnionRates>> taken_;
};

// Shows the dialog modally; the periods when "OK" took them, none when cancelled.
std::optional<std::vector<UnionRates>> EditUnionRates(Operator& op,
                                                      const std::vector<UnionRates>& periods,
                                                      const YearMonth& today,
                                                      QWidget* parent = nullptr);

}  // namespace rokuvane
