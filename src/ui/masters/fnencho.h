#pragma once
// The year-end declarations of one employee and tax year: the 扶養控除等申告書 (the spouse, the
// dependants, the employee's own 障害者・寡婦・ひとり親・勤労学生), the 基礎控除・配偶者控除等・
// 特定親族特別控除・所得金額調整控除申告書 (other income, the 特定親族), the 保険料控除申告書, the
// 住宅借入金等特別控除 and the pay from outside the cards, with the employee's details the
// year-end forms print (kana, birth date, address, the municipality of 1 January after the
// year, the leaving date). "登録" writes NenchoYYYY.ini and Jyugyo.ini, each read again just
// before, so that what this window does not show stays byte for byte.
//
// Keyboard first: Enter moves on as Tab does, through the tabs in their order; leaving with
// changes not registered asks whether to register them.

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/declaration_form.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;

namespace rokuvane {

class AmountBox;
class FixedTextBox;
class Session;
class TextBox;

class FNencho : public QDialog {
  Q_OBJECT

 public:
  // The declarations of employee `code` (`name` from the master) for `tax_year`. Throws
  // std::invalid_argument naming the entry when the files hold what the window cannot show, and
  // FileError when they cannot be read: the window is then not to be shown.
  FNencho(Session& session, int tax_year, std::int16_t code, const std::string& name,
          QWidget* parent = nullptr);

  // Whether "登録" wrote the files.
  bool Registered() const { return registered_; }
  // What the boxes hold now.
  DeclarationFormValues Values() const;

  QLabel* Lab_Nama = nullptr;  // code, name and the tax year
  QTabWidget* SSTab1 =
      nullptr;  // "本人", "配偶者・扶養親族", "特定親族", "保険料・住宅", "前職・他の給与"
  // Tab 0 "本人".
  FixedTextBox* Kana = nullptr;      // "フリガナ"
  TextBox* Born = nullptr;           // "生年月日"
  FixedTextBox* Jyusyo = nullptr;    // "住所"
  FixedTextBox* Sityoson = nullptr;  // "翌年1月1日の住所地の市区町村"
  TextBox* Taisyoku = nullptr;       // "退職年月日"
  QCheckBox* Teisyutu = nullptr;     // "扶養控除等申告書の提出あり"
  QComboBox* HonSyo = nullptr;       // "障害者": "なし", "一般", "特別"
  QCheckBox* Kafu = nullptr;         // "寡婦"
  QCheckBox* Hitori = nullptr;       // "ひとり親"
  QCheckBox* Kinro = nullptr;        // "勤労学生"
  AmountBox* Syotoku = nullptr;      // "給与以外の所得の見積額"
  QCheckBox* Tyosei = nullptr;       // "所得金額調整控除申告書の提出あり"
  // Tab 1: the spouse, then a row per dependant.
  FixedTextBox* HaiNama = nullptr;
  FixedTextBox* HaiKana = nullptr;
  TextBox* HaiBorn = nullptr;
  AmountBox* HaiSyotoku = nullptr;
  QComboBox* HaiSyo = nullptr;  // "なし", "一般", "特別", "同居特別"
  struct DependantRow {
    FixedTextBox* Nama = nullptr;
    FixedTextBox* Kana = nullptr;
    TextBox* Born = nullptr;
    AmountBox* Syotoku = nullptr;
    QCheckBox* Dokyo = nullptr;  // "同居"
    QComboBox* Syo = nullptr;
    QCheckBox* Rosin = nullptr;  // "直系尊属"
  };
  std::vector<DependantRow> Fuyo;
  // Tab 2: a row per 特定親族.
  struct PersonRow {
    FixedTextBox* Nama = nullptr;
    FixedTextBox* Kana = nullptr;
    TextBox* Born = nullptr;
    AmountBox* Syotoku = nullptr;
  };
  std::vector<PersonRow> Toku;
  // Tab 3: premiums paid and the housing credit.
  AmountBox* SeiSin = nullptr;    // "一般の生命保険料（新）"
  AmountBox* SeiKyu = nullptr;    // "一般の生命保険料（旧）"
  AmountBox* Kaigo = nullptr;     // "介護医療保険料"
  AmountBox* NenSin = nullptr;    // "個人年金保険料（新）"
  AmountBox* NenKyu = nullptr;    // "個人年金保険料（旧）"
  AmountBox* Jisin = nullptr;     // "地震保険料"
  AmountBox* TyokiKyu = nullptr;  // "旧長期損害保険料"
  AmountBox* Syaho = nullptr;     // "社会保険料（本人が直接支払ったもの）"
  AmountBox* Kyosai = nullptr;    // "小規模企業共済等掛金"
  AmountBox* Jyutaku = nullptr;   // "住宅借入金等特別控除額"
  // Tab 4: a row per pay from outside the cards.
  struct OutsideRow {
    QComboBox* Ku = nullptr;  // "前職", "賞与"
    FixedTextBox* Nama = nullptr;
    AmountBox* Siha = nullptr;
    AmountBox* Syaho = nullptr;
    AmountBox* Gen = nullptr;
    TextBox* Taisyoku = nullptr;
  };
  std::vector<OutsideRow> Zen;
  QPushButton* CoToroku = nullptr;  // "登録"
  QPushButton* CoCancel = nullptr;  // "ｷｬﾝｾﾙ"

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildControls(const DeclarationFormValues& shown);
  QWidget* BuildSelfTab();
  QWidget* BuildFamilyTab(std::size_t dependants);
  QWidget* BuildRelativesTab(std::size_t relatives);
  QWidget* BuildPremiumsTab();
  QWidget* BuildOutsideTab(std::size_t lines);
  void Fill(const DeclarationFormValues& values);
  // The control with the focus shown on its tab.
  void FocusControl(QWidget* control);
  // Reads the boxes and writes both files; false, with the box to mend focused, when refused.
  bool Register();

  Session& session_;
  int tax_year_;
  std::int16_t code_;
  std::string name_;
  DeclarationFormValues opened_;  // what the boxes held when the window opened
  std::vector<QWidget*> order_;   // every control in the order Enter and Tab go through
  bool registered_ = false;
  bool leaving_ = false;
};

// Shows the window modally; whether the declarations were registered. A file the window cannot
// show is reported, and the window is not shown.
bool EditDeclarations(Session& session, int tax_year, std::int16_t code, const std::string& name,
                      QWidget* parent = nullptr);

}  // namespace rokuvane
