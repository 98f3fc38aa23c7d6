#pragma once
// The record frame of the employee master window: every employee in code order after
// "新規レコード", a scroll bar through the records, the counter and "新規作成". It lists and
// points; what a choice does is the window's.

#include <QGroupBox>
#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace rokuvane {

class RecordFile;

struct EmployeeNavigatorControls {
  QLabel* Lab = nullptr;           // record position "n/count"
  QListWidget* NamaKen = nullptr;  // "新規レコード", then code : name
  QScrollBar* HS1 = nullptr;       // scroll bar through the records
  QPushButton* ComSin = nullptr;   // "新規作成"
};

class EmployeeNavigator : public QGroupBox, public EmployeeNavigatorControls {
  Q_OBJECT

 public:
  explicit EmployeeNavigator(QWidget* parent);

  // Lists the records of the employee file in code order.
  void Fill(const RecordFile& file);
  // Record number shown at each list position (position 0 is "新規レコード").
  const std::vector<std::int64_t>& ListRecords() const { return list_records_; }
  // List position of each record (0: not listed).
  const std::vector<int>& ListPositions() const { return list_positions_; }
  int PositionOf(std::int64_t record) const;
  // Whether `position` lists a record, not "新規レコード".
  bool ListsRecord(int position) const;
  std::int64_t RecordAt(int position) const;
  // The scroll bar's last position.
  int LastPosition() const;

  // Selects `position` in the list and on the scroll bar.
  void Select(int position);
  void ShowCounter();
  void ShowNoRecords();
  // The scroll bar and the counter on `record`, not yet written, one past the last.
  void ShowNewRecordPosition(std::int64_t record);
  void SetNavigationEnabled(bool enabled);

 signals:
  // The operator chose a list position; sent after the list's own change has finished.
  void ListChosen(int position);
  // The operator moved the scroll bar.
  void Scrolled(int value);

 private:
  std::vector<std::int64_t> list_records_;
  std::vector<int> list_positions_;
  bool syncing_ = false;  // the list and scroll bar are being set by the program
};

}  // namespace rokuvane
