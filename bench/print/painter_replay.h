#pragma once
// The "QPainter alone" side of the pay-sheet benchmark: the text items and lines that a report
// left in the recording printer, painted straight into a PDF file with QPdfWriter and QPainter,
// in the fonts, pens and resolution of the program's Qt printer. What the Qt printer adds on top
// (its printer interface, the metrics of each item, its page handling) is the difference.

#include <filesystem>
#include <vector>

#include "print/printer.h"
#include "print/recording_printer.h"

namespace rokuvane::bench {

// Paints `pages`, whose positions are millimetres from the printable area that `caps` (device
// pixels at QtPrinter::kResolution) places on the A4 paper. False when the file could not be
// written.
bool PaintPagesToPdf(const std::vector<RecordedPage>& pages, const DeviceCaps& caps,
                     const std::filesystem::path& file);

}  // namespace rokuvane::bench
