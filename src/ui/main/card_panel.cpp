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
#include "store/pay_class.h"
#include "store/rate_files.h"
#include "ui/main/day_grid.h"
#include "ui/main/fcho.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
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
const char* const kStampHeadings[] = {"出 勤", "外 出", "再 入", "退 出"};

int Pixels(int twips) { return twips / kTwipsPerPixel; }

int ScrollValueOfMonth(int month) { return 13 - month; }
int MonthOfScrollValue(int value) { return 13 - value; }

int ResultLabelWidth() { return static_cast<int>(Pixels(kResultLabelTwips) * kResultWidthScale); }
int ResultValueWidth() { return static_cast<int>(Pixels(kResultValueTwips) * kResultWidthScale); }

QTableWidgetItem* ResultItem(const std::string& text, Qt::Alignment alignment) {
  auto* item = new QTableWidgetItem(QText(text));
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
  ConnectFocus();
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

void CardPanel::Guarded(const std::function<void()>& handler) {
  rokuvane::Guarded(*session_.op, handler);
}

// The panel's messages carry no title of their own: the message box shows the program's.
std::string CardPanel::MessageTitle() const { return ""; }

// ---- The name box ----

void CardPanel::SetEmployeeNames(const std::vector<std::string>& names) {
  const QSignalBlocker blocker(NamaKen);
  NamaKen->clear();
  NamaKen->addItem(kNameSearchEntry);
  for (const std::string& name : names) NamaKen->addItem(QText(name));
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

int CardPanel::DataYearNumber() const { return rokuvane::DataYearNumber(session_); }

// ---- Focus ----

void CardPanel::MoveFocus(QWidget* target) {
  if (target == nullptr) return;
  for (int g = 0; g < 2; ++g) {
    if (target == Grid1[g]) ShowTab(g);
  }
  focus_->MoveFocus(target);
}

void CardPanel::ConnectFocus() {
  // Guarded as a whole: a handler's error ends the focus change where it stands.
  focus_ = new FocusEntry(*this, [this](const FocusEntry::Handler& follow) { Guarded(follow); });
  focus_->On(
      Code, [this] { OnCodeFocusIn(); }, [this] { OnCodeFocusOut(); });
  focus_->On(
      Tuki, [this] { OnMonthFocusIn(); }, [this] { OnMonthFocusOut(); });
  focus_->On(Grid1[0], [this] { OnGridFocusIn(0); });
  focus_->On(Grid1[1], [this] { OnGridFocusIn(1); });
  // The tab bar hands the focus on to the grid of its tab.
  focus_->On(SSTab1, [this] { MoveFocus(Grid1[SSTab1->currentIndex() == 1 ? 1 : 0]); });
  focus_->On(
      CoToroku, [this] { OnRegisterFocus(true); }, [this] { OnRegisterFocus(false); });
  focus_->On(NamaKen, {});
  focus_->On(VSTuki, {});
  focus_->On(CoKei, {});
  focus_->On(CoTea, {});
  focus_->On(CoDataClr, {});
  focus_->On(Cb1, {}, [this] { Cb1->setCurrentIndex(0); });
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
      QText(CardMonthText(pay_date_, today, DataYearNumber(), month, session_.StartMonth)));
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
  Label2[0]->setText(QText(rows.closing_text));
}

void CardPanel::ShowCard() {
  const CardRecord& card = session_.card;
  Kyu->setText(QText(std::string(PayClassName(card.ku))));
  Teiji->setText(QText(StandardTimesText(card)));
  BerLab[0]->setText(QText(CommutingText(card)));
  Cb1->clear();
  for (const std::string& entry : BreakListEntries(card)) Cb1->addItem(QText(entry));
  Cb1->setCurrentIndex(0);
  for (int h = 0; h < 2; ++h) {
    for (int r = kFirstDayRow; r <= kLastDayRow; ++r) {
      Grid1[h]->SetCellText(r, 0, QText(day_labels_[h][r]));
      for (int c = kFirstStampColumn; c <= kLastStampColumn; ++c) {
        const std::string& stamp = card.Dakoku[h][r][c].text;
        Grid1[h]->SetCellText(r, c,
                              stamp.find(':') != std::string::npos ? QText(stamp) : QString());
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
      label->setText(QText(MinutesToClock(total.minutes)));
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

}  // namespace rokuvane
