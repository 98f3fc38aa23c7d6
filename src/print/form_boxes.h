#pragma once
// The ruled boxes of a printed form, as the official year-end forms have them: positions in
// millimetres from the form's top left corner, a small label at the top of a box and its value
// at the bottom. Every text is fitted into its box (PrintFitted): a label or a name smaller or
// cut, a figure only smaller.

#include <string_view>
#include <vector>

#include "print/fitted_text.h"
#include "print/printer.h"

namespace rokuvane {

// Inside a box a text keeps this far from its rules; a figure at the right keeps a little more,
// so that its last digit never meets the rule.
inline constexpr double kBoxMargin = 0.4;
inline constexpr double kFigureInset = 0.8;

class FormBoxes {
 public:
  static constexpr double kLabelSize = 5.5;
  static constexpr int kRuleWidth = 2;
  static constexpr int kFrameWidth = 4;

  // A form whose top left corner stands at (`left`, `top`) on the page.
  FormBoxes(Printer& printer, double left, double top);

  Printer& printer() { return printer_; }

  // A rule between two points of the form.
  void Rule(double x1, double y1, double x2, double y2, int width = kRuleWidth);
  // The four sides of a box.
  void Frame(double x, double y, double w, double h, int width = kRuleWidth);

  // A label at the box's top, from its left or in its middle.
  void Label(double x, double y, double w, std::string_view text);
  void CentredLabel(double x, double y, double w, std::string_view text);
  // Label lines one under the other from the box's top, each in the middle of the box.
  void LabelLines(double x, double y, double w, const std::vector<std::string_view>& lines);
  // A small mark at the box's top right ("円", "人").
  void Unit(double x, double y, double w, std::string_view text);

  // A text whose line ends at `bottom` inside the box from x to x + w.
  void Text(double x, double bottom, double w, std::string_view text, double size,
            std::string_view font = kGothicFont);
  void CentredText(double x, double bottom, double w, std::string_view text, double size,
                   std::string_view font = kGothicFont);
  // A figure at the right of the box, never cut; `unit` (when not empty) is the mark at the
  // box's top right, which the figure then keeps to the left of.
  void Figure(double x, double bottom, double w, std::string_view text, double size);
  void FigureBeforeUnit(double x, double bottom, double w, std::string_view unit,
                        std::string_view text, double size);

 private:
  // Prints into the box from x to x + w with the line's top at `top`; kLeft or centred.
  void Fitted(double x, double top, double w, std::string_view text, double size,
              std::string_view font, Overflow overflow, bool centred, Align align = Align::kLeft);

  Printer& printer_;
  double left_;
  double top_;
};

}  // namespace rokuvane
