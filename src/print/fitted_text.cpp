#include "print/fitted_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rokuvane {
namespace {

// Sizes go down in quarter points: a report then uses a handful of sizes, not one per text.
constexpr double kSizeStep = 0.25;
constexpr std::string_view kEllipsis = "…";
// A text measured as exactly as wide as its cell fits it, whatever the rounding of the sums.
constexpr double kSlack = 1e-6;

double StepDown(double size) { return std::floor(size / kSizeStep) * kSizeStep; }

// The text without its last UTF-8 character.
std::string_view WithoutLastCharacter(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    --end;
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) break;
  }
  return text.substr(0, end);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  constexpr std::string_view kFullWidthBlank = "　";
  while (true) {
    if (!text.empty() && text.back() == ' ') {
      text.remove_suffix(1);
    } else if (text.ends_with(kFullWidthBlank)) {
      text.remove_suffix(kFullWidthBlank.size());
    } else {
      return text;
    }
  }
}

// The longest head of `text` that fits `width` with "…" after it; empty when not even "…" fits.
std::string ClippedText(Printer& printer, std::string_view text, double width) {
  std::string_view kept = text;
  while (!kept.empty()) {
    kept = WithoutLastCharacter(kept);
    std::string shown = std::string(WithoutTrailingBlanks(kept)) + std::string(kEllipsis);
    if (printer.TextWidth(shown) <= width + kSlack) return shown;
  }
  return printer.TextWidth(kEllipsis) <= width + kSlack ? std::string(kEllipsis) : std::string();
}

}  // namespace

void PrintFitted(Printer& printer, std::string_view text, double width, Overflow overflow,
                 Align align) {
  const double full = printer.TextWidth(text);
  if (full <= width + kSlack) {
    if (align == Align::kRight) printer.SetCurrentX(printer.CurrentX() + width - full);
    printer.PrintText(text);
    return;
  }
  const double size = printer.FontSize();
  const double y = printer.CurrentY();
  const double line_height = printer.TextHeight(" ");
  const double smallest =
      overflow == Overflow::kShrink
          ? kSizeStep
          : std::min(size, std::max(kSmallestFittedPoints, size * kSmallestFittedShare));

  double fitted = std::max(smallest, width > 0 ? StepDown(size * width / full) : smallest);
  printer.SetFontSize(fitted);
  // A drawn font is not exactly in proportion to its size: step down until the text fits.
  while (fitted > smallest && printer.TextWidth(text) > width + kSlack) {
    fitted = std::max(smallest, fitted - kSizeStep);
    printer.SetFontSize(fitted);
  }
  std::string shown(text);
  if (overflow == Overflow::kClip && printer.TextWidth(shown) > width + kSlack) {
    shown = ClippedText(printer, text, width);
  }
  // The smaller text stands on the bottom of the line it replaces.
  printer.SetCurrentY(y + line_height - printer.TextHeight(" "));
  if (align == Align::kRight) {
    printer.SetCurrentX(printer.CurrentX() + std::max(0.0, width - printer.TextWidth(shown)));
  }
  printer.PrintText(shown);
  printer.SetCurrentY(y);
  printer.SetFontSize(size);
}

}  // namespace rokuvane
