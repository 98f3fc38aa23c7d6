#include "ui/masters/fjyu_navigator.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/employee_boxes.h"
#include "store/employee_file.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {
namespace {

constexpr int kLongestNameCharacters = 15;
// The item's own margins inside the list.
constexpr int kListTextMargin = 12;

// The list and the scroll bar set by the program raise no choice of their own.
class ListSync {
 public:
  explicit ListSync(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~ListSync() { flag_ = was_; }
  ListSync(const ListSync&) = delete;
  ListSync& operator=(const ListSync&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

EmployeeNavigator::EmployeeNavigator(QWidget* parent) : QGroupBox(QText("レコード操作"), parent) {
  setObjectName("FrameRecords");
  Lab = Named(new QLabel(this), "Lab");
  Lab->setAlignment(Qt::AlignCenter);
  NamaKen = Named(new QListWidget(this), "NamaKen");
  NamaKen->setMinimumHeight(160);
  // Never narrower than the longest entry: the highest code and a name of the full 30 bytes
  // (15 full-width characters), beside the list's scroll bar.
  const QString longest =
      QStringLiteral("32767 : ") + QString(kLongestNameCharacters, QChar(0x56FD));
  NamaKen->setMinimumWidth(NamaKen->fontMetrics().horizontalAdvance(longest) +
                           2 * NamaKen->frameWidth() +
                           NamaKen->verticalScrollBar()->sizeHint().width() + kListTextMargin);
  HS1 = Named(new QScrollBar(Qt::Horizontal, this), "HS1");
  HS1->setRange(0, 0);
  ComSin = Button("ComSin", "新規作成", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Lab);
  layout->addWidget(NamaKen);
  layout->addWidget(HS1);
  layout->addWidget(ComSin);

  connect(NamaKen, &QListWidget::currentRowChanged, this, [this] {
    if (syncing_) return;
    // Later, not inside the list's own change: the choice rebuilds the list.
    QTimer::singleShot(0, this, [this] {
      const int row = NamaKen->currentRow();
      if (syncing_ || row < 0) return;
      emit ListChosen(row);
    });
  });
  connect(HS1, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_) emit Scrolled(value);
  });
}

void EmployeeNavigator::Fill(const RecordFile& file) {
  ListSync sync(syncing_);
  NamaKen->clear();
  NamaKen->addItem(QText(kNewRecordEntry));
  const std::int64_t count = CountEmployees(file);
  list_records_.assign(1, 0);
  // One more than the records: a new record appended at the end is not listed yet.
  list_positions_.assign(static_cast<std::size_t>(count) + 2, 0);
  if (count == 0) {
    list_records_.push_back(1);
    HS1->setRange(0, 0);
    return;
  }
  for (const CodeOrderEntry& entry : BuildCodeOrder(file)) {
    NamaKen->addItem(QText(entry.text));
    list_positions_[static_cast<std::size_t>(entry.record_number)] =
        static_cast<int>(list_records_.size());
    list_records_.push_back(entry.record_number);
  }
  HS1->setRange(1, static_cast<int>(std::min<std::int64_t>(count, INT32_MAX)));
}

int EmployeeNavigator::PositionOf(std::int64_t record) const {
  if (record < 0 || record >= static_cast<std::int64_t>(list_positions_.size())) return 0;
  return list_positions_[static_cast<std::size_t>(record)];
}

bool EmployeeNavigator::ListsRecord(int position) const {
  return position >= 1 && position < static_cast<int>(list_records_.size());
}

std::int64_t EmployeeNavigator::RecordAt(int position) const {
  return list_records_[static_cast<std::size_t>(position)];
}

int EmployeeNavigator::LastPosition() const { return HS1->maximum(); }

void EmployeeNavigator::Select(int position) {
  ListSync sync(syncing_);
  if (position >= 0 && position < NamaKen->count()) NamaKen->setCurrentRow(position);
  if (position >= HS1->minimum() && position <= HS1->maximum()) HS1->setValue(position);
}

void EmployeeNavigator::ShowCounter() {
  Lab->setText(QStringLiteral("%1/%2").arg(HS1->value()).arg(HS1->maximum()));
}

void EmployeeNavigator::ShowNoRecords() { Lab->setText(QStringLiteral("0 / 0")); }

void EmployeeNavigator::ShowNewRecordPosition(std::int64_t record) {
  ListSync sync(syncing_);
  const int last = static_cast<int>(std::min<std::int64_t>(record, INT32_MAX));
  HS1->setRange(1, last);
  HS1->setValue(last);
  NamaKen->setCurrentRow(0);
  ShowCounter();
}

void EmployeeNavigator::SetNavigationEnabled(bool enabled) {
  NamaKen->setEnabled(enabled);
  HS1->setEnabled(enabled);
}

}  // namespace rokuvane
