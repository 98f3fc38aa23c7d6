#include "print/printer.h"

#include <cmath>

namespace rokuvane {

namespace {

constexpr double kTwipsPerMillimetre = 56.7;

double PixelsToMillimetres(int pixels, double twips_per_pixel) {
  return std::round(pixels * twips_per_pixel / kTwipsPerMillimetre);
}

}  // namespace

std::string NumberItem(std::int64_t value) {
  if (value < 0) return "-" + std::to_string(-value) + " ";
  return " " + std::to_string(value) + " ";
}

void PrintNumber(Printer& printer, std::int64_t value) { printer.PrintText(NumberItem(value)); }

PageMeasurements MeasurePage(const DeviceCaps& caps) {
  return PageMeasurements{PixelsToMillimetres(caps.PhysicalWidth, caps.TwipsPerPixelX),
                          PixelsToMillimetres(caps.PhysicalHeight, caps.TwipsPerPixelY),
                          PixelsToMillimetres(caps.PhysicalOffsetX, caps.TwipsPerPixelX),
                          PixelsToMillimetres(caps.PhysicalOffsetY, caps.TwipsPerPixelY)};
}

void PrintLine::NewPrintLine() {
  printer.SetCurrentY(printer.CurrentY() + printer.TextHeight(" "));
  printer.SetCurrentX(LineStartX);
}

void PrintLine::SetPrintX(int x) { printer.SetCurrentX(x); }

PrintLine& PrintLine::operator<<(std::string_view text) {
  printer.PrintText(text);
  return *this;
}

PrintLine& PrintLine::operator<<(std::int64_t number) {
  PrintNumber(printer, number);
  return *this;
}

}  // namespace rokuvane
