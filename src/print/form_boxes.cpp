#include "print/form_boxes.h"

#include <algorithm>
#include <string>

namespace rokuvane {

FormBoxes::FormBoxes(Printer& printer, double left, double top)
    : printer_(printer), left_(left), top_(top) {}

void FormBoxes::Rule(double x1, double y1, double x2, double y2, int width) {
  printer_.SetDrawWidth(width);
  printer_.Line(left_ + x1, top_ + y1, left_ + x2, top_ + y2);
}

void FormBoxes::Frame(double x, double y, double w, double h, int width) {
  Rule(x, y, x + w, y, width);
  Rule(x + w, y, x + w, y + h, width);
  Rule(x + w, y + h, x, y + h, width);
  Rule(x, y + h, x, y, width);
}

void FormBoxes::Fitted(double x, double top, double w, std::string_view text, double size,
                       std::string_view font, Overflow overflow, bool centred, Align align) {
  if (text.empty()) return;
  printer_.SetFontName(font);
  printer_.SetFontSize(size);
  const double room = std::max(0.0, w - 2 * kBoxMargin);
  double start = x + kBoxMargin;
  if (centred) start += std::max(0.0, (room - printer_.TextWidth(text)) / 2);
  printer_.SetCurrentX(left_ + start);
  printer_.SetCurrentY(top_ + top);
  PrintFitted(printer_, text, room - (start - x - kBoxMargin), overflow, align);
}

void FormBoxes::Label(double x, double y, double w, std::string_view text) {
  Fitted(x, y + kBoxMargin / 2, w, text, kLabelSize, kMinchoFont, Overflow::kClip, false);
}

void FormBoxes::CentredLabel(double x, double y, double w, std::string_view text) {
  Fitted(x, y + kBoxMargin / 2, w, text, kLabelSize, kMinchoFont, Overflow::kClip, true);
}

void FormBoxes::LabelLines(double x, double y, double w,
                           const std::vector<std::string_view>& lines) {
  printer_.SetFontSize(kLabelSize);
  const double height = printer_.TextHeight(" ");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Fitted(x, y + kBoxMargin / 2 + static_cast<double>(i) * height, w, lines[i], kLabelSize,
           kMinchoFont, Overflow::kClip, true);
  }
}

void FormBoxes::Unit(double x, double y, double w, std::string_view text) {
  Fitted(x, y + kBoxMargin / 2, w, text, kLabelSize, kMinchoFont, Overflow::kClip, false,
         Align::kRight);
}

void FormBoxes::Text(double x, double bottom, double w, std::string_view text, double size,
                     std::string_view font) {
  printer_.SetFontSize(size);
  Fitted(x, bottom - kBoxMargin / 2 - printer_.TextHeight(" "), w, text, size, font,
         Overflow::kClip, false);
}

void FormBoxes::CentredText(double x, double bottom, double w, std::string_view text, double size,
                            std::string_view font) {
  printer_.SetFontSize(size);
  Fitted(x, bottom - kBoxMargin / 2 - printer_.TextHeight(" "), w, text, size, font,
         Overflow::kClip, true);
}

void FormBoxes::Figure(double x, double bottom, double w, std::string_view text, double size) {
  printer_.SetFontSize(size);
  Fitted(x, bottom - kBoxMargin / 2 - printer_.TextHeight(" "), w - kFigureInset, text, size,
         kGothicFont, Overflow::kShrink, false, Align::kRight);
}

void FormBoxes::FigureBeforeUnit(double x, double bottom, double w, std::string_view unit,
                                 std::string_view text, double size) {
  printer_.SetFontName(kMinchoFont);
  printer_.SetFontSize(kLabelSize);
  const double unit_width = printer_.TextWidth(unit);
  Figure(x, bottom, std::max(0.0, w - unit_width), text, size);
}

}  // namespace rokuvane
