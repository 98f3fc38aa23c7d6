#pragma once
// The frame "入力時間の繰上げ・繰下げ" of the company master window: how stamped times are
// snapped to the standard times and rounded, as new cards take it.

#include <QGroupBox>

#include "store/company_record.h"

class QComboBox;
class QScrollBar;

namespace rokuvane {

class TextBox;

struct StampRoundingControls {
  TextBox* TeyuST = nullptr;    // "定時出勤より" n "分以前内は定時へ繰上げ"
  TextBox* TeyuEN = nullptr;    // "定時退社より" n "分以降内は定時へ繰下げ"
  TextBox* KijyuF = nullptr;    // "毎時" n "分を" "基準に", 0..30
  QScrollBar* VSc1 = nullptr;   // runs -30..0: KijyuF is its value negated
  QComboBox* KuriFS = nullptr;  // "入り時間" step "分間隔で繰上げ"
  QComboBox* KuriFE = nullptr;  // "出時間" step "分間隔で繰下げ"
};

class StampRoundingPanel : public QGroupBox, public StampRoundingControls {
 public:
  explicit StampRoundingPanel(QWidget* parent);

  void Show(const CompanyRecord& c);
  void ReadInto(CompanyRecord& r) const;
};

}  // namespace rokuvane
