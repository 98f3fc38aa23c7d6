#pragma once
// A printer that keeps what a report prints, page by page, for tests and for the tool's
// --dump: every text item with its position, font and size, every line with its width and
// style. Its metrics are fixed pitch, as the report fonts are: a full-width character is one em
// (the font size) wide, a half-width one half of that, and a text line is one em high.

#include <string>
#include <vector>

#include "print/stateful_printer.h"

namespace rokuvane {

struct RecordedText {
  double x = 0;
  double y = 0;
  std::string font;
  double size = 0;
  std::string text;
};

struct RecordedLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;
  DrawStyle style = DrawStyle::kSolid;
};

struct RecordedPage {
  Orientation orientation = Orientation::kPortrait;
  std::vector<RecordedText> texts;
  std::vector<RecordedLine> lines;
};

class RecordingPrinter : public StatefulPrinter {
 public:
  // The printer list it reports; the first entry is current.
  explicit RecordingPrinter(std::vector<PrinterEntry> printers = {{"Recorder", "file:"}});

  std::vector<PrinterEntry> Printers() const override { return printers_; }
  bool SelectPrinter(std::string_view device_name) override;
  void TrackDefault() override { current_ = 0; }
  std::string DeviceName() const override;
  std::string Port() const override;

  PaperSize Paper() const override { return paper_; }
  void SetPaper(PaperSize size) override { paper_ = size; }
  void SetOrientation(Orientation orientation) override;

  std::string FontName() const override { return font_; }
  void SetFontName(std::string_view name) override { font_ = name; }
  double FontSize() const override { return size_; }
  void SetFontSize(double points) override { size_ = points; }

  double TextWidth(std::string_view text) override;
  double TextHeight(std::string_view text) override;
  void PrintText(std::string_view text) override;
  void LineFeed() override;

  void Line(double x1, double y1, double x2, double y2) override;

  void NewPage() override;
  void EndDoc() override;
  void AbortDoc() override;
  void SetDocumentName(std::string_view name) override { document_name_ = name; }
  const std::string& DocumentName() const { return document_name_; }
  DeviceCaps Caps() const override;

  // The pages printed so far; an empty last page (a report ends with a new page) is no page.
  std::vector<RecordedPage> Pages() const;
  int EndedDocuments() const { return ended_; }
  // A stable text of the pages, one item a line, for reference files; a control character of
  // a printed text shows as '?'.
  std::string Dump() const;

 private:
  double Em() const;
  RecordedPage& Page();

  std::vector<PrinterEntry> printers_;
  std::size_t current_ = 0;
  PaperSize paper_ = PaperSize::kA4;
  std::string font_{kMinchoFont};
  double size_ = 10;
  std::vector<RecordedPage> pages_{RecordedPage{}};
  std::size_t document_start_ = 0;  // the first page of the document not yet ended
  int ended_ = 0;
  std::string document_name_;
};

}  // namespace rokuvane
