#include "ui/masters/break_boxes.h"

#include <QCheckBox>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {

void BreakBoxes::CreateBreak(std::size_t i, int time_width, QWidget* parent) {
  KyuSi[i] = Named(new QCheckBox(parent), IndexedName("KyuSi", i));
  KyuST[i] = TimeField(IndexedName("KyuST", i), time_width, parent);
  KyuEN[i] = TimeField(IndexedName("KyuEN", i), time_width, parent);
}

BreakTexts BreakBoxes::Breaks() const {
  BreakTexts breaks;
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    breaks.starts[i] = StdText(KyuST[i]);
    breaks.ends[i] = StdText(KyuEN[i]);
  }
  return breaks;
}

}  // namespace rokuvane
