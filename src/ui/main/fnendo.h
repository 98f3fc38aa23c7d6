#pragma once
// The year change dialog: the operator types a year or picks a sub-folder of the company folder,
// and the dialog hands back the new DataYear, or "0" when the change was cancelled.

#include <QDialog>
#include <string>
#include <vector>

class QPushButton;
class QShowEvent;

namespace rokuvane {

class Operator;
class SimpleComboBox;

class FNendo : public QDialog {
  Q_OBJECT

 public:
  // `company_path` is the session's CompanyPath, whose sub-folders are listed; `data_year` the
  // year shown first.
  FNendo(Operator& op, const std::string& company_path, const std::string& data_year,
         QWidget* parent = nullptr);

  // After the dialog closed: the chosen year in four digits, or kYearCancelled ("0").
  const std::string& DataYear() const { return data_year_; }

  SimpleComboBox* CDir = nullptr;  // list of the company folder's year folders
  QPushButton* CoOk = nullptr;     // button "OK"
  QPushButton* CoCan = nullptr;    // button "ｷｬﾝｾﾙ"

 public slots:
  // The close box and Escape cancel, as "ｷｬﾝｾﾙ" does.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnOk();

  Operator& op_;
  std::string data_year_;
  bool centred_ = false;
};

// Shows the year change dialog modally and returns its DataYear.
std::string ChooseDataYear(Operator& op, const std::string& company_path,
                           const std::string& data_year, QWidget* parent = nullptr);

}  // namespace rokuvane
