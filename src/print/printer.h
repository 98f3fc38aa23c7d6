#pragma once
// The printer the reports draw on: exactly the operations they call, so that a report body is
// plain C++ and runs the same on paper, into a PDF file or into the recording printer of the
// tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

inline constexpr std::string_view kMinchoFont = "ＭＳ 明朝";
inline constexpr std::string_view kGothicFont = "ＭＳ ゴシック";

// The last entry of every printer list: writes a PDF file instead of printing.
inline constexpr std::string_view kPdfPrinterName = "PDFファイル";

// A print cancelled by the operator or refused by the spooler.
inline constexpr int kPrinterCancelled = 482;
inline constexpr std::string_view kPrinterCancelledText = "キャンセルされました。";

struct PrinterEntry {
  std::string DeviceName;
  std::string Port;
};

enum class PaperSize { kA4 = 9, kOther = 0 };
enum class Orientation { kPortrait = 1, kLandscape = 2 };
// kMillimetres is the reports' scale; kTwips (1/1440 inch) is the printer's own unit, kept by a
// report that sets no scale.
enum class ScaleMode { kTwips = 1, kMillimetres = 6 };
enum class DrawStyle { kSolid = 0, kDot = 2 };

// Page size and printable-area offsets in device pixels, with the twips per pixel to turn them
// into lengths.
struct DeviceCaps {
  int PhysicalWidth = 0;
  int PhysicalHeight = 0;
  int PhysicalOffsetX = 0;
  int PhysicalOffsetY = 0;
  double TwipsPerPixelX = 1;
  double TwipsPerPixelY = 1;
};

class Printer {
 public:
  virtual ~Printer() = default;

  // The installed printers in a fixed order.
  virtual std::vector<PrinterEntry> Printers() const = 0;
  // Makes the printer of that device name current; false (and the current one stays) when
  // none has that name.
  virtual bool SelectPrinter(std::string_view device_name) = 0;
  // Follows the system default printer again.
  virtual void TrackDefault() = 0;
  virtual std::string DeviceName() const = 0;
  virtual std::string Port() const = 0;

  virtual PaperSize Paper() const = 0;
  virtual void SetPaper(PaperSize size) = 0;
  virtual Orientation PageOrientation() const = 0;
  virtual void SetOrientation(Orientation orientation) = 0;
  virtual ScaleMode Scale() const = 0;
  virtual void SetScale(ScaleMode mode) = 0;

  virtual std::string FontName() const = 0;
  virtual void SetFontName(std::string_view name) = 0;
  virtual double FontSize() const = 0;
  virtual void SetFontSize(double points) = 0;

  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void SetCurrentX(double x) = 0;
  virtual void SetCurrentY(double y) = 0;

  virtual double TextWidth(std::string_view text) = 0;
  virtual double TextHeight(std::string_view text) = 0;

  // Prints a text item at the current position; the current x moves to its end and the line
  // stays open for the next item.
  virtual void PrintText(std::string_view text) = 0;
  // A line feed: current y one text line down, current x back to the left margin (0).
  virtual void LineFeed() = 0;

  // A straight line; the current position moves to its second point.
  virtual void Line(double x1, double y1, double x2, double y2) = 0;
  virtual int DrawWidth() const = 0;
  virtual void SetDrawWidth(int width) = 0;
  virtual DrawStyle LineStyle() const = 0;
  virtual void SetLineStyle(DrawStyle style) = 0;

  virtual void NewPage() = 0;
  // The document goes to the spooler (or into its file).
  virtual void EndDoc() = 0;
  // Drops a document that was begun and not ended: a run that failed half way must not be
  // continued by the next one.
  virtual void AbortDoc() = 0;
  // What the next document is called (its job title, the name a PDF file is proposed under).
  virtual void SetDocumentName(std::string_view name) = 0;

  virtual DeviceCaps Caps() const = 0;
};

// A number item: a leading blank (a minus sign when negative) and a trailing blank, so the
// month 5 prints as " 5 ".
std::string NumberItem(std::int64_t value);
void PrintNumber(Printer& printer, std::int64_t value);

// The page in whole millimetres, taken once per print run.
struct PageMeasurements {
  double PageW = 0;
  double PageH = 0;
  double OffX = 0;
  double OffY = 0;
};
PageMeasurements MeasurePage(const DeviceCaps& caps);

// The current line of a report: every line ends with NewPrintLine, which returns to
// LineStartX one text line lower.
struct PrintLine {
  Printer& printer;
  double LineStartX = 0;

  void NewPrintLine();
  // Sets the current x to a whole number (millimetres while the reports run).
  void SetPrintX(int x);
  PrintLine& operator<<(std::string_view text);
  PrintLine& operator<<(std::int64_t number);
};

}  // namespace rokuvane
