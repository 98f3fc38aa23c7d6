#include "ui/views/fmei.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "forms/copy_messages.h"
#include "forms/text_table.h"
#include "store/employee_file.h"
#include "store/employee_record.h"
#include "store/output_file.h"
#include "store/record_file.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/enter_key.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/save_folder_proposal.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kNameSearchEntry[] = "ｸﾘｯｸで検索";
constexpr char kCsvSavedMessage[] = "CSVファイルに保存しました。";
constexpr char kCsvChooserTitle[] = "CSVファイルに保存";
constexpr char kCsvFilter[] = "CSVファイル (*.csv)";

// Column widths of the form, in twips; an unnamed allowance or deduction gets one twip.
constexpr int kNameColumnTwips = 1095;
constexpr int kAmountColumnTwips = 750;
constexpr int kHiddenColumnTwips = 1;
constexpr int kTwipsPerInch = 1440;
constexpr int kGridRowHeight = 20;
// Rows the grid shows without scrolling: the headings, a small staff and the totals.
constexpr int kGridRowsInView = 12;
// Wider than this, the grid scrolls across.
constexpr int kMaxWindowWidth = 1600;
// The window frame's borders beside the window's own width.
constexpr int kFrameAllowance = 16;

// A Qt scroll bar's upper arrow lowers its value, so the bar holds 13 - month, as the main
// window's month bar does: the upper arrow goes to the next month.
int ScrollValueOfMonth(int month) { return 13 - month; }
int MonthOfScrollValue(int value) { return 13 - value; }

// The number a box's digits make; 0 for none. Digits beyond what any code or month can be
// count as a large number, never as a wrapped one.
std::int64_t DigitsValue(const QString& text) {
  std::int64_t value = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    value = std::min<std::int64_t>(value * 10 + (c.unicode() - '0'), 1'000'000);
  }
  return value;
}

bool IsMonth(std::int64_t value) { return value >= 1 && value <= 12; }

}  // namespace

FMei::FMei(Session& session, int month, SaveFileChooser choose_save_file, QWidget* parent)
    : QDialog(parent), session_(session), choose_save_file_(std::move(choose_save_file)) {
  setObjectName("FMei");
  setWindowTitle(QStringLiteral("月別明細"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();
  BuildMenu();

  Op1[0]->setChecked(true);
  const int start_month = IsMonth(month) ? month : 1;
  Tuki->setText(QString::number(start_month));
  VSc->setValue(ScrollValueOfMonth(start_month));
  remembered_month_ = Tuki->text();
  Code->clear();
  Code->setEnabled(false);
  NamaKen->setEnabled(false);
  const bool can_save = static_cast<bool>(choose_save_file_);
  CoCsv->setEnabled(can_save);
  MCsv->setEnabled(can_save);

  ConnectControls();
  Guarded([&] {
    LoadNames();
    SetUpGrid();
    ShowMonthDetails(start_month);
  });
  Tuki->setFocus();
  opened_ = true;
}

FMei::~FMei() = default;

void FMei::Guarded(const std::function<void()>& handler) {
  rokuvane::Guarded(*session_.op, handler);
}

// ---- Building ----

void FMei::BuildControls() {
  Op1[0] = Named(new QRadioButton(this), IndexedName("Op1", 0));
  Op1[1] = Named(new QRadioButton(this), IndexedName("Op1", 1));
  lab[0] = Named(new QLabel(QStringLiteral("月"), this), IndexedName("lab", 0));
  lab[1] = Named(new QLabel(QStringLiteral("ｺｰﾄﾞ"), this), IndexedName("lab", 1));
  lab[2] = Named(new QLabel(QStringLiteral("氏　名"), this), IndexedName("lab", 2));
  // Two digits, so that a month out of range can be typed and is emptied on leaving.
  Tuki = Named(new DigitsBox(*session_.op, 2, this), "Tuki");
  Tuki->setAlignment(Qt::AlignRight);
  Tuki->setFixedWidth(32);
  VSc = Named(new QScrollBar(Qt::Vertical, this), "VSc");
  VSc->setRange(0, 13);
  VSc->setFixedHeight(Tuki->sizeHint().height());
  Code = Named(new DigitsBox(*session_.op, 5, this), "Code");
  Code->setAlignment(Qt::AlignRight);
  Code->setFixedWidth(60);
  NamaKen = Named(new QComboBox(this), "NamaKen");
  NamaKen->setMinimumWidth(200);
  Grid1 = Named(new QTableWidget(this), "Grid1");
  Command2 = Button("Command2", "クリップボードへコピー", this);
  CoCsv = Button("CoCsv", "CSVファイルに保存...", this);
  Command1 = Button("Command1", "Ok：閉じる", this);
  Command1->setDefault(true);
  Command2->setAutoDefault(false);
  CoCsv->setAutoDefault(false);

  auto* choice = new QHBoxLayout;
  choice->addWidget(Op1[0]);
  choice->addWidget(lab[0]);
  choice->addWidget(Tuki);
  choice->addWidget(VSc);
  choice->addSpacing(24);
  choice->addWidget(Op1[1]);
  choice->addWidget(lab[1]);
  choice->addWidget(Code);
  choice->addWidget(lab[2]);
  choice->addWidget(NamaKen);
  choice->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  buttons->addWidget(CoCsv);
  buttons->addWidget(Command1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(Grid1, 1);
  layout->addLayout(buttons);
}

void FMei::BuildMenu() {
  Menu = Named(new QMenuBar(this), "Menu");
  Mhen = Named(Menu->addMenu(QStringLiteral("編集(&E)")), "Mhen");
  Mcopy = Named(Mhen->addAction(QStringLiteral("コピー(&C)")), "Mcopy");
  MCsv = Named(Mhen->addAction(QStringLiteral("CSVファイルに保存...")), "MCsv");
  layout()->setMenuBar(Menu);
}

void FMei::ConnectControls() {
  focus_ = new FocusEntry(*this, [this](const FocusEntry::Handler& follow) { Guarded(follow); });
  focus_->On(
      Tuki, [this] { OnMonthFocusIn(); }, [this] { MonthBoxLeft(); });
  // Enter chooses the typed month here; it does not close the window.
  OnEnterKey(Tuki, [this] { Guarded([this] { OnMonthEnter(); }); });

  connect(Op1[0], &QRadioButton::toggled, this, [this](bool on) {
    if (on) Guarded([this] { OnMonthMode(); });
  });
  connect(Op1[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) Guarded([this] { OnEmployeeMode(); });
  });
  connect(VSc, &QScrollBar::valueChanged, this,
          [this](int value) { Guarded([&] { OnMonthScroll(value); }); });
  connect(Code, &QLineEdit::textChanged, this, [this] { Guarded([this] { OnCodeChanged(); }); });
  connect(NamaKen, &QComboBox::activated, this,
          [this](int index) { Guarded([&] { OnNameChosen(index); }); });
  connect(Command2, &QPushButton::clicked, this,
          [this] { Guarded([this] { CopyGridToClipboard(); }); });
  connect(Mcopy, &QAction::triggered, this, [this] { Guarded([this] { CopyGridToClipboard(); }); });
  connect(CoCsv, &QPushButton::clicked, this, [this] { Guarded([this] { SaveGridAsCsv(); }); });
  connect(MCsv, &QAction::triggered, this, [this] { Guarded([this] { SaveGridAsCsv(); }); });
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void FMei::LoadNames() {
  // Read only: the view changes nothing, and a missing master is an empty list, not a new file.
  const RecordFile employees(EmployeeFilePath(session_.year.CompanyPath()), kEmployeeRecordSize,
                             FileAccess::kReadOnly);
  names_ = BuildEmployeeList(employees);
  NamaKen->clear();
  NamaKen->addItem(QText(kNameSearchEntry));
  for (const std::string& name : names_.names) NamaKen->addItem(QText(name));
}

void FMei::SetUpGrid() {
  Grid1->setColumnCount(kDetailsColumns);
  Grid1->horizontalHeader()->hide();
  Grid1->verticalHeader()->hide();
  Grid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
  Grid1->horizontalHeader()->setMinimumSectionSize(1);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setTabKeyNavigation(false);
  const double pixels_per_twip = static_cast<double>(logicalDpiX()) / kTwipsPerInch;
  auto pixels = [&](int twips) {
    return std::max(1, static_cast<int>(std::lround(twips * pixels_per_twip)));
  };
  // The form's widths were made for a smaller font than the screen's may be: a column is at
  // least as wide as a heading of four characters and a month's pay of millions need.
  const QFontMetrics metrics = Grid1->fontMetrics();
  const int padding = 2 * metrics.averageCharWidth();
  const int name_width = std::max(
      pixels(kNameColumnTwips), metrics.horizontalAdvance(QStringLiteral("山田　太郎")) + padding);
  const int amount_width = std::max(
      {pixels(kAmountColumnTwips), metrics.horizontalAdvance(QStringLiteral("時間外給")) + padding,
       metrics.horizontalAdvance(QStringLiteral("-9,999,999")) + padding});
  const std::array<bool, kDetailsColumns> hidden = HiddenDetailsColumns(session_.year.company());
  int visible_width = 0;
  for (int c = 0; c < kDetailsColumns; ++c) {
    const int width = c == 0 ? name_width : hidden[c] ? pixels(kHiddenColumnTwips) : amount_width;
    Grid1->setColumnWidth(c, width);
    visible_width += width;
  }
  // The whole table across when the screen allows it; the window may be made smaller.
  Grid1->setMinimumHeight(kGridRowsInView * kGridRowHeight + 2 * Grid1->frameWidth());
  // Never wider than the screen: the buttons at the right must stay in reach; the table
  // scrolls across instead.
  int width_allowed = kMaxWindowWidth;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    width_allowed = std::min(width_allowed, screen->availableGeometry().width() - kFrameAllowance);
  }
  resize(std::min(visible_width + 2 * Grid1->frameWidth() +
                      Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24,
                  width_allowed),
         sizeHint().height());
}

// ---- The table ----

void FMei::ShowTable(const DetailsTable& table) {
  const QBrush fixed_background = palette().button();
  Grid1->clearContents();
  Grid1->setRowCount(static_cast<int>(table.rows.size()));
  for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
    for (int c = 0; c < kDetailsColumns; ++c) {
      auto* item = new QTableWidgetItem(QText(table.rows[r][c]));
      item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                    : Qt::AlignRight | Qt::AlignVCenter);
      if (r == 0 || c == 0) {
        // The headings and the first column, as the fixed row and column of a grid.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(fixed_background);
        item->setForeground(palette().buttonText());
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      Grid1->setItem(r, c, item);
    }
  }
}

std::vector<DetailsRow> FMei::GridRows() const {
  std::vector<DetailsRow> rows(static_cast<std::size_t>(Grid1->rowCount()));
  for (int r = 0; r < Grid1->rowCount(); ++r) {
    for (int c = 0; c < kDetailsColumns; ++c) {
      if (const QTableWidgetItem* cell = Grid1->item(r, c)) rows[r][c] = StdText(cell->text());
    }
  }
  return rows;
}

void FMei::ShowMonthDetails(int month) {
  WaitCursor waiting(*session_.op);
  const CardFiles& files = session_.year.card_files();
  ShowTable(MonthDetailsTable(
      session_.year.company(),
      MonthDetailsCards(files.index(), files.data(), static_cast<std::int16_t>(month))));
  shown_month_ = month;
}

void FMei::ShowEmployeeDetails(int code) {
  WaitCursor waiting(*session_.op);
  const CardFiles& files = session_.year.card_files();
  // A code beyond the 16 bits of the files has no card.
  const bool storable = code >= kLowestEmployeeCode && code <= kHighestEmployeeCode;
  ShowTable(EmployeeDetailsTable(
      session_.year.company(),
      storable ? EmployeeDetailsCards(files.index(), files.data(), static_cast<std::int16_t>(code))
               : std::vector<CardRecord>{}));
}

void FMei::CopyGridToClipboard() {
  session_.op->SetClipboardText(TabSeparatedText(GridRows()));
  session_.op->Inform(kCopiedMessage, "", MessageIcon::kInformation);
}

std::string FMei::DefaultCsvPath() const {
  std::string name = "月別明細_" + session_.year.DataYearText() + "年";
  if (Op1[0]->isChecked()) {
    name += std::to_string(shown_month_) + "月";
  } else if (DigitsValue(Code->text()) > 0) {
    name += "_" + StdText(Code);
  }
  return ProposedSavePath(session_, name + ".csv").string();
}

void FMei::SaveGridAsCsv() {
  if (!choose_save_file_) return;
  const std::optional<std::string> path =
      choose_save_file_(kCsvChooserTitle, DefaultCsvPath(), kCsvFilter);
  if (!path || path->empty()) return;
  // Never over a file the program keeps; written beside and renamed into place, so that a
  // failed save leaves an older file whole. A refusal or failure is shown with its message.
  WriteOutputFile(*path, KeptFoldersOf(session_), CsvText(GridRows()));
  RememberSaveFolder(session_, *path);
  session_.op->Inform(std::string(kCsvSavedMessage) + "\r" + *path, "", MessageIcon::kInformation);
}

// ---- Choosing ----

void FMei::OnMonthMode() {
  Tuki->setEnabled(true);
  VSc->setEnabled(true);
  Code->setEnabled(false);
  NamaKen->setEnabled(false);
  // The box may have been emptied by a month out of range; the table then keeps the month
  // shown last instead of looking for cards of no month.
  std::int64_t month = DigitsValue(Tuki->text());
  if (!IsMonth(month)) {
    month = shown_month_;
    Tuki->setText(QString::number(month));
  }
  remembered_month_ = Tuki->text();
  {
    const QSignalBlocker blocker(VSc);
    VSc->setValue(ScrollValueOfMonth(static_cast<int>(month)));
  }
  ShowMonthDetails(static_cast<int>(month));
}

void FMei::OnEmployeeMode() {
  Tuki->setEnabled(false);
  VSc->setEnabled(false);
  Code->setEnabled(true);
  NamaKen->setEnabled(true);
  const std::int64_t code = DigitsValue(Code->text());
  if (code > 0) {
    ShowEmployeeDetails(static_cast<int>(code));
  } else {
    ShowTable(EmptyEmployeeDetailsTable(session_.year.company()));
  }
}

void FMei::OnMonthFocusIn() { remembered_month_ = Tuki->text(); }

void FMei::MonthBoxLeft() {
  const std::int64_t month = DigitsValue(Tuki->text());
  if (!IsMonth(month)) {
    Tuki->clear();
    return;
  }
  if (Tuki->text() == remembered_month_) return;
  ShowMonthDetails(static_cast<int>(month));
  remembered_month_ = Tuki->text();
  const QSignalBlocker blocker(VSc);
  VSc->setValue(ScrollValueOfMonth(static_cast<int>(month)));
}

void FMei::OnMonthEnter() {
  const std::int64_t month = DigitsValue(Tuki->text());
  if (!IsMonth(month)) {
    MonthBoxLeft();
  } else if (MonthOfScrollValue(VSc->value()) != month) {
    VSc->setValue(ScrollValueOfMonth(static_cast<int>(month)));
  }
  Tuki->selectAll();
}

void FMei::OnMonthScroll(int value) {
  int month = MonthOfScrollValue(value);
  if (month <= 0) month = 12;
  if (month > 12) month = 1;
  if (ScrollValueOfMonth(month) != value) {
    const QSignalBlocker blocker(VSc);
    VSc->setValue(ScrollValueOfMonth(month));
  }
  Tuki->setText(QString::number(month));
  MonthBoxLeft();
  if (opened_) focus_->MoveFocus(Tuki);
}

void FMei::OnCodeChanged() {
  const std::int64_t code = DigitsValue(Code->text());
  if (code < 1) {
    if (!Code->text().isEmpty()) Code->clear();
    return;
  }
  ShowEmployeeDetails(static_cast<int>(code));
}

void FMei::OnNameChosen(int index) {
  if (index <= 0 || index >= static_cast<int>(names_.record_by_list_index.size())) return;
  const std::int16_t record = names_.record_by_list_index[index];
  const std::int16_t code = names_.code_by_record.at(record);
  Code->setText(QString::number(code));
  focus_->MoveFocus(Code);
}

// ---- Events ----

void FMei::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on its first showing, once the style has given every control its final size.
  if (!event->spontaneous() && !centred_) {
    centred_ = true;
    CentreOnScreen(*this);
  }
}

void ShowMonthlyDetails(Session& session, int month, FMei::SaveFileChooser choose_save_file,
                        QWidget* parent) {
  FMei window(session, month, std::move(choose_save_file), parent);
  session.op->ShowModal(window);
}

}  // namespace rokuvane
