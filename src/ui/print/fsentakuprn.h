#pragma once
// The selection window of the print dialog: the employees whose calculation sheets or personal
// ledgers print stand on the right, the others on the left. It starts with everyone on the
// right and keeps its lists while hidden, until the print dialog goes.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "print/print_selection.h"

class QListWidget;
class QPushButton;

namespace rokuvane {

class FSentakuPrn : public QDialog {
  Q_OBJECT

 public:
  // `employees`: the main window's list without its first entry, in ascending code order.
  explicit FSentakuPrn(const std::vector<EmployeeEntry>& employees, QWidget* parent = nullptr);

  // The codes of ListSentaku in list order, as "Ok ! ｾｯﾄ" or "ｷｬﾝｾﾙ" stored them; everyone
  // until then.
  const std::vector<std::int16_t>& SelectedCodes() const { return selected_codes_; }

  QListWidget* ListALL = nullptr;
  QListWidget* ListSentaku = nullptr;
  QPushButton* CoTuikaALL = nullptr;
  QPushButton* CoTuika = nullptr;
  QPushButton* CoSakujyo = nullptr;
  QPushButton* CoSakujyoALL = nullptr;
  QPushButton* CoSets = nullptr;
  QPushButton* CoCan = nullptr;

 public slots:
  // "ｷｬﾝｾﾙ", Escape and the close box select everyone again.
  void reject() override;

 private:
  // Moves the selected entries (or all) from one list to the other.
  void Move(QListWidget* from, QListWidget* to, bool all);
  void StoreSelection();
  void UpdateSetButton();

  std::vector<std::int16_t> selected_codes_;
};

}  // namespace rokuvane
