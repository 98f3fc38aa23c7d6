#include "ui/masters/card_table_boxes.h"

#include <QLabel>
#include <QRadioButton>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

void CardTableBoxes::CreateCardTable(QWidget* parent) {
  Option1[0] = Named(new QRadioButton(QText("15段"), parent), IndexedName("Option1", 0));
  Option1[1] = Named(new QRadioButton(QText("16段"), parent), IndexedName("Option1", 1));
  Dan = Named(new TextBox(parent), "Dan");
  Dan->setVisible(false);
  Label7[1] = Named(Caption("後半始まり：16日", parent), IndexedName("Label7", 1));
}

void CardTableBoxes::SetTableRows(int rows) {
  const int shown = rows == 15 ? 15 : 16;
  Option1[shown == 15 ? 0 : 1]->setChecked(true);
  Dan->setText(QString::number(shown));
}

}  // namespace rokuvane
