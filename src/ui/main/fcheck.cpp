#include "ui/main/fcheck.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMetaObject>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "forms/copy_messages.h"
#include "forms/text_table.h"
#include "store/employee_file.h"
#include "store/employee_record.h"
#include "store/record_file.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr int kColumnTwips = 800;
constexpr int kTwipsPerInch = 1440;
constexpr int kGridRowHeight = 20;
constexpr int kGridRowsInView = 20;

}  // namespace

FCheck::FCheck(Session& session, RemovalHook hook, QWidget* parent)
    : QDialog(parent), session_(session), hook_(std::move(hook)) {
  setObjectName("FCheck");
  setWindowTitle(QText(kCheckCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  Bt_Copy = Button("Bt_Copy", "コピー(ｸﾘｯﾌﾟﾎﾞｰﾄﾞ)", this);
  Bt_Close = Button("Bt_Close", "OK!　閉じる", this);
  Grid1 = Named(new QTableWidget(this), "Grid1");

  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Bt_Copy);
  buttons->addStretch(1);
  buttons->addWidget(Bt_Close);
  layout->addLayout(buttons);
  layout->addWidget(Grid1, 1);
  SetUpGrid();

  connect(Bt_Copy, &QPushButton::clicked, this,
          [this] { Guarded(*session_.op, [this] { CopyGridToClipboard(); }); });
  connect(Bt_Close, &QPushButton::clicked, this, &QDialog::accept);
}

void FCheck::SetUpGrid() {
  Grid1->setColumnCount(kCheckColumns);
  Grid1->horizontalHeader()->hide();
  Grid1->verticalHeader()->hide();
  Grid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setTabKeyNavigation(false);
  // 800 twips a column, or what the screen font needs for a heading, a name or a pay of
  // millions.
  const int form_width = static_cast<int>(
      std::lround(kColumnTwips * static_cast<double>(logicalDpiX()) / kTwipsPerInch));
  const QFontMetrics metrics = Grid1->fontMetrics();
  const int padding = 2 * metrics.averageCharWidth();
  int total = 0;
  for (int c = 0; c < kCheckColumns; ++c) {
    const char* widest = c == 5 ? "山田　太郎" : c == 6 ? "-9999999" : "Ca_ｺｰﾄﾞ";
    const int width = std::max(form_width, metrics.horizontalAdvance(QText(widest)) + padding);
    Grid1->setColumnWidth(c, width);
    total += width;
  }
  Grid1->setMinimumHeight(kGridRowsInView * kGridRowHeight + 2 * Grid1->frameWidth());
  Grid1->setMinimumWidth(total + 2 * Grid1->frameWidth() +
                         Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  ShowTable({CheckHeadings()});
}

void FCheck::ShowTable(const std::vector<CheckTableRow>& table) {
  const QBrush fixed_background = palette().button();
  Grid1->clearContents();
  Grid1->setRowCount(static_cast<int>(table.size()));
  for (int r = 0; r < static_cast<int>(table.size()); ++r) {
    for (int c = 0; c < kCheckColumns; ++c) {
      auto* item = new QTableWidgetItem(QText(table[r][c]));
      item->setTextAlignment(c == 5 ? Qt::AlignLeft | Qt::AlignVCenter
                                    : Qt::AlignRight | Qt::AlignVCenter);
      if (r == 0) {
        // The headings, as the fixed row of a grid.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(fixed_background);
        item->setForeground(palette().buttonText());
        item->setTextAlignment(Qt::AlignCenter);
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      Grid1->setItem(r, c, item);
    }
  }
}

std::vector<CheckTableRow> FCheck::GridRows() const {
  std::vector<CheckTableRow> rows(static_cast<std::size_t>(Grid1->rowCount()));
  for (int r = 0; r < Grid1->rowCount(); ++r) {
    for (int c = 0; c < kCheckColumns; ++c) {
      if (const QTableWidgetItem* cell = Grid1->item(r, c)) rows[r][c] = StdText(cell->text());
    }
  }
  return rows;
}

void FCheck::CopyGridToClipboard() {
  session_.op->SetClipboardText(TabSeparatedText(GridRows()));
  session_.op->Inform(kCopiedMessage, "", MessageIcon::kInformation);
}

void FCheck::RunCheck() {
  CardCheck check;
  {
    WaitCursor waiting(*session_.op);
    // Read only: a missing master has no codes and is not created here.
    const RecordFile employees(EmployeeFilePath(session_.year.CompanyPath()), kEmployeeRecordSize,
                               FileAccess::kReadOnly);
    check = CheckCards(session_.year.card_files(), MasterCodes(employees));
    ShowTable(CheckTable(check));
  }
  repaint();
  if (check.sound()) {
    session_.op->Inform(kCheckSoundMessage);
    return;
  }
  const RepairChoice choice = ChooseAmongDuplicates(check);
  const RepairCounts plan = PlannedRepair(check, choice);
  // Every card of each duplicate month kept, and nothing else to mend.
  if (!plan.any()) return;
  const MessageAnswer answer = session_.op->ShowMessage(
      {CheckRepairQuestion(check.detected(), plan), "", MessageButtons::kYesNo,
       MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer != MessageAnswer::kYes) return;
  RepairCounts repaired;
  {
    WaitCursor waiting(*session_.op);
    repaired = RepairCards(session_.year.card_files(), choice, hook_);
  }
  session_.op->Inform(CheckRepairedMessage(repaired));
  done(kRepaired);
}

RepairChoice FCheck::ChooseAmongDuplicates(const CardCheck& check) {
  RepairChoice choice;
  for (const DuplicateCards& duplicate : check.duplicates) {
    for (;;) {
      const DuplicateAnswer answer = ReadDuplicateAnswer(
          duplicate, session_.op->InputBox(DuplicateChoicePrompt(duplicate), kCheckCaption, ""));
      if (answer.valid) {
        if (answer.keep) choice.keep.push_back(*answer.keep);
        break;
      }
      session_.op->Beep();
    }
  }
  return choice;
}

void FCheck::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) {
    centred_ = true;
    CentreOnScreen(*this);
  }
  if (checked_) return;
  checked_ = true;
  QMetaObject::invokeMethod(
      this, [this] { Guarded(*session_.op, [this] { RunCheck(); }); }, Qt::QueuedConnection);
}

bool RunDataCheck(Session& session, QWidget* parent, RemovalHook hook) {
  FCheck window(session, std::move(hook), parent);
  return session.op->ShowModal(window) == FCheck::kRepaired;
}

}  // namespace rokuvane
