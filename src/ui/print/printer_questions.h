#pragma once
// What the windows ask the operator for the Qt printer, which asks no one itself: the file of
// a document on the PDF entry, and a printer's page setup.

#include <string_view>

#include "qtprint/qt_printer.h"
#include "ui/print/printer_properties.h"

namespace rokuvane {

class Operator;

inline constexpr std::string_view kPdfChooserTitle = "PDFファイルの保存";
inline constexpr std::string_view kPdfChooserFilter = "PDFファイル (*.pdf)";

// The save dialog "PDFファイルの保存", starting at the file the printer proposes.
PdfFileChooser AskPdfFile(Operator& op);

// The page setup dialog of a printer that `printer` lists, owned by the window that asks; a
// name it does not list shows nothing.
ShowPrinterProperties PrinterPropertiesDialog(Operator& op, QtPrinter& printer);

}  // namespace rokuvane
