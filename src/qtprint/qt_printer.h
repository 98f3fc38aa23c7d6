#pragma once
// The printer of the running program: the CUPS queues that Qt lists, and last the PDF entry,
// which writes a PDF file that its caller names (PdfFileChooser: the window asks the operator,
// the tool takes --pdf). A document is drawn with QPainter into a PDF file at kResolution dots
// per inch, written through an OutputFile (store/output_file.h): the PDF entry's file is never
// one the program keeps, every write is checked and the file is in place only once the
// document has ended. For a queue that file is handed to CUPS at EndDoc, so a job CUPS refuses
// comes back as error 482 instead of being lost. It shows no window and asks no one.
//
// The reports' fonts are drawn with the IPA fonts of the same shape: "ＭＳ 明朝" with IPAMincho,
// "ＭＳ ゴシック" with IPAGothic, both fixed pitch as the layouts expect.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "print/stateful_printer.h"
#include "store/kept_files.h"
#include "store/output_file.h"

namespace rokuvane {

// The port shown for the PDF entry.
inline constexpr std::string_view kPdfPrinterPort = "ファイルへ出力 (PDF)";

// Names the file of a document on the PDF entry when its first page begins, offered the file
// the printer proposes (SetDefaultPdfPath, SetDocumentName). Nothing, or an empty path, when no
// file was chosen: the document is then cancelled (error 482).
using PdfFileChooser =
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& proposed)>;

class QtPrinter : public StatefulPrinter {
 public:
  static constexpr int kResolution = 1200;

  explicit QtPrinter(PdfFileChooser choose_pdf_file);
  ~QtPrinter() override;
  QtPrinter(const QtPrinter&) = delete;
  QtPrinter& operator=(const QtPrinter&) = delete;

  std::vector<PrinterEntry> Printers() const override;
  bool SelectPrinter(std::string_view device_name) override;
  void TrackDefault() override { tracking_default_ = true; }
  std::string DeviceName() const override;
  std::string Port() const override;

  PaperSize Paper() const override;
  void SetPaper(PaperSize size) override;

  std::string FontName() const override { return font_name_; }
  void SetFontName(std::string_view name) override;
  double FontSize() const override { return font_size_; }
  void SetFontSize(double points) override;

  double TextWidth(std::string_view text) override;
  double TextHeight(std::string_view text) override;
  void PrintText(std::string_view text) override;
  void LineFeed() override;

  void Line(double x1, double y1, double x2, double y2) override;

  // A page is begun by the first thing drawn on it, so the new page that ends every report
  // never becomes a blank sheet.
  void NewPage() override;
  // Sends the document to its queue or finishes its file; a document without a page is no job.
  // Throws FileError: 482 when no PDF file was chosen or CUPS refuses; OutputFileError for a
  // refused file or one that could not be written (a full disk: kErrDiskFull), naming it. A
  // failed write also stops the drawing at its next item with that error.
  void EndDoc() override;
  DeviceCaps Caps() const override;

  // The file the PDF entry proposes for the next document (report and month, in the folder the
  // window proposes); its stem is also the job's title on a queue.
  void SetDefaultPdfPath(std::filesystem::path path) { default_pdf_path_ = std::move(path); }
  // The folders whose files the PDF entry refuses to replace (the program directory, the
  // company folder).
  void SetKeptFolders(KeptFolders kept) { kept_ = std::move(kept); }
  // The system calls the documents are written with; tests fail them as a full disk would.
  void SetOutputCalls(OutputCalls calls) { output_calls_ = std::move(calls); }
  // The file chosen for the PDF entry's last document; empty when none was chosen.
  const std::filesystem::path& ChosenPdfPath() const { return chosen_pdf_path_; }
  // The page setup of a listed printer, for a page setup dialog to change: what it holds serves
  // that printer's later documents in this run. Null for a name not listed.
  QPrinter* PageSetupOf(std::string_view device_name);
  void AbortDoc() override;
  // The PDF entry then proposes this name (with ".pdf") in the folder of SetDefaultPdfPath.
  void SetDocumentName(std::string_view name) override;

  // The family that draws a report font name: the IPA font for the classic names, else the
  // name itself.
  static QString FontFamily(std::string_view font_name);

 private:
  struct Job;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  // A font of the reports with its metrics at the printing resolution, and the advance of each
  // text measured in it: a sheet repeats the same captions and numbers on every page, and
  // measuring a text means shaping it as drawing does.
  struct MeasuredFont {
    QFont font;
    QFontMetricsF metrics;
    std::unordered_map<std::string, double, TextHash, std::equal_to<>> advances;
  };

  QPrinter& Settings() const;
  QPrinter& SettingsOf(const std::string& device_name) const;
  // The font name and size in force, made and measured on their first use only: a report
  // switches among a handful of them for thousands of items, and looking a font up for every
  // item cost as much as drawing it.
  MeasuredFont& CurrentFont();
  // The text's width in device pixels in the current font.
  double Advance(std::string_view text);
  double PixelsPerUnit() const;
  QPointF ToDevice(double x, double y) const;
  void EnsurePage();
  void StartJob();

  PdfFileChooser choose_pdf_file_;
  bool tracking_default_ = true;
  std::string selected_;
  // The page setup of each printer used in this run, by device name.
  mutable std::map<std::string, std::unique_ptr<QPrinter>> settings_;
  // Measures text at the printing resolution.
  mutable QPrinter metrics_{QPrinter::HighResolution};

  std::string font_name_{kMinchoFont};
  double font_size_ = 10;
  std::map<std::pair<std::string, double>, MeasuredFont> fonts_;
  MeasuredFont* current_font_ = nullptr;  // of fonts_; none after a change of font
  std::filesystem::path default_pdf_path_;
  KeptFolders kept_;
  OutputCalls output_calls_ = SystemOutputCalls();
  std::filesystem::path chosen_pdf_path_;
  std::unique_ptr<Job> job_;
};

}  // namespace rokuvane
