#pragma once
// The year-end adjustment of every employee of a tax year (the 源泉徴収簿's year-end part): a row
// per employee with every figure from the pay to the refund or collection, and those not
// adjusted with the reason. From here the operator enters an employee's declarations (FNencho),
// settles an adjustment on the card chosen (the last paid in the year, or the first paid in
// January after it), prints the 源泉徴収票 and the 給与支払報告書, and copies or saves the table.
// Only the declarations window and the settlement write; the table reads the files each time it
// is shown.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/year_end_table.h"
#include "payroll/year_end_rules.h"
#include "payroll_files/year_end_company_files.h"
#include "payroll_files/year_end_settlement_files.h"
#include "print/printer.h"
#include "print/year_end_slip.h"

class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QTableWidget;

namespace rokuvane {

class CardFiles;
class DigitsBox;
class Printer;
class Session;

class FNenchoKei : public QDialog {
  Q_OBJECT

 public:
  // Asks where to save the CSV file, from the name suggested; empty when cancelled.
  using AskCsvPath = std::function<std::string(const std::string& suggested_name)>;

  FNenchoKei(Session& session, Printer& printer, AskCsvPath ask_csv_path,
             QWidget* parent = nullptr);
  ~FNenchoKei() override;

  // Reads and shows the adjustment of `tax_year`; false, with the reason said, when it cannot
  // be made (no rules of the year, a file that cannot be read or understood).
  bool ShowYear(int tax_year);
  // The year shown.
  int TaxYear() const { return tax_year_; }
  // Every cell text of the grid, the headings first.
  std::vector<YearEndRow> GridRows() const;
  // Whether a settlement was written on a card: the main window reads its card again.
  bool Settled() const { return settled_; }

  // The declarations of the chosen row's employee.
  void EnterDeclarations();
  // Settles the chosen row's employee, or every adjusted employee not yet settled, on the card
  // the list `SeiCard` chooses, after the question.
  void SettleChosen();
  void SettleAll();
  // Takes the chosen row's settlement off its card, after the question (default いいえ).
  void CancelChosenSettlement();
  // The year-end forms of every adjusted employee by `print` (the 源泉徴収票 or the 給与支払報告書)
  // on the chosen printer; a word when there is none.
  using FormsPrint = bool (*)(Printer&, const std::vector<YearEndSlip>&, const SlipPayer&);
  void PrintForms(FormsPrint print);
  void CopyGridToClipboard();
  void SaveGridAsCsv();

  DigitsBox* Nen = nullptr;       // the tax year ("年分")
  QTableWidget* Grid1 = nullptr;  // the table, a row per employee
  QLabel* Lab_Seisan = nullptr;   // the chosen row's settlement on the cards
  QComboBox* SeiCard = nullptr;  // "最終支払のカードで精算", "翌年1月支払のカードで精算"
  QPushButton* CoSin = nullptr;        // "申告書入力..."
  QPushButton* CoSeisan = nullptr;     // "精算"
  QPushButton* CoZenSeisan = nullptr;  // "全員を精算"
  QPushButton* CoTorikesi = nullptr;   // "精算取消"
  QComboBox* ComPrn = nullptr;         // the printer
  QPushButton* CoGensen = nullptr;     // "源泉徴収票印刷"
  QPushButton* CoHoukoku = nullptr;    // "給与支払報告書印刷"
  QPushButton* Command2 = nullptr;     // "クリップボードへコピー"
  QPushButton* CoCsv = nullptr;        // "CSVファイルに保存..."
  QPushButton* Command1 = nullptr;     // "Ok：閉じる"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void ChoosePrinter();
  void ShowRows();
  void ShowChosenSettlement();
  // The employee of the chosen row; none without one.
  const CompanyYearEndEmployee* ChosenEmployee() const;
  SettlementCard ChosenCard() const;
  // Settles one employee on the card chosen; false (with the reason said when `ask`) when
  // it cannot be.
  bool Settle(const CompanyYearEndEmployee& employee, bool ask);
  // Runs `write` on the card files of the year folder `data_year`, opened for writing.
  void WithCardFiles(int data_year, const std::function<void(CardFiles&)>& write);
  void Guard(const std::function<void()>& handler);
  void OnYearEntered();

  Session& session_;
  Printer& printer_;
  AskCsvPath ask_csv_path_;
  int tax_year_ = 0;
  std::optional<YearEndRules> rules_;
  CompanyYearEnd adjusted_;
  std::map<std::int16_t, SettledCard> settled_cards_;
  bool settled_ = false;
  bool centred_ = false;
};

// Shows the window modally; whether a settlement was written on a card.
bool ShowYearEndWindow(Session& session, Printer& printer, FNenchoKei::AskCsvPath ask_csv_path,
                       QWidget* parent = nullptr);

}  // namespace rokuvane
