#include "ui/print/ffuri.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "payroll/amounts.h"
#include "store/employee_file.h"
#include "store/output_file.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/enter_key.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/save_folder_proposal.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kSaveTitle[] = "振込データの保存";
constexpr char kSaveFilter[] = "テキストファイル (*.txt)";
constexpr char kBadDateMessage[] = "振込指定日は 2027/01/25 の形で入力してください。";

TransferForm MonthForm(const Session& session, int month) {
  const CompanyYear& year = session.year;
  const CompanyRecord& company = year.company();
  const CompanySettings settings = CompanySettings::Read(CompanySettingsPath(year.CompanyPath()));
  return TransferForm(
      MonthTransferCards(year.card_files(), EmployeeFilePath(year.CompanyPath()), company,
                         year.DataYear(), static_cast<std::int16_t>(month)),
      company, TransferSettingsOf(settings, DefaultTransferDate(year.DataYear(), month, company)));
}

QTableWidgetItem* Cell(const std::string& text, std::int16_t code,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* item = new QTableWidgetItem(QText(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setData(FFuri::kCodeRole, code);
  item->setTextAlignment(alignment);
  return item;
}

QTableWidgetItem* Number(const std::string& text, std::int16_t code) {
  return Cell(text, code, Qt::AlignRight | Qt::AlignVCenter);
}

std::string Joined(const std::vector<std::string>& lines, const char* between) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : between) + line;
  return text;
}

}  // namespace

FFuri::FFuri(Session& session, Operator& op, int month, QWidget* parent)
    : QDialog(parent), session_(session), op_(op), month_(month), form_(MonthForm(session, month)) {
  setObjectName("FFuri");
  setWindowTitle(QText(kTransferDialogCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();
  MonthCaption->setText(QText(session_.year.DataYearText() + "年" + std::to_string(month) +
                              "月分の振込（給与支払い一覧表の振込み扱い分）"));
  ShowSettings();
  ShowTransfers();
  ShowProblems();
  Connect();
  resize(860, 640);
  CentreOnScreen(*this);
}

FFuri::~FFuri() {
  // An editor still open commits as the lists go, after the form is gone.
  disconnect(Transfers, nullptr, this, nullptr);
  disconnect(Problems, nullptr, this, nullptr);
}

void FFuri::Connect() {
  auto guarded = [this](std::function<void()> handler) {
    return [this, handler] { Guarded(op_, handler); };
  };
  auto retake = guarded([this] {
    TakeSettings();
    ShowTransfers();
    ShowProblems();
  });
  connect(RequesterCode, &QLineEdit::editingFinished, this, retake);
  connect(RefusedSigns, &QLineEdit::editingFinished, this, retake);
  connect(TransferDate, &QLineEdit::editingFinished, this, [this] {
    if (const std::optional<CalendarDate> date = TypedDate()) {
      SetTextIfChanged(TransferDate, FormatDate(*date));
    }
  });
  // Enter in a box goes on to the next control instead of writing the file.
  for (QWidget* box : {static_cast<QWidget*>(TransferDate), static_cast<QWidget*>(RequesterCode),
                       static_cast<QWidget*>(RefusedSigns)}) {
    OnEnterKey(box, [this] { focusNextChild(); });
  }
  connect(Problems, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { Guarded(op_, [&] { OnProblemChanged(item); }); });
  connect(Transfers, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { Guarded(op_, [&] { OnTransferChanged(item); }); });
  Problems->installEventFilter(this);
  connect(Create, &QPushButton::clicked, this, guarded([this] { OnCreate(); }));
  connect(Close, &QPushButton::clicked, this, &FFuri::reject);
}

bool FFuri::eventFilter(QObject* watched, QEvent* event) {
  // The space bar leaves out (or takes in) the transfer of the current problem's employee.
  if (watched == Problems && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && Problems->currentRow() >= 0) {
    QTableWidgetItem* box = Problems->item(Problems->currentRow(), kLeaveOutColumn);
    if (box != nullptr && (box->flags() & Qt::ItemIsUserCheckable)) {
      box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FFuri::ShowSettings() {
  const TransferSettings& settings = form_.settings();
  Kind[settings.kind == TransferKind::kSalary ? 1 : 0]->setChecked(true);
  LineEnds->setChecked(settings.crlf);
  TransferDate->setText(QText(FormatDate(settings.transfer_date)));
  RequesterCode->setText(QText(settings.requester_code));
  RefusedSigns->setText(QText(settings.refused_signs));
}

std::optional<CalendarDate> FFuri::TypedDate() const {
  return ParseDateText(StdText(TransferDate));
}

void FFuri::TakeSettings() {
  TransferSettings settings = form_.settings();
  settings.kind = Kind[1]->isChecked() ? TransferKind::kSalary : TransferKind::kGeneral;
  settings.crlf = LineEnds->isChecked();
  if (const std::optional<CalendarDate> date = TypedDate()) settings.transfer_date = *date;
  settings.requester_code = StdText(RequesterCode);
  settings.refused_signs = RefusedSignsOf(StdText(RefusedSigns));
  SetTextIfChanged(RefusedSigns, settings.refused_signs);
  form_.SetSettings(std::move(settings));
}

void FFuri::StoreSettings() {
  const std::filesystem::path path = CompanySettingsPath(session_.year.CompanyPath());
  // Read again: the entries of other windows (and of later releases) stay as they are.
  const CompanySettings before = CompanySettings::Read(path);
  CompanySettings after = before;
  SetTransferSettings(after, form_.settings());
  if (after != before) after.Write(path);
}

void FFuri::ShowTransfers() {
  showing_ = true;
  const TransferPlan& plan = form_.plan();
  Transfers->setRowCount(static_cast<int>(plan.lines.size()));
  for (int row = 0; row < static_cast<int>(plan.lines.size()); ++row) {
    const TransferLine& line = plan.lines[static_cast<std::size_t>(row)];
    Transfers->setItem(row, 0, Number(std::to_string(line.code), line.code));
    Transfers->setItem(row, 1, Cell(line.name, line.code));
    Transfers->setItem(row, 2, Cell(line.holder, line.code));
    Transfers->setItem(row, 3, Number(FormatAmount(line.amount), line.code));
    QTableWidgetItem* mark = Cell(NewCodeText(line.new_code).toStdString(), line.code);
    mark->setFlags(mark->flags() | Qt::ItemIsEditable);
    mark->setData(kNewCodeRole, line.new_code);
    Transfers->setItem(row, kNewCodeColumn, mark);
  }
  Totals->setText(QText("振込 " + TransferCountText(plan)));
  std::vector<std::string> skipped;
  for (const TransferSkipped& transfer : plan.skipped) {
    skipped.push_back(SkippedTransferText(transfer));
  }
  Skipped->setText(QText(Joined(skipped, "\n")));
  Skipped->setVisible(!skipped.empty());
  showing_ = false;
}

void FFuri::ShowProblems() {
  showing_ = true;
  const std::vector<ListedTransferProblem> problems = form_.Problems();
  Problems->setRowCount(static_cast<int>(problems.size()));
  for (int row = 0; row < static_cast<int>(problems.size()); ++row) {
    const ListedTransferProblem& listed = problems[static_cast<std::size_t>(row)];
    const TransferProblem& problem = listed.problem;
    QTableWidgetItem* box = Cell("", problem.code);
    if (problem.code != 0) {  // the company's own data cannot be left out
      box->setFlags(box->flags() | Qt::ItemIsUserCheckable);
      box->setCheckState(listed.left_out ? Qt::Checked : Qt::Unchecked);
    }
    Problems->setItem(row, kLeaveOutColumn, box);
    Problems->setItem(row, 1,
                      Number(problem.code == 0 ? "" : std::to_string(problem.code), problem.code));
    Problems->setItem(row, 2, Cell(problem.name, problem.code));
    Problems->setItem(row, 3, Cell(problem.what, problem.code));
  }
  showing_ = false;
}

void FFuri::OnProblemChanged(QTableWidgetItem* item) {
  if (showing_ || item->column() != kLeaveOutColumn) return;
  const auto code = static_cast<std::int16_t>(item->data(kCodeRole).toInt());
  if (code == 0) return;
  form_.LeaveOut(code, item->checkState() == Qt::Checked);
  // The employee's other problems follow the one checked.
  showing_ = true;
  for (int row = 0; row < Problems->rowCount(); ++row) {
    QTableWidgetItem* box = Problems->item(row, kLeaveOutColumn);
    if (box != item && box->data(kCodeRole).toInt() == code) box->setCheckState(item->checkState());
  }
  showing_ = false;
  ShowTransfers();
}

void FFuri::OnTransferChanged(QTableWidgetItem* item) {
  if (showing_ || item->column() != kNewCodeColumn) return;
  form_.SetNewCode(static_cast<std::int16_t>(item->data(kCodeRole).toInt()),
                   static_cast<std::int16_t>(item->data(kNewCodeRole).toInt()));
}

void FFuri::OnCreate() {
  if (!TypedDate()) {
    // Refused as any box refuses a value: the text typed, then how to type it.
    const std::string typed = StdText(TransferDate);
    CheckResult refused;
    refused.passed = false;
    refused.title = std::string(kInputErrorTitle);
    refused.critical = true;
    refused.message = typed.empty() ? std::string(kBadDateMessage)
                                    : "[ " + typed + " ] は無効な値です。" +
                                          std::string(kMessageLineBreak) + kBadDateMessage;
    SayIfRefused(op_, refused);
    TransferDate->setFocus();
    TransferDate->selectAll();
    return;
  }
  TakeSettings();
  ShowTransfers();
  ShowProblems();
  StoreSettings();
  if (const std::optional<std::string> refusal = form_.Refusal()) {
    op_.Inform(MessageLines(*refusal), kTransferDialogCaption, MessageIcon::kExclamation);
    if (Problems->rowCount() > 0) {
      Problems->setFocus();
      Problems->setCurrentCell(0, kLeaveOutColumn);
    }
    return;
  }
  const std::string proposed =
      ProposedSavePath(session_, TransferFileName(session_.year.DataYear(), month_)).string();
  const std::optional<std::string> chosen = op_.ChooseSaveFile(kSaveTitle, proposed, kSaveFilter);
  if (!chosen || chosen->empty()) return;
  const std::filesystem::path path = WithDefaultExtension(*chosen, ".txt");
  // Never into the company's or the program's folders, never over a file the program keeps;
  // written beside the target and renamed into place.
  const KeptFolders kept = KeptFoldersOf(session_);
  CheckTransferTarget(path, kept);
  WriteOutputFile(path, kept, form_.FileBytes());
  RememberSaveFolder(session_, path);
  op_.Inform(Joined(form_.ReportLines(path.string()), "\r"), kTransferDialogCaption,
             MessageIcon::kInformation);
  accept();
}

void ShowTransferDialog(Session& session, Operator& op, int month, QWidget* parent) {
  FFuri dialog(session, op, month, parent);
  op.ShowModal(dialog);
}

}  // namespace rokuvane
