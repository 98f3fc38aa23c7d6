#pragma once
// How the company master's boxes, lists and check boxes show a record's numbers and give them
// back. A list value no entry stands for (a damaged record) shows the first entry.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "forms/company_form.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {

inline QString NumberText(int value) { return QString::number(value); }

// The number a small number box holds; an empty box is 0.
inline std::int16_t NumberOf(const QLineEdit* box) { return SmallNumberValue(StdText(box)); }

inline void SelectIndex(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

inline std::int16_t IndexOf(const QComboBox* list) {
  return static_cast<std::int16_t>(std::max(0, list->currentIndex()));
}

inline std::int16_t Flag(const QAbstractButton* box) { return box->isChecked() ? 1 : 0; }

}  // namespace rokuvane
