#pragma once
// What the tests of the year-end forms hold every page to: each text stands inside its box (no
// rule runs through it), on the page, and whole (no "…" of a cut).

#include <gtest/gtest.h>

#include <string>

#include "print/recording_printer.h"

namespace rokuvane::testing {

// How wide and high a recorded text is, by the recording printer's metrics in millimetres.
inline std::pair<double, double> TextExtent(const RecordedText& text) {
  RecordingPrinter measure;
  measure.SetScale(ScaleMode::kMillimetres);
  measure.SetFontSize(text.size);
  return {measure.TextWidth(text.text), measure.TextHeight(text.text)};
}

// The first text of `page` that a rule runs through, that leaves the A4 portrait page, or that
// was cut; empty when none is.
inline std::string FirstTextOutOfItsBox(const RecordedPage& page, bool cut_allowed = false) {
  // Rules drawn along a text's edge touch it; only one running through it counts.
  constexpr double kTouch = 0.01;
  constexpr double kPageWidth = 210 - 2 * 4.2;
  constexpr double kPageHeight = 297 - 2 * 4.2;
  for (const RecordedText& text : page.texts) {
    const auto [w, h] = TextExtent(text);
    const double left = text.x + kTouch, right = text.x + w - kTouch;
    const double top = text.y + kTouch, bottom = text.y + h - kTouch;
    const std::string where = "[" + text.text + "] at " + std::to_string(text.x) + ", " +
                              std::to_string(text.y) + " size " + std::to_string(text.size);
    if (text.x < 0 || text.y < 0 || text.x + w > kPageWidth || text.y + h > kPageHeight) {
      return where + " leaves the page";
    }
    if (!cut_allowed && text.text.find("…") != std::string::npos) return where + " was cut";
    for (const RecordedLine& line : page.lines) {
      const bool vertical = line.x1 == line.x2;
      const bool horizontal = line.y1 == line.y2;
      const double lx1 = std::min(line.x1, line.x2), lx2 = std::max(line.x1, line.x2);
      const double ly1 = std::min(line.y1, line.y2), ly2 = std::max(line.y1, line.y2);
      if (vertical && left < line.x1 && line.x1 < right && ly1 < bottom && top < ly2) {
        return where + " is crossed by the rule at x " + std::to_string(line.x1);
      }
      if (horizontal && top < line.y1 && line.y1 < bottom && lx1 < right && left < lx2) {
        return where + " is crossed by the rule at y " + std::to_string(line.y1);
      }
    }
  }
  return "";
}

}  // namespace rokuvane::testing
