#include "qtprint/qt_printer.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <exception>
#include <optional>
#include <string_view>

#include "qtprint/cups_printers.h"
#include "store/file_error.h"

namespace rokuvane {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kMillimetresPerInch = 25.4;
// A draw width of 1 is a fine rule of 0.1 mm, 3 the bold frame of 0.3 mm: the look of a laser
// printer's 1 and 3 dots wide, at any resolution.
constexpr double kMillimetresPerDrawWidth = 0.1;
// A dotted line's dots and gaps, whatever its width, so that a cut line reads as dotted.
constexpr double kDotMillimetres = 0.35;
constexpr double kDotGapMillimetres = 0.75;
// Texts whose advance is kept per font.
constexpr std::size_t kMaxMeasuredTexts = 8192;

constexpr double MillimetresToPixels(double millimetres) {
  return millimetres * QtPrinter::kResolution / kMillimetresPerInch;
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string TitleOf(const std::filesystem::path& path) {
  std::string stem = path.stem().string();
  return stem.empty() || path == kStandardOutputName ? std::string("Rokuvane") : stem;
}

QPageLayout Oriented(QPageLayout layout, Orientation orientation) {
  layout.setOrientation(orientation == Orientation::kLandscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
  return layout;
}

DeviceCaps CapsOf(const QPageLayout& layout) {
  // From millimetres: the page sizes in points are rounded (A4 is 595 x 842 points).
  QRectF full_mm = layout.fullRect(QPageLayout::Millimeter);
  QSize full(qRound(MillimetresToPixels(full_mm.width())),
             qRound(MillimetresToPixels(full_mm.height())));
  // The printable area begins at the printer's own minimum margins, not at the margins chosen
  // in the page setup: the reports place everything themselves.
  QPageLayout printable = layout;
  printable.setMargins(layout.minimumMargins());
  QMargins offsets = printable.marginsPixels(QtPrinter::kResolution);
  double twips_per_pixel = kTwipsPerInch / QtPrinter::kResolution;
  return DeviceCaps{full.width(),  full.height(),   offsets.left(),
                    offsets.top(), twips_per_pixel, twips_per_pixel};
}

// The page of the file: the paper itself, margins drawn by the reports.
QPageLayout FilePage(const QPageLayout& layout) {
  return QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF());
}

// Why a document's file cannot go on; the error names the file.
constexpr char kPdfNotStartedText[] = "PDFファイルを作れません";
constexpr char kPdfPageNotStartedText[] = "PDFファイルの次のページを始められません";
constexpr char kPdfNotEndedText[] = "PDFファイルを書き終えられません";

// What the PDF engine writes goes through the output file's checks. The engine itself ignores
// a failed write, so the first failure is kept for the printer to stop with.
class OutputDevice : public QIODevice {
 public:
  explicit OutputDevice(OutputFile& file) : file_(file) { open(QIODevice::WriteOnly); }

  bool isSequential() const override { return true; }
  void ThrowIfFailed() const {
    if (failure_) std::rethrow_exception(failure_);
  }
  // A document given up: what the engine still writes is dropped.
  void Drop() { dropped_ = true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (failure_) return -1;
    if (dropped_) return size;
    try {
      file_.Write(std::string_view(data, static_cast<std::size_t>(size)));
      return size;
    } catch (...) {
      failure_ = std::current_exception();
      return -1;
    }
  }

 private:
  OutputFile& file_;
  std::exception_ptr failure_;
  bool dropped_ = false;
};

}  // namespace

struct QtPrinter::Job {
  std::string device;
  std::string title;
  QPageLayout paper;  // the printer's page setup when the document began
  bool to_pdf_entry = false;
  std::optional<QTemporaryDir> spool;  // for a queue: holds the file until CUPS has it
  // Destroyed from the painter up: the file goes last, its temporary file with it unless the
  // document was committed.
  std::unique_ptr<OutputFile> file;
  std::unique_ptr<OutputDevice> output;
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  DeviceCaps caps;
  bool page_has_content = false;
  bool new_page_pending = false;

  // Ends the painter; false when the file could not be finished.
  bool Finish() { return !painter.isActive() || painter.end(); }
  [[noreturn]] void Fail(const char* why) const {
    output->ThrowIfFailed();
    throw OutputFileError(kErrPathFileAccess, file->target().string(), why);
  }
};

QtPrinter::QtPrinter(PdfFileChooser choose_pdf_file)
    : choose_pdf_file_(std::move(choose_pdf_file)) {
  metrics_.setOutputFormat(QPrinter::PdfFormat);
  metrics_.setResolution(kResolution);
}

QtPrinter::~QtPrinter() { AbortDoc(); }

std::vector<PrinterEntry> QtPrinter::Printers() const {
  std::map<std::string, std::string> ports = CupsPorts();
  std::vector<PrinterEntry> printers;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    std::string device = name.toStdString();
    if (device == kPdfPrinterName) continue;  // the PDF entry is listed once, last
    auto port = ports.find(device);
    printers.push_back({device, port != ports.end() ? port->second : std::string()});
  }
  printers.push_back({std::string(kPdfPrinterName), std::string(kPdfPrinterPort)});
  return printers;
}

bool QtPrinter::SelectPrinter(std::string_view device_name) {
  for (const PrinterEntry& entry : Printers()) {
    if (entry.DeviceName == device_name) {
      selected_ = entry.DeviceName;
      tracking_default_ = false;
      return true;
    }
  }
  return false;
}

std::string QtPrinter::DeviceName() const {
  if (!tracking_default_) return selected_;
  std::vector<PrinterEntry> printers = Printers();
  std::string system_default = QPrinterInfo::defaultPrinterName().toStdString();
  for (const PrinterEntry& entry : printers) {
    if (!system_default.empty() && entry.DeviceName == system_default) return system_default;
  }
  // Without a system default the first printer stands in; on a machine without printers that
  // is the PDF entry.
  return printers.front().DeviceName;
}

std::string QtPrinter::Port() const {
  std::string device = DeviceName();
  for (const PrinterEntry& entry : Printers()) {
    if (entry.DeviceName == device) return entry.Port;
  }
  return std::string();
}

QPrinter& QtPrinter::SettingsOf(const std::string& device_name) const {
  std::unique_ptr<QPrinter>& settings = settings_[device_name];
  if (!settings) {
    settings = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (device_name == kPdfPrinterName) {
      settings->setOutputFormat(QPrinter::PdfFormat);
      settings->setPageSize(QPageSize(QPageSize::A4));
    } else {
      settings->setPrinterName(QString::fromStdString(device_name));
    }
  }
  return *settings;
}

QPrinter& QtPrinter::Settings() const { return SettingsOf(DeviceName()); }

PaperSize QtPrinter::Paper() const {
  return Settings().pageLayout().pageSize().id() == QPageSize::A4 ? PaperSize::kA4
                                                                  : PaperSize::kOther;
}

void QtPrinter::SetPaper(PaperSize size) {
  // Only A4 names a size; any other value leaves the printer's paper as it is.
  if (size == PaperSize::kA4) Settings().setPageSize(QPageSize(QPageSize::A4));
}

DeviceCaps QtPrinter::Caps() const {
  return CapsOf(Oriented(Settings().pageLayout(), PageOrientation()));
}

QString QtPrinter::FontFamily(std::string_view font_name) {
  if (font_name == kMinchoFont) return QStringLiteral("IPAMincho");
  if (font_name == kGothicFont) return QStringLiteral("IPAGothic");
  return Utf8(font_name);
}

void QtPrinter::SetFontName(std::string_view name) {
  font_name_ = name;
  current_font_ = nullptr;
}

void QtPrinter::SetFontSize(double points) {
  font_size_ = points;
  current_font_ = nullptr;
}

QtPrinter::MeasuredFont& QtPrinter::CurrentFont() {
  if (current_font_ != nullptr) return *current_font_;
  auto key = std::make_pair(font_name_, font_size_);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    QFont font(FontFamily(font_name_));
    // The IPA fonts keep the fixed pitch the layouts count on; Noto CJK draws what they lack
    // (𠮷, rarer kanji in names) instead of a box.
    font.setFamilies({FontFamily(font_name_), font_name_ == kMinchoFont
                                                  ? QStringLiteral("Noto Serif CJK JP")
                                                  : QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(font_size_ > 0 ? font_size_ : 1);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    QFontMetricsF metrics(font, &metrics_);
    found = fonts_.emplace(std::move(key), MeasuredFont{font, metrics, {}}).first;
  }
  current_font_ = &found->second;
  return *current_font_;
}

double QtPrinter::PixelsPerUnit() const {
  return Scale() == ScaleMode::kMillimetres ? kResolution / kMillimetresPerInch
                                            : kResolution / kTwipsPerInch;
}

QPointF QtPrinter::ToDevice(double x, double y) const {
  // Positions count from the printable area, as on the printer; the file's page is the paper.
  double k = PixelsPerUnit();
  return QPointF(job_->caps.PhysicalOffsetX + x * k, job_->caps.PhysicalOffsetY + y * k);
}

double QtPrinter::Advance(std::string_view text) {
  MeasuredFont& font = CurrentFont();
  auto known = font.advances.find(text);
  if (known != font.advances.end()) return known->second;
  // Bounded for a long run of ever new numbers; the captions come back at once.
  if (font.advances.size() >= kMaxMeasuredTexts) font.advances.clear();
  const double advance = font.metrics.horizontalAdvance(Utf8(text));
  font.advances.emplace(std::string(text), advance);
  return advance;
}

double QtPrinter::TextWidth(std::string_view text) { return Advance(text) / PixelsPerUnit(); }

double QtPrinter::TextHeight(std::string_view) {
  return CurrentFont().metrics.height() / PixelsPerUnit();
}

void QtPrinter::PrintText(std::string_view text) {
  if (!text.empty()) {
    const MeasuredFont& font = CurrentFont();
    EnsurePage();
    QPointF top_left = ToDevice(CurrentX(), CurrentY());
    job_->painter.setFont(font.font);
    job_->painter.setPen(QPen(Qt::black));
    job_->painter.drawText(QPointF(top_left.x(), top_left.y() + font.metrics.ascent()), Utf8(text));
  }
  MoveRight(TextWidth(text));
}

void QtPrinter::LineFeed() { NextLine(TextHeight(" ")); }

void QtPrinter::Line(double x1, double y1, double x2, double y2) {
  EnsurePage();
  double width_mm = (DrawWidth() > 0 ? DrawWidth() : 1) * kMillimetresPerDrawWidth;
  QPen pen(Qt::black);
  pen.setWidthF(MillimetresToPixels(width_mm));
  if (LineStyle() == DrawStyle::kDot) {
    // The dash pattern counts in pen widths.
    pen.setDashPattern({kDotMillimetres / width_mm, kDotGapMillimetres / width_mm});
    pen.setCapStyle(Qt::FlatCap);
  } else {
    // Square ends close the corners of a frame drawn as four lines.
    pen.setCapStyle(Qt::SquareCap);
  }
  job_->painter.setPen(pen);
  job_->painter.drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
  MoveTo(x2, y2);
}

void QtPrinter::NewPage() {
  MoveTo(0, 0);
  if (job_ && job_->page_has_content) {
    job_->page_has_content = false;
    job_->new_page_pending = true;
  }
}

void QtPrinter::EnsurePage() {
  if (!job_) StartJob();
  // A write that failed stops the document at the next thing drawn.
  job_->output->ThrowIfFailed();
  if (job_->new_page_pending) {
    // The orientation of a page is the one in force when the first thing is drawn on it.
    QPageLayout layout = Oriented(job_->paper, PageOrientation());
    job_->writer->setPageLayout(FilePage(layout));
    if (!job_->writer->newPage()) job_->Fail(kPdfPageNotStartedText);
    job_->caps = CapsOf(layout);
    job_->new_page_pending = false;
  }
  job_->page_has_content = true;
}

void QtPrinter::StartJob() {
  auto job = std::make_unique<Job>();
  job->device = DeviceName();
  job->title = TitleOf(default_pdf_path_);
  job->paper = SettingsOf(job->device).pageLayout();
  job->to_pdf_entry = job->device == kPdfPrinterName;
  if (job->to_pdf_entry) {
    std::optional<std::filesystem::path> chosen;
    if (choose_pdf_file_) chosen = choose_pdf_file_(default_pdf_path_);
    if (!chosen || chosen->empty()) {
      throw FileError(kErrPrinter, job->device, std::string(kPrinterCancelledText));
    }
    // Written into a temporary file beside the chosen one and put in its place at the end, so
    // that a run that fails half way leaves an earlier file of that name as it was.
    chosen_pdf_path_ = WithDefaultExtension(*chosen, ".pdf");
    job->file = std::make_unique<OutputFile>(chosen_pdf_path_, kept_, output_calls_);
  } else {
    job->spool.emplace();
    if (!job->spool->isValid()) {
      throw FileError(kErrPathFileAccess, job->spool->path().toStdString(),
                      job->spool->errorString().toStdString());
    }
    job->file = std::make_unique<OutputFile>(
        std::filesystem::path(job->spool->path().toStdString()) / "job.pdf", KeptFolders{},
        output_calls_);
  }
  job->output = std::make_unique<OutputDevice>(*job->file);
  job->writer = std::make_unique<QPdfWriter>(job->output.get());

  QPageLayout layout = Oriented(job->paper, PageOrientation());
  job->writer->setResolution(kResolution);
  job->writer->setPageLayout(FilePage(layout));
  job->writer->setTitle(QString::fromStdString(job->title));
  job->writer->setCreator(QStringLiteral("Rokuvane"));
  if (!job->painter.begin(job->writer.get())) job->Fail(kPdfNotStartedText);
  job->caps = CapsOf(layout);
  job_ = std::move(job);
}

void QtPrinter::EndDoc() {
  MoveTo(0, 0);
  if (!job_) return;
  std::unique_ptr<Job> job = std::move(job_);
  if (!job->Finish()) job->Fail(kPdfNotEndedText);
  job->output->ThrowIfFailed();
  job->file->Commit();
  if (job->to_pdf_entry) return;
  CupsOptions options{{"print-scaling", "none"}};
  if (job->paper.pageSize().id() == QPageSize::A4) options.push_back({"media", "A4"});
  SubmitToCups(job->device, job->file->target().string(), job->title, options);
}

void QtPrinter::SetDocumentName(std::string_view name) {
  default_pdf_path_ = default_pdf_path_.parent_path() /
                      std::filesystem::path(std::u8string(name.begin(), name.end()) + u8".pdf");
}

void QtPrinter::AbortDoc() {
  if (!job_) return;
  std::unique_ptr<Job> job = std::move(job_);
  job->output->Drop();
  job->Finish();
  MoveTo(0, 0);
}

QPrinter* QtPrinter::PageSetupOf(std::string_view device_name) {
  for (const PrinterEntry& entry : Printers()) {
    if (entry.DeviceName == device_name) return &SettingsOf(entry.DeviceName);
  }
  return nullptr;
}

}  // namespace rokuvane
