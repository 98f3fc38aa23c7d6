#pragma once
// How many rows the first half-month table of a card has, 15 or 16, as the company master (the
// default) and the employee master (the employee's own) both choose it, with the label that
// names the first day of the second table.

#include <array>

class QLabel;
class QRadioButton;
class QWidget;

namespace rokuvane {

class TextBox;

struct CardTableBoxes {
  std::array<QRadioButton*, 2> Option1{};  // "15段", "16段"
  TextBox* Dan = nullptr;                  // hidden: the rows chosen
  std::array<QLabel*, 2> Label7{};         // 1: the first day of the second table

  // Creates the options, the hidden box and the label of the second table, in that order.
  void CreateCardTable(QWidget* parent);
  // Checks the option of `rows` (15, or else 16) and keeps the number in Dan.
  void SetTableRows(int rows);
};

}  // namespace rokuvane
