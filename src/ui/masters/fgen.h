#pragma once
// The tax table editor: the versions of the withholding-tax formula in gensen.dat, one at a time,
// with a new version started from the shown one. It opens beside the main window without
// blocking it and keeps gensen.dat open while it is shown. Beside the version it says which of
// its months the built-in rules of the law decide instead, and the setting that forces
// gensen.dat.

#include <QDialog>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "store/record_file.h"
#include "store/tax_table_record.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace rokuvane {

class Clock;
class Operator;
class Session;

class FGen : public QDialog {
  Q_OBJECT

 public:
  // Opens gensen.dat of `program_dir` (creating it when missing) and shows the newest version;
  // an empty file starts a first version. Throws FileError when the file cannot be opened.
  FGen(Operator& op, const Clock& clock, const std::filesystem::path& program_dir,
       QWidget* parent = nullptr);
  ~FGen() override;

  std::size_t VersionShown() const { return shown_; }
  bool NewVersion() const { return new_version_; }
  bool FileOpen() const { return file_.has_value(); }
  // The box of a field by its name: "Text1(0)", "Nen".
  QLineEdit* Box(const std::string& name) const;

  QScrollBar* VSc = nullptr;        // scroll bar through the versions ("以前".."以降")
  QLabel* Rec = nullptr;            // number of the version shown
  QLabel* Note = nullptr;           // which rules decide the version's months
  QLabel* Setting = nullptr;        // TaxRules of the settings file
  QPushButton* CNew = nullptr;      // button "新規作成": a new version
  QPushButton* Command1 = nullptr;  // "登　録"
  QPushButton* Command2 = nullptr;  // "キャンセル"

 public slots:
  // Closing by any way (the close box, Escape, "キャンセル") closes gensen.dat too.
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  QLineEdit* MakeBox(const std::string& name, bool amount);
  void ShowVersion(std::size_t number);
  void OnScroll(int value);
  void OnNew();
  void OnRegister();
  void ShowNote();
  void CloseFile();

  Operator& op_;
  const Clock& clock_;
  std::optional<RecordFile> file_;
  std::vector<TaxTableRecord> versions_;  // as stored, for the note
  std::vector<WithholdingPeriod> periods_;
  TaxRulesSetting setting_ = TaxRulesSetting::kAuto;
  bool periods_readable_ = true;
  std::map<std::string, QLineEdit*> boxes_;
  std::size_t shown_ = 0;
  bool new_version_ = false;
};

// Opens the editor beside `parent` on the program directory's gensen.dat; nullptr, after the
// error box, when the file cannot be opened. The window deletes itself when closed.
FGen* OpenTaxTableEditor(Session& session, QWidget* parent);

}  // namespace rokuvane
