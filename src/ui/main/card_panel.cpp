#include "ui/main/card_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "forms/card_entry.h"
#include "forms/card_keys.h"
#include "payroll/daily.h"
#include "payroll/monthly.h"
#include "payroll/statement_rows.h"
#include "payroll/times.h"
#include "store/employee_file.h"
#include "store/folders.h"
#include "store/rate_files.h"
#include "ui/main/day_grid.h"
#include "ui/main/fcho.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kDayLabelColumnTwips = 510;
constexpr int kStampColumnWidth = 52;
constexpr int kDayTotalWidth = 48;
constexpr int kResultLabelTwips = 1415;
constexpr int kResultValueTwips = 1055;
// The results grid's texts are laid out for a fixed-pitch font a little wider than the
// classic one, so its columns are widened by this much.
constexpr double kResultWidthScale = 1.3;
constexpr int kResultRowHeight = 20;
// Enough results rows in view for the pay and the deductions; the rest scroll.
constexpr int kResultRowsInView = 22;

constexpr char kNotRegisteredMessage[] = "登録されていません。";
constexpr char kFixedSalaryMessage[] = "固定給与者は、入力できません。";
constexpr char kPastChangeQuestion[] =
    "過去のデータは、変更するべきではありません。\rそれでも変更しますか？";
constexpr char kMasterReloadQuestion[] =
    "従業員マスターが変更されているようです。再読み込みしますか？";
constexpr char kClearCardQuestion[] = "このタイムカードデーターを消去して初期化しますか？";

// Shown once per start: a rate file without a period for the pay date gives a rate of 0.
std::string MissingRateMessage(const CalendarDate& rate_date) {
  return "雇用保険料率の期間に、給与支払日 " + FormatRateDate(rate_date) +
         " を含むものがありません。\r雇用保険料は0円で計算しました。"
         "会社マスターで雇用保険料率を確認してください。";
}

const char* const kStampHeadings[] = {"出 勤", "外 出", "再 入", "退 出"};

QString Q(const std::string& text) { return QString::fromStdString(text); }

int Pixels(int twips) { return twips / kTwipsPerPixel; }

int ScrollValueOfMonth(int month) { return 13 - month; }
int MonthOfScrollValue(int value) { return 13 - value; }

int ResultLabelWidth() { return static_cast<int>(Pixels(kResultLabelTwips) * kResultWidthScale); }
int ResultValueWidth() { return static_cast<int>(Pixels(kResultValueTwips) * kResultWidthScale); }

QTableWidgetItem* ResultItem(const std::string& text, Qt::Alignment alignment) {
  auto* item = new QTableWidgetItem(Q(text));
  item->setFlags(Qt::ItemIsEnabled);
  item->setTextAlignment(alignment);
  return item;
}

}  // namespace

CardPanel::CardPanel(Session& session, CardHost& host, QWidget* parent)
    : QWidget(parent), session_(session), host_(host) {
  BuildControls();
  ConnectControls();
}

CardPanel::~CardPanel() = default;

// ---- Building ----

void CardPanel::BuildControls() {
  auto* outer = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  Code = new QLineEdit(this);
  Code->setObjectName("Code");
  Code->setAlignment(Qt::AlignRight);
  Code->setFixedWidth(60);
  NamaKen = new QComboBox(this);
  NamaKen->setObjectName("NamaKen");
  NamaKen->setMinimumWidth(200);
  NamaKen->addItem(kNameSearchEntry);
  Tuki = new QLineEdit(this);
  Tuki->setObjectName("Tuki");
  Tuki->setAlignment(Qt::AlignRight);
  Tuki->setFixedWidth(32);
  Tuki->setMaxLength(2);
  // The month is used for dates and searches, so the box holds nothing but 1..12 (or nothing
  // while it is being typed).
  Tuki->setValidator(
      new QRegularExpressionValidator(QRegularExpression("^([1-9]|1[0-2])?$"), Tuki));
  Tuki->setText("1");
  VSTuki = new QScrollBar(Qt::Vertical, this);
  VSTuki->setObjectName("VSTuki");
  // A Qt scroll bar's upper arrow lowers its value, so the bar holds 13 - month: 13 at the
  // bottom, 0 at the top, and the upper arrow goes to the next month.
  VSTuki->setRange(0, 13);
  VSTuki->setFixedHeight(Tuki->sizeHint().height());
  VSTuki->setValue(ScrollValueOfMonth(1));
  Label2[0] = new QLabel(this);
  Label2[0]->setObjectName("Label2(0)");
  Kyu = new QLabel(this);
  Kyu->setObjectName("Kyu");
  Teiji = new QLabel(this);
  Teiji->setObjectName("Teiji");
  Kongetu = new QLabel(this);
  Kongetu->setObjectName("Kongetu");
  top->addWidget(Code);
  top->addWidget(NamaKen);
  top->addWidget(Tuki);
  top->addWidget(VSTuki);
  top->addWidget(Label2[0]);
  top->addWidget(Kyu);
  top->addWidget(Teiji);
  top->addWidget(Kongetu);
  top->addStretch();
  outer->addLayout(top);

  auto* middle = new QHBoxLayout();
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  for (int h = 0; h < 2; ++h) {
    auto* page = new QWidget(SSTab1);
    auto* page_layout = new QHBoxLayout(page);
    Grid1[h] = new DayGrid(page);
    Grid1[h]->setObjectName(QString("Grid1(%1)").arg(h));
    // The totals column is as tall as the grid and both keep to the top of the page, so that a
    // label placed at its row's offset stays level with the row however tall the page grows.
    // The labels are placed by hand rather than by a layout, so a hidden one leaves its row
    // empty instead of pulling the rows below it up.
    day_total_columns_[h] = new QWidget(page);
    day_total_columns_[h]->setFixedWidth(kDayTotalWidth);
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      const int index = r + 16 * h - 1;
      Lab_Fun[index] = new QLabel(day_total_columns_[h]);
      Lab_Fun[index]->setObjectName(QString("Lab_Fun(%1)").arg(index));
      Lab_Fun[index]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Lab_Fun[index]->hide();
    }
    page_layout->addWidget(Grid1[h], 0, Qt::AlignTop);
    page_layout->addWidget(day_total_columns_[h], 0, Qt::AlignTop);
    page_layout->addStretch();
    SSTab1->addTab(page, h == 0 ? "前半" : "後半");
    FitDayGrid(h);
    Grid1[h]->viewport()->installEventFilter(this);
    connect(Grid1[h]->verticalHeader(), &QHeaderView::sectionResized, this,
            [this, h] { PlaceDayTotals(h); });
    connect(Grid1[h]->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, h] { PlaceDayTotals(h); });
  }
  middle->addWidget(SSTab1);

  P1 = new QFrame(this);
  P1->setObjectName("P1");
  P1->setFrameShape(QFrame::StyledPanel);
  auto* results_layout = new QVBoxLayout(P1);
  G2 = new QTableWidget(2, 3, P1);
  G2->setObjectName("G2");
  G2->horizontalHeader()->hide();
  G2->verticalHeader()->hide();
  G2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  G2->setSelectionMode(QAbstractItemView::NoSelection);
  G2->setFocusPolicy(Qt::NoFocus);
  G2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  G2->verticalHeader()->setDefaultSectionSize(kResultRowHeight);
  // The label column keeps its width and the two amount columns share what the panel has over,
  // so no column is ever cut and no blank strip is left beside them.
  G2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  G2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  G2->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  G2->horizontalHeader()->setMinimumSectionSize(ResultValueWidth());
  G2->setColumnWidth(0, ResultLabelWidth());
  G2->setMinimumWidth(ResultLabelWidth() + 2 * ResultValueWidth() + 2 * G2->frameWidth() +
                      G2->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  G2->setMinimumHeight(kResultRowsInView * kResultRowHeight + 2 * G2->frameWidth());
  results_layout->addWidget(G2);
  middle->addWidget(P1, 1);
  outer->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout();
  CoToroku = new QPushButton("登録 > 次", this);
  CoToroku->setObjectName("CoToroku");
  CoKei = new QPushButton("再計算", this);
  CoKei->setObjectName("CoKei");
  CoTea = new QPushButton("手当・控除・調整額>>", this);
  CoTea->setObjectName("CoTea");
  CoDataClr = new QPushButton("カードデータ初期化", this);
  CoDataClr->setObjectName("CoDataClr");
  for (QPushButton* button : {CoToroku, CoKei, CoTea, CoDataClr}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  outer->addLayout(buttons);
  // Nothing to register, recalculate or adjust before the first card.
  CoToroku->setEnabled(false);
  CoKei->setEnabled(false);
  CoTea->setEnabled(false);

  auto* status = new QHBoxLayout();
  for (int i = 0; i < 2; ++i) {
    BerLab[i] = new QLabel(this);
    BerLab[i]->setObjectName(QString("BerLab(%1)").arg(i));
    BerLab[i]->setFrameShape(QFrame::Panel);
    BerLab[i]->setFrameShadow(QFrame::Sunken);
    BerLab[i]->setMinimumWidth(160);
    status->addWidget(BerLab[i]);
  }
  Cb1 = new QComboBox(this);
  Cb1->setObjectName("Cb1");
  Cb1->addItem(kBreakListHeading);
  status->addWidget(Cb1);
  status->addStretch();
  outer->addLayout(status);
}

void CardPanel::ConnectControls() {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{Code, Tuki, CoToroku, CoKei, CoTea, CoDataClr}) {
    widget->installEventFilter(this);
  }
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { Guarded([&] { FocusChanged(now); }); });
  connect(NamaKen, &QComboBox::activated, this,
          [this](int index) { Guarded([&] { OnNameSelected(index); }); });
  connect(VSTuki, &QScrollBar::valueChanged, this,
          [this](int value) { Guarded([&] { OnMonthScroll(value); }); });
  connect(SSTab1, &QTabWidget::currentChanged, this,
          [this](int tab) { Guarded([&] { OnTabChanged(tab); }); });
  for (int g = 0; g < 2; ++g) {
    connect(Grid1[g], &DayGrid::KeyTyped, this,
            [this, g](int key) { Guarded([&] { OnGridKey(g, key); }); });
    connect(Grid1[g], &DayGrid::CursorMoved, this,
            [this, g](int row, int col, int previous_row, int) {
              Guarded([&] { OnGridCursorMoved(g, row, col, previous_row); });
            });
    connect(Grid1[g], &DayGrid::Clicked, this, [this, g] { Guarded([&] { OnGridClick(g); }); });
    connect(Grid1[g], &DayGrid::DoubleClicked, this,
            [this, g] { Guarded([&] { OnGridDoubleClick(g); }); });
  }
  connect(CoToroku, &QPushButton::clicked, this, [this] { Guarded([&] { OnRegister(); }); });
  connect(CoKei, &QPushButton::clicked, this, [this] { Guarded([&] { OnRecalculate(); }); });
  connect(CoTea, &QPushButton::clicked, this, [this] { Guarded([&] { OnAdjustments(); }); });
  connect(CoDataClr, &QPushButton::clicked, this, [this] { Guarded([&] { OnClearCard(); }); });
  // The break list is for looking up only: it always returns to its heading.
  connect(Cb1, &QComboBox::activated, this, [this](int) { Cb1->setCurrentIndex(0); });
}

void CardPanel::FitDayGrid(int h) {
  DayGrid* grid = Grid1[h];
  grid->setColumnWidth(0, Pixels(kDayLabelColumnTwips));
  for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
    grid->setColumnWidth(c, kStampColumnWidth);
  }
  // Every row in view: the grid never scrolls, so a row's offset is fixed.
  int width = 2 * grid->frameWidth();
  for (int c = 0; c < DayGrid::kColumns; ++c) width += grid->columnWidth(c);
  int height = 2 * grid->frameWidth();
  for (int r = 0; r < DayGrid::kRows; ++r) height += grid->rowHeight(r);
  grid->setFixedSize(width, height);
  day_total_columns_[h]->setFixedHeight(height);
  PlaceDayTotals(h);
}

void CardPanel::PlaceDayTotals(int h) {
  DayGrid* grid = Grid1[h];
  for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
    const int top = grid->viewport()->mapTo(grid, QPoint(0, grid->rowViewportPosition(r))).y();
    Lab_Fun[r + 16 * h - 1]->setGeometry(0, top, kDayTotalWidth, grid->rowHeight(r));
  }
}

void CardPanel::BuildGrids() {
  for (int h = 0; h < 2; ++h) {
    for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
      Grid1[h]->SetCellText(0, c, kStampHeadings[c - 1]);
    }
    Grid1[h]->SetCursor(1, 1);
    FitDayGrid(h);
  }
  G2->setColumnWidth(0, ResultLabelWidth());
  G2->setItem(0, 0, ResultItem("", Qt::AlignLeft | Qt::AlignVCenter));
  G2->setItem(0, 1, ResultItem("平･休日合計", Qt::AlignRight | Qt::AlignVCenter));
  G2->setItem(0, 2, ResultItem("←内 休日分", Qt::AlignCenter));
  ClearResults();
}

// ---- Errors ----

template <typename Handler>
void CardPanel::Guarded(Handler&& handler) {
  rokuvane::Guarded(*session_.op, handler);
}

// The panel's messages carry no title of their own: the message box shows the program's.
std::string CardPanel::MessageTitle() const { return ""; }

// ---- The name box ----

void CardPanel::SetEmployeeNames(const std::vector<std::string>& names) {
  const QSignalBlocker blocker(NamaKen);
  NamaKen->clear();
  NamaKen->addItem(kNameSearchEntry);
  for (const std::string& name : names) NamaKen->addItem(Q(name));
  NamaKen->setCurrentIndex(0);
}

void CardPanel::SelectNameEntry(int index) {
  if (index < 0 || index >= NamaKen->count() || index == NamaKen->currentIndex()) return;
  {
    const QSignalBlocker blocker(NamaKen);
    NamaKen->setCurrentIndex(index);
  }
  OnNameSelected(index);
}

int CardPanel::SelectedNameEntry() const { return std::max(NamaKen->currentIndex(), 0); }

std::int16_t CardPanel::SelectedEmployeeRecord() const {
  const auto& records = host_.RecordByListIndex();
  const int entry = SelectedNameEntry();
  if (entry < 1 || entry >= static_cast<int>(records.size())) return 0;
  return records[entry];
}

// ---- The month box ----

int CardPanel::Month() const {
  bool ok = false;
  const int month = Tuki->text().toInt(&ok);
  return ok && month >= 1 && month <= 12 ? month : month_;
}

void CardPanel::SetMonth(int month) {
  if (month < 1 || month > 12) return;
  month_ = month;
  Tuki->setText(QString::number(month));
  const QSignalBlocker blocker(VSTuki);
  VSTuki->setValue(ScrollValueOfMonth(month));
}

int CardPanel::DataYearNumber() const { return std::atoi(session_.DataYear.c_str()); }

// ---- Focus ----

QWidget* CardPanel::TrackedControl(QWidget* widget) const {
  const std::initializer_list<QWidget*> tracked{Code,     NamaKen,  Tuki,      VSTuki,
                                                Grid1[0], Grid1[1], SSTab1,    CoToroku,
                                                CoKei,    CoTea,    CoDataClr, Cb1};
  for (QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
    if (std::find(tracked.begin(), tracked.end(), w) != tracked.end()) return w;
  }
  return widget;
}

void CardPanel::FocusChanged(QWidget* now) {
  // While a handler runs, the focus moves it makes are followed by the panel itself, and a
  // message box that takes the focus and gives it back is not a move between controls; nor is
  // the focus that a tab switch moves off the hidden grid.
  if (focus_handlers_running_ > 0 || switching_tab_) return;
  if (now == nullptr || now->window() != window()) return;
  QWidget* control = TrackedControl(now);
  if (control == focused_) return;
  FocusTransition(control);
  if (focused_ != nullptr && focused_ != control) focused_->setFocus(Qt::OtherFocusReason);
}

void CardPanel::MoveFocus(QWidget* target) {
  if (target == nullptr) return;
  for (int g = 0; g < 2; ++g) {
    if (target == Grid1[g]) ShowTab(g);
  }
  if (!target->isEnabled()) return;
  FocusTransition(target);
  if (focused_ != nullptr) focused_->setFocus(Qt::OtherFocusReason);
}

void CardPanel::FocusTransition(QWidget* target) {
  if (target == focused_) return;
  struct Running {
    int& depth;
    explicit Running(int& d) : depth(d) { ++depth; }
    ~Running() { --depth; }
  } running{focus_handlers_running_};
  QWidget* old = focused_;
  // The target has not got the focus while the old control's leave handler runs: a move that
  // handler makes goes from nowhere, and the target never gets (or loses) the focus.
  focused_ = nullptr;
  OnFocusLeave(old);
  if (focused_ != nullptr) return;
  focused_ = target;
  OnFocusEnter(target);
}

void CardPanel::OnFocusEnter(QWidget* widget) {
  if (widget == Code) {
    OnCodeFocusIn();
  } else if (widget == Tuki) {
    OnMonthFocusIn();
  } else if (widget == Grid1[0]) {
    OnGridFocusIn(0);
  } else if (widget == Grid1[1]) {
    OnGridFocusIn(1);
  } else if (widget == SSTab1) {
    MoveFocus(Grid1[SSTab1->currentIndex() == 1 ? 1 : 0]);
  } else if (widget == CoToroku) {
    OnRegisterFocus(true);
  }
}

void CardPanel::OnFocusLeave(QWidget* widget) {
  if (widget == nullptr) return;
  if (widget == Code) {
    OnCodeFocusOut();
  } else if (widget == Tuki) {
    OnMonthFocusOut();
  } else if (widget == CoToroku) {
    OnRegisterFocus(false);
  } else if (widget == Cb1) {
    Cb1->setCurrentIndex(0);
  }
}

void CardPanel::FocusCodeBox() { MoveFocus(Code); }

void CardPanel::ReenterCard() {
  MoveFocus(Code);
  // Leaving the card disabled the month box; the code box's lookup opens it again.
  Tuki->setEnabled(true);
  MoveFocus(Tuki);
  MoveFocus(Grid1[0]);
  ShowTab(0);
}

void CardPanel::ClearCardOpened() { card_opened_ = false; }

bool CardPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
      event->type() == QEvent::Show) {
    // The grid lays out its viewport late: the hidden headers leave it offset until it is
    // shown, and a move made while it was hidden may arrive before its final place.
    for (int h = 0; h < 2; ++h) {
      if (Grid1[h] != nullptr && watched == Grid1[h]->viewport()) PlaceDayTotals(h);
    }
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (!enter) return QWidget::eventFilter(watched, event);
  if (watched == Code) {
    Guarded([&] { OnCodeEnter(); });
    return true;
  }
  if (watched == Tuki) {
    Guarded([&] { OnMonthEnter(); });
    return true;
  }
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    if (button->isEnabled()) button->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Choosing the employee ----

void CardPanel::OnCodeFocusIn() {
  Code->selectAll();
  if (!card_opened_) {
    card_opened_ = true;
    if (NamaKen->count() > 1) {
      // Through entry 0, so that entry 1 loads even when it was the one selected before.
      {
        const QSignalBlocker blocker(NamaKen);
        NamaKen->setCurrentIndex(0);
      }
      SelectNameEntry(1);
    } else {
      MoveFocus(Tuki);
      MoveFocus(Grid1[0]);
      ShowTab(0);
    }
    return;
  }
  LeaveCard();
}

void CardPanel::OnCodeFocusOut() {
  // A card whose save was abandoned is still being edited; the code box did not leave it.
  if (session_.CardChanged) return;
  if (Code->text().trimmed().isEmpty()) return;
  const auto code = CodeBoxValue(Code->text().toStdString());
  const auto record = code ? FindEmployeeRecord(host_.CodeByRecord(), *code) : std::nullopt;
  if (!record) {
    session_.op->Inform(kNotRegisteredMessage, MessageTitle());
    {
      const QSignalBlocker blocker(NamaKen);
      NamaKen->setCurrentIndex(0);
    }
    SelectNameEntry(1);
    return;
  }
  if (const auto entry = FindNameEntry(host_.RecordByListIndex(), *record)) SelectNameEntry(*entry);
  Tuki->setEnabled(true);
  MoveFocus(Tuki);
}

void CardPanel::OnCodeEnter() {
  Tuki->setEnabled(true);
  MoveFocus(Tuki);
}

void CardPanel::OnNameSelected(int index) {
  if (index < 1) return;
  if (!host_.AskSaveCard()) {
    // The card stays, with its bad line focused; the box goes back to its employee.
    const auto entry = FindNameEntry(host_.RecordByListIndex(), shown_record_);
    const QSignalBlocker blocker(NamaKen);
    NamaKen->setCurrentIndex(entry.value_or(0));
    return;
  }
  const int record = SelectedEmployeeRecord();
  if (record >= 1) {
    const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.CompanyPath));
    const EmployeeRecord employee = ReadEmployee(file, record);
    session_.card = CreateCard(employee, record, session_.company, Month(), DataYearNumber());
    shown_record_ = record;
    Code->setText(QString::number(employee.Code));
  }
  ClearResults();
  Tuki->setEnabled(true);
  MoveFocus(Tuki);
  MoveFocus(Grid1[0]);
  ShowTab(0);
}

// ---- Choosing the month ----

void CardPanel::OnMonthFocusIn() {
  NamaKen->setEnabled(false);
  Tuki->selectAll();
  const QSignalBlocker blocker(VSTuki);
  VSTuki->setValue(ScrollValueOfMonth(Month()));
}

void CardPanel::OnMonthFocusOut() {
  if (loading_) return;
  MonthChosen();
}

void CardPanel::MonthChosen() {
  SetMonth(Month());
  pay_date_ = host_.PayDate(Month());
  LoadCardForMonth();
}

void CardPanel::OnMonthEnter() { MoveFocus(Grid1[0]); }

void CardPanel::OnMonthScroll(int value) {
  int month = MonthOfScrollValue(value);
  if (month <= 0) month = 12;
  if (month > 12) month = 1;
  if (ScrollValueOfMonth(month) != value) {
    const QSignalBlocker blocker(VSTuki);
    VSTuki->setValue(ScrollValueOfMonth(month));
  }
  if (month == Month()) return;
  SetMonth(month);
  MonthChosen();
}

// ---- Loading and showing a card ----

void CardPanel::LoadCardForMonth() {
  if (loading_) return;
  loading_ = true;
  struct LoadingEnd {
    bool& flag;
    ~LoadingEnd() { flag = false; }
  } loading_end{loading_};
  WaitCursor wait(*session_.op);

  new_card_shown_ = true;
  for (QWidget* widget : std::initializer_list<QWidget*>{CoToroku, CoKei, CoTea, SSTab1, Grid1[0],
                                                         Grid1[1], NamaKen}) {
    widget->setEnabled(true);
  }
  const int month = Month();
  pay_date_ = host_.PayDate(month);
  const CalendarDate today = session_.clock->Today();
  paid_month_ = pay_date_ < today;
  Kongetu->setText(
      Q(CardMonthText(pay_date_, today, DataYearNumber(), month, session_.StartMonth)));
  const bool protected_month = ProtectedPaidMonth();
  CoKei->setEnabled(!protected_month);
  CoDataClr->setEnabled(!protected_month);
  RefreshRegisterCaption();

  const int record = SelectedEmployeeRecord();
  if (record >= 1) {
    const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.CompanyPath));
    const EmployeeRecord employee = ReadEmployee(file, record);
    OpenedCard opened =
        OpenCardForMonth(session_.card_files, employee, record, session_.company,
                         static_cast<std::int16_t>(month), DataYearNumber(), CardIsBlank);
    session_.card = std::move(opened.card);
    session_.CardRecordNo = static_cast<std::int16_t>(
        std::min<std::int64_t>(opened.record_no, std::numeric_limits<std::int16_t>::max()));
    shown_record_ = record;
    card_year_ = session_.DataYear;
    has_card_ = true;
    SetCardChanged(false, true);
    BuildDayLabels();
    ShowCard();
    if (opened.stored) {
      ShowResults();
      new_card_shown_ = false;
    } else {
      ClearResults();
    }
  }
  MoveFocus(Grid1[0]);
  // A stored line with bad stamps is reported once, on its row, when the card opens.
  if (has_card_) ReportFirstBadRow();
}

void CardPanel::ReportFirstBadRow() {
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      const DayTotal total =
          ComputeDayTotal(session_.card, session_.company, DataYearNumber(), Month(), h, r);
      if (total.kind == DayTotal::Kind::kBadRow) {
        ShowBadRow(h, r, BadRowMessage(h, r));
        return;
      }
    }
  }
}

void CardPanel::BuildDayLabels() {
  CardDayRows rows = CardDays(session_.card, DataYearNumber(), Month());
  day_labels_ = std::move(rows.labels);
  row_dated_ = rows.dated;
  Label2[0]->setText(Q(rows.closing_text));
}

void CardPanel::ShowCard() {
  const CardRecord& card = session_.card;
  Kyu->setText(Q(PayClassText(card.ku)));
  Teiji->setText(Q(StandardTimesText(card)));
  BerLab[0]->setText(Q(CommutingText(card)));
  Cb1->clear();
  for (const std::string& entry : BreakListEntries(card)) Cb1->addItem(Q(entry));
  Cb1->setCurrentIndex(0);
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      Grid1[h]->SetCellText(r, 0, Q(day_labels_[h][r]));
      for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
        const std::string& stamp = card.Dakoku[h][r][c].text;
        Grid1[h]->SetCellText(r, c, stamp.find(':') != std::string::npos ? Q(stamp) : QString());
      }
      // A bad line is reported once for the whole card (ReportFirstBadRow), not per line.
      ShowDayTotal(h, r, false);
    }
  }
  for (DayGrid* grid : Grid1) grid->SetCursor(1, 1);
  CurTab = 0;
  CurRow = 1;
  CurCol = 1;
}

void CardPanel::EmptyGrids() {
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
        Grid1[h]->SetCellText(r, c, QString());
      }
      Lab_Fun[r + 16 * h - 1]->hide();
    }
    Grid1[h]->SetCursor(1, 1);
  }
}

bool CardPanel::ShowDayTotal(int h, int r, bool report_bad_row) {
  if (h < 0 || h > 1 || r < kFirstDayRow || r > kLastDayRow) return true;
  QLabel* label = Lab_Fun[r + 16 * h - 1];
  const DayTotal total =
      ComputeDayTotal(session_.card, session_.company, DataYearNumber(), Month(), h, r);
  switch (total.kind) {
    case DayTotal::Kind::kHidden:
      label->hide();
      return true;
    case DayTotal::Kind::kMinutes:
      label->setText(Q(MinutesToClock(total.minutes)));
      label->show();
      return true;
    case DayTotal::Kind::kBadRow:
      label->hide();
      if (report_bad_row) ShowBadRow(h, r, BadRowMessage(h, r));
      return false;
  }
  return true;
}

void CardPanel::ShowBadRow(int h, int r, const std::string& message) {
  h = h == 1 ? 1 : 0;
  ShowTab(h);
  Grid1[h]->SetCursor(r, kFirstStampColumn);
  CurTab = h;
  CurRow = Grid1[h]->CursorRow();
  CurCol = kFirstStampColumn;
  MoveFocus(Grid1[h]);
  session_.op->Inform(message, MessageTitle());
}

// ---- Results ----

void CardPanel::ClearResults() {
  G2->insertRow(1);
  G2->setRowCount(2);
  for (int c = 0; c < 3; ++c) {
    G2->setItem(1, c,
                ResultItem("", c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                      : Qt::AlignRight | Qt::AlignVCenter));
  }
}

void CardPanel::ShowResults() {
  ClearResults();
  const std::vector<StatementRow> rows = StatementRows(session_.card);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (row >= G2->rowCount()) G2->insertRow(row);
    G2->setItem(row, 0, ResultItem(rows[i].label, Qt::AlignLeft | Qt::AlignVCenter));
    G2->setItem(row, 1, ResultItem(rows[i].total, Qt::AlignRight | Qt::AlignVCenter));
    G2->setItem(row, 2, ResultItem(rows[i].holiday, Qt::AlignRight | Qt::AlignVCenter));
  }
}

// ---- Card state ----

void CardPanel::SetCardChanged(bool changed, bool force) {
  const bool before = session_.CardChanged;
  host_.SetCardChanged(changed, force);
  if (force || before != session_.CardChanged) ShowCardChangedState();
}

void CardPanel::ShowCardChangedState() {
  const bool changed = session_.CardChanged;
  Tuki->setEnabled(!changed);
  VSTuki->setEnabled(!changed);
  RefreshRegisterCaption();
}

bool CardPanel::ProtectedPaidMonth() const { return paid_month_ && !past_edit_allowed_; }

bool CardPanel::FixedSalaryCard() const { return has_card_ && session_.card.ku == 0; }

void CardPanel::RefreshRegisterCaption() {
  CoToroku->setText(
      Q(RegisterButtonCaption(register_focused_, session_.CardChanged, ProtectedPaidMonth())));
}

void CardPanel::ShowTab(int tab) {
  if (SSTab1->currentIndex() == tab) return;
  switching_tab_ = true;
  SSTab1->setCurrentIndex(tab);
  switching_tab_ = false;
}

// ---- The day grids ----

void CardPanel::OnTabChanged(int tab) {
  if (switching_tab_ || tab < 0 || tab > 1) return;
  MoveFocus(Grid1[tab]);
}

void CardPanel::OnGridFocusIn(int g) {
  if (FixedSalaryCard() || (has_card_ && ProtectedPaidMonth())) {
    CoToroku->setEnabled(true);
    MoveFocus(CoToroku);
    return;
  }
  ShowTab(g);
  CurTab = g;
  CurCol = Grid1[g]->CursorCol();
  CurRow = Grid1[g]->CursorRow();
}

void CardPanel::OnGridClick(int g) {
  if (!has_card_) return;
  if (ProtectedPaidMonth()) {
    if (AllowPastEdit()) {
      MoveFocus(Grid1[g]);
      CoToroku->setText("登録 > 次");
    } else {
      MoveFocus(CoToroku);
    }
  }
  if (FixedSalaryCard()) {
    session_.op->Beep();
    session_.op->Inform(kFixedSalaryMessage, MessageTitle());
    MoveFocus(CoToroku);
  }
  CurCol = Grid1[g]->CursorCol();
  CurRow = Grid1[g]->CursorRow();
}

void CardPanel::OnGridDoubleClick(int g) {
  if (!has_card_) return;
  const int r = Grid1[g]->CursorRow();
  // A slot without a date never becomes a holiday.
  if (!row_dated_[g][r]) return;
  std::int16_t& mark = session_.card.KyuHi[g][r];
  mark = mark == 1 ? 0 : 1;
  day_labels_[g][r] = CardDays(session_.card, DataYearNumber(), Month()).labels[g][r];
  Grid1[g]->SetCellText(r, 0, Q(day_labels_[g][r]));
  if (!session_.CardChanged) SetCardChanged(true);
}

void CardPanel::OnGridCursorMoved(int g, int row, int col, int previous_row) {
  CurTab = g;
  CurRow = row;
  CurCol = col;
  if (row != previous_row && previous_row > 0) ShowDayTotal(g, previous_row);
}

void CardPanel::OnGridKey(int g, int key) {
  if (!has_card_ || FixedSalaryCard() || ProtectedPaidMonth()) {
    session_.op->Beep();
    return;
  }
  DayGrid* grid = Grid1[g];
  CurTab = g;
  if (key == kEnterKey) {
    // Enter works on the cell the panel last moved to.
    grid->SetCursor(CurRow, CurCol);
  } else {
    CurRow = grid->CursorRow();
    CurCol = grid->CursorCol();
  }
  CurRow = std::clamp(CurRow, kFirstDayRow, kLastDayRow);
  CurCol = std::clamp(CurCol, kFirstStampColumn, kLastStampColumn);
  const std::string cell = grid->CellText(CurRow, CurCol).toStdString();
  const CardRecord& card = session_.card;
  CellKeyContext context{CurCol, session_.company.Ret != 0, card.TeiST.text, card.TeiEN.text};
  context.row_has_date = row_dated_[g][CurRow];
  const CellKeyOutcome outcome = ApplyCellKey(cell, key, context);
  if (outcome.changed) SetCardChanged(true);
  if (outcome.store) {
    grid->SetCellText(CurRow, CurCol, Q(outcome.text));
    session_.card.Dakoku[g][CurRow][CurCol] = outcome.text;
  }
  if (outcome.beep) session_.op->Beep();
  if (outcome.advance) AdvanceFrom(g);
}

void CardPanel::AdvanceFrom(int g) {
  const CellAdvance advance =
      AdvanceCell({g, CurRow, CurCol}, session_.card.Dan,
                  [this](int tab, int row) { return !day_labels_[tab][row].empty(); });
  for (int row : advance.finished_rows) {
    if (!ShowDayTotal(g, row)) return;
  }
  const CellPosition& to = advance.to;
  Grid1[to.tab]->SetCursor(to.row, to.col);
  CurTab = to.tab;
  CurRow = to.row;
  CurCol = to.col;
  if (to.tab != g) MoveFocus(Grid1[to.tab]);
}

// ---- Registering and moving on ----

bool CardPanel::RunComputeMonth() {
  const MonthRates rates =
      ReadMonthRates(InCompanyFolder(session_.CompanyPath, kRatePeriodsFileName),
                     session_.program_dir / kGradedInsuranceFileName,
                     ReadWithholdingSources(session_.program_dir));
  const MonthResult result =
      ComputeMonth(session_.card, session_.company, DataYearNumber(), Month(), rates);
  if (!result.ok()) {
    ShowBadRow(result.bad_line->table, result.bad_line->row, result.bad_line->message);
    return false;
  }
  ShowResults();
  if (!rate_warning_shown_ && InsuranceRateMissing(session_.card, session_.company,
                                                   DataYearNumber(), Month(), rates.rate_periods)) {
    rate_warning_shown_ = true;
    session_.op->Inform(MissingRateMessage(RateDate(DataYearNumber(), Month(), session_.company)),
                        MessageTitle());
  }
  return true;
}

void CardPanel::WriteShownCard() {
  CardRecord& card = session_.card;
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
        card.Dakoku[h][r][c] = Grid1[h]->CellText(r, c).toStdString();
      }
    }
  }
  // The card files follow the year folder; a card read from another year is never written
  // into this one.
  if (card_year_ != session_.DataYear) {
    throw std::logic_error("a card of " + card_year_ + " cannot be registered in " +
                           session_.DataYear);
  }
  const std::int16_t code = CodeBoxValue(Code->text().toStdString()).value_or(card.Code);
  WriteCard(session_.card_files, session_.CardRecordNo, card, code,
            static_cast<std::int16_t>(Month()), shown_record_);
}

bool CardPanel::RegisterCard() {
  if (!has_card_) return true;
  // Whatever marked the card changed (the register button on a new fixed-salary card, the
  // adjustments dialog), a paid month is written only after its own question.
  if (ProtectedPaidMonth() && !AllowPastEdit()) return true;
  if (!RunComputeMonth()) return false;
  WriteShownCard();
  return true;
}

bool CardPanel::AllowPastEdit() {
  const MessageAnswer answer =
      session_.op->ShowMessage({kPastChangeQuestion, MessageTitle(), MessageButtons::kYesNo,
                                MessageIcon::kCritical, DefaultButton::kSecond});
  if (answer != MessageAnswer::kYes) return false;
  past_edit_allowed_ = true;
  CoKei->setEnabled(true);
  CoDataClr->setEnabled(true);
  return true;
}

void CardPanel::OfferMasterReload() {
  if (shown_record_ < 1) return;
  const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.CompanyPath));
  const EmployeeRecord employee = ReadEmployee(file, shown_record_);
  if (!MasterChangedSince(session_.card, employee)) return;
  const MessageAnswer answer =
      session_.op->ShowMessage({kMasterReloadQuestion, MessageTitle(), MessageButtons::kYesNo,
                                MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer != MessageAnswer::kYes) return;
  RefreshSnapshot(session_.card, employee, shown_record_, DataYearNumber());
  BuildDayLabels();
  ShowCard();
}

void CardPanel::OnRegisterFocus(bool focused) {
  register_focused_ = focused;
  // A new fixed-salary card has nothing to type: Enter on the button registers it.
  if (focused && FixedSalaryCard() && new_card_shown_) session_.CardChanged = true;
  RefreshRegisterCaption();
}

void CardPanel::OnRegister() {
  if (has_card_ && (!paid_month_ || past_edit_allowed_) && session_.CardChanged) {
    OfferMasterReload();
    if (!RunComputeMonth()) return;
    WriteShownCard();
    session_.CardChanged = false;
  }
  if (!LeaveCard()) return;
  const NextEntry next = NextNameEntry(SelectedNameEntry(), NamaKen->count());
  if (NamaKen->count() > 1) {
    if (next.through_entry_zero) {
      const QSignalBlocker blocker(NamaKen);
      NamaKen->setCurrentIndex(0);
    }
    SelectNameEntry(next.entry);
  }
  SetCardChanged(false, true);
  MoveFocus(Grid1[0]);
  ShowTab(0);
}

void CardPanel::OnRecalculate() {
  if (!has_card_) return;
  OfferMasterReload();
  SetCardChanged(true);
  if (!RunComputeMonth()) return;
  Grid1[0]->SetCursor(1, 1);
  MoveFocus(Grid1[0]);
}

void CardPanel::OnAdjustments() {
  if (has_card_ && EditCardAdjustments(*session_.op, session_.card, window())) {
    SetCardChanged(true);
  }
  MoveFocus(CoToroku);
  if (session_.CardChanged) RunComputeMonth();
}

void CardPanel::OnClearCard() {
  const MessageAnswer answer =
      session_.op->ShowMessage({kClearCardQuestion, MessageTitle(), MessageButtons::kYesNo,
                                MessageIcon::kExclamation, DefaultButton::kSecond});
  if (answer == MessageAnswer::kYes && has_card_ && shown_record_ >= 1) {
    session_.CardChanged = false;
    const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.CompanyPath));
    const EmployeeRecord employee = ReadEmployee(file, shown_record_);
    session_.card =
        CreateCard(employee, shown_record_, session_.company, Month(), DataYearNumber());
    BuildDayLabels();
    ShowCard();
    ClearResults();
    WriteShownCard();
    SetCardChanged(false, true);
    Grid1[0]->SetCursor(1, 1);
  }
  MoveFocus(Grid1[0]);
  ShowTab(0);
}

bool CardPanel::LeaveCard() {
  if (!host_.AskSaveCard()) return false;
  has_card_ = false;
  past_edit_allowed_ = false;
  // The unlocked state first, so that the month box stays closed until an employee is chosen.
  SetCardChanged(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{Tuki, CoToroku, CoKei, CoTea}) {
    widget->setEnabled(false);
  }
  EmptyGrids();
  ClearResults();
  return true;
}

// ---- Deleting cards ----

void CardPanel::DeleteShownCard() {
  Guarded([&] {
    if (paid_month_) {
      const MessageAnswer paid = session_.op->ShowMessage(
          {PaidCardDeleteQuestion(), MessageTitle(), MessageButtons::kYesNo, MessageIcon::kCritical,
           DefaultButton::kSecond});
      if (paid == MessageAnswer::kNo) return;
    }
    const MessageAnswer sure =
        session_.op->ShowMessage({ShownCardDeleteQuestion(), MessageTitle(), MessageButtons::kYesNo,
                                  MessageIcon::kCritical, DefaultButton::kFirst});
    if (sure != MessageAnswer::kYes) return;
    RemoveAndReload(CardAtRecord(session_.CardRecordNo));
  });
}

void CardPanel::DeleteMonthCards() {
  Guarded([&] {
    const int month = Month();
    if (MonthIsPaid(month)) {
      const MessageAnswer paid = session_.op->ShowMessage(
          {PaidMonthDeleteQuestion(month), MessageTitle(), MessageButtons::kYesNo,
           MessageIcon::kCritical, DefaultButton::kSecond});
      if (paid == MessageAnswer::kNo) return;
    }
    const MessageAnswer sure = session_.op->ShowMessage(
        {MonthDeleteQuestion(month), MessageTitle(), MessageButtons::kYesNo, MessageIcon::kCritical,
         DefaultButton::kFirst});
    if (sure != MessageAnswer::kYes) return;
    RemoveAndReload(CardsOfMonth(static_cast<std::int16_t>(month)));
  });
}

bool CardPanel::MonthIsPaid(int month) const {
  // In the start-up year the month chosen at start-up is the first unpaid one; another year's
  // months are paid once their pay date has passed.
  if (DataYearNumber() == session_.StartYear) return session_.StartMonth > month;
  return host_.PayDate(month) < session_.clock->Today();
}

void CardPanel::RemoveAndReload(const CardPredicate& remove) {
  WaitCursor wait(*session_.op);
  RemoveCards(session_.card_files, remove, [this](double fraction) { ShowProgress(fraction); });
  // The shown card's changes went with it: the save question must not write it over whatever
  // card now holds its old record number.
  SetCardChanged(false, true);
  const int entry = SelectedNameEntry();
  {
    const QSignalBlocker blocker(NamaKen);
    NamaKen->setCurrentIndex(0);
  }
  SelectNameEntry(entry);
  ShowProgress(2);
}

void CardPanel::ShowProgress(double fraction) {
  BerLab[1]->setText(Q(ProgressText(fraction)));
  BerLab[1]->repaint();
}

}  // namespace rokuvane
