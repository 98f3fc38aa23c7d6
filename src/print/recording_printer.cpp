#include "print/recording_printer.h"

#include <cstdio>
#include <optional>

#include "store/sjis.h"
#include "store/utf8.h"

namespace rokuvane {

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72;
constexpr double kTwipsPerPoint = 20;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string result = text;
  return result == "-0.00" ? "0.00" : result;
}

bool PageIsEmpty(const RecordedPage& page) { return page.texts.empty() && page.lines.empty(); }

// A text as the dump shows it: a control character of a damaged or hostile record (a line break,
// a terminal escape) would break the one-item-a-line text or reach a terminal, so it shows as '?'.
std::string Shown(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

}  // namespace

RecordingPrinter::RecordingPrinter(std::vector<PrinterEntry> printers)
    : printers_(std::move(printers)) {}

bool RecordingPrinter::SelectPrinter(std::string_view device_name) {
  for (std::size_t i = 0; i < printers_.size(); ++i) {
    if (printers_[i].DeviceName == device_name) {
      current_ = i;
      return true;
    }
  }
  return false;
}

std::string RecordingPrinter::DeviceName() const {
  return current_ < printers_.size() ? printers_[current_].DeviceName : std::string();
}

std::string RecordingPrinter::Port() const {
  return current_ < printers_.size() ? printers_[current_].Port : std::string();
}

void RecordingPrinter::SetOrientation(Orientation orientation) {
  StatefulPrinter::SetOrientation(orientation);
  // An orientation set before anything is drawn is the orientation of the page itself.
  if (PageIsEmpty(Page())) Page().orientation = orientation;
}

double RecordingPrinter::Em() const {
  return size_ * (Scale() == ScaleMode::kMillimetres ? kMillimetresPerPoint : kTwipsPerPoint);
}

double RecordingPrinter::TextWidth(std::string_view text) {
  double halves = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8At(text, i);
    const std::size_t length = character ? character->length : 1;
    std::optional<std::size_t> bytes = SjisLength(text.substr(i, length));
    halves += bytes && *bytes == 1 ? 1 : 2;
    i += length;
  }
  return halves * Em() / 2;
}

double RecordingPrinter::TextHeight(std::string_view) { return Em(); }

void RecordingPrinter::PrintText(std::string_view text) {
  if (!text.empty()) {
    Page().texts.push_back({CurrentX(), CurrentY(), font_, size_, std::string(text)});
  }
  MoveRight(TextWidth(text));
}

void RecordingPrinter::LineFeed() { NextLine(Em()); }

void RecordingPrinter::Line(double x1, double y1, double x2, double y2) {
  Page().lines.push_back({x1, y1, x2, y2, DrawWidth(), LineStyle()});
  MoveTo(x2, y2);
}

void RecordingPrinter::NewPage() {
  pages_.push_back(RecordedPage{PageOrientation(), {}, {}});
  MoveTo(0, 0);
}

void RecordingPrinter::EndDoc() {
  ++ended_;
  if (!PageIsEmpty(Page())) pages_.push_back(RecordedPage{PageOrientation(), {}, {}});
  document_start_ = pages_.size() - 1;
}

void RecordingPrinter::AbortDoc() {
  pages_.resize(document_start_);
  pages_.push_back(RecordedPage{PageOrientation(), {}, {}});
  MoveTo(0, 0);
}

DeviceCaps RecordingPrinter::Caps() const {
  // A4 at 600 dots per inch with a printable area 100 dots in from each edge.
  DeviceCaps caps{4961, 7016, 100, 100, 2.4, 2.4};
  if (PageOrientation() == Orientation::kLandscape) {
    std::swap(caps.PhysicalWidth, caps.PhysicalHeight);
  }
  return caps;
}

RecordedPage& RecordingPrinter::Page() { return pages_.back(); }

std::vector<RecordedPage> RecordingPrinter::Pages() const {
  std::vector<RecordedPage> pages;
  for (const RecordedPage& page : pages_) {
    if (!PageIsEmpty(page)) pages.push_back(page);
  }
  return pages;
}

std::string RecordingPrinter::Dump() const {
  std::string dump;
  int number = 0;
  for (const RecordedPage& page : Pages()) {
    dump += "page " + std::to_string(++number) +
            (page.orientation == Orientation::kLandscape ? " landscape\n" : " portrait\n");
    for (const RecordedText& text : page.texts) {
      dump += "  text " + Number(text.x) + " " + Number(text.y) + " " + text.font + " " +
              Number(text.size) + " [" + Shown(text.text) + "]\n";
    }
    for (const RecordedLine& line : page.lines) {
      dump += "  line " + Number(line.x1) + " " + Number(line.y1) + " " + Number(line.x2) + " " +
              Number(line.y2) + " w" + std::to_string(line.width) +
              (line.style == DrawStyle::kDot ? " dot\n" : "\n");
    }
  }
  return dump;
}

}  // namespace rokuvane
