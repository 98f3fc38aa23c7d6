#pragma once
// How the employee master's lists, options and check boxes show a record's numbers and give
// them back. A value no entry stands for (a damaged record) shows no entry and is written back
// as it was.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <cstdint>

namespace rokuvane {

inline void ShowListIndex(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

template <typename Field>
void ReadListIndex(const QComboBox* list, Field& field, int offset = 0) {
  if (list->currentIndex() >= 0) field = static_cast<Field>(list->currentIndex() + offset);
}

inline void ShowOption(QButtonGroup* group, int id) {
  if (QAbstractButton* button = group->button(id)) {
    button->setChecked(true);
    return;
  }
  // No option stands for the value: none is selected.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

// `Roudo` of older files may hold 2, the grey state of a check box.
inline void ShowFlag(QCheckBox* box, int value) {
  box->setCheckState(value == 0 ? Qt::Unchecked : value == 2 ? Qt::PartiallyChecked : Qt::Checked);
}

inline std::int16_t FlagOf(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Unchecked:
      return 0;
    case Qt::PartiallyChecked:
      return 2;
    case Qt::Checked:
      break;
  }
  return 1;
}

}  // namespace rokuvane
