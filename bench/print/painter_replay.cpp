#include "painter_replay.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <string>

#include "qtprint/qt_printer.h"

namespace rokuvane::bench {
namespace {

constexpr double kPixelsPerMillimetre = QtPrinter::kResolution / 25.4;
// The Qt printer's rules and dots: 0.1 mm a draw width, dots of 0.35 mm with gaps of 0.75 mm.
constexpr double kMillimetresPerDrawWidth = 0.1;
constexpr double kDotMillimetres = 0.35;
constexpr double kDotGapMillimetres = 0.75;

// A report uses a handful of font and size pairs: each is made and measured once.
struct FontEntry {
  std::string name;
  double size = 0;
  QFont font;
  double ascent = 0;
};

const FontEntry& FontFor(std::vector<FontEntry>& fonts, const RecordedText& text,
                         QPaintDevice& device) {
  for (const FontEntry& entry : fonts) {
    if (entry.size == text.size && entry.name == text.font) return entry;
  }
  QFont font(QtPrinter::FontFamily(text.font));
  font.setPointSizeF(text.size > 0 ? text.size : 1);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  const double ascent = QFontMetricsF(font, &device).ascent();
  return fonts.emplace_back(FontEntry{text.font, text.size, font, ascent});
}

QPen PenFor(const RecordedLine& line) {
  const double width_mm = (line.width > 0 ? line.width : 1) * kMillimetresPerDrawWidth;
  QPen pen(Qt::black);
  pen.setWidthF(width_mm * kPixelsPerMillimetre);
  if (line.style == DrawStyle::kDot) {
    pen.setDashPattern({kDotMillimetres / width_mm, kDotGapMillimetres / width_mm});
    pen.setCapStyle(Qt::FlatCap);
  } else {
    pen.setCapStyle(Qt::SquareCap);
  }
  return pen;
}

QPageLayout::Orientation OrientationOf(const RecordedPage& page) {
  return page.orientation == Orientation::kLandscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
}

}  // namespace

bool PaintPagesToPdf(const std::vector<RecordedPage>& pages, const DeviceCaps& caps,
                     const std::filesystem::path& file) {
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setResolution(QtPrinter::kResolution);
  writer.setCreator(QStringLiteral("Rokuvane"));
  const QPageSize a4(QPageSize::A4);
  if (!pages.empty()) writer.setPageLayout(QPageLayout(a4, OrientationOf(pages[0]), QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) return false;

  std::vector<FontEntry> fonts;
  const auto at = [&](double x, double y) {
    return QPointF(caps.PhysicalOffsetX + x * kPixelsPerMillimetre,
                   caps.PhysicalOffsetY + y * kPixelsPerMillimetre);
  };
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const RecordedPage& page = pages[p];
    if (p > 0) {
      writer.setPageLayout(QPageLayout(a4, OrientationOf(page), QMarginsF()));
      if (!writer.newPage()) return false;
    }
    painter.setPen(QPen(Qt::black));
    for (const RecordedText& text : page.texts) {
      const FontEntry& entry = FontFor(fonts, text, writer);
      painter.setFont(entry.font);
      const QPointF top_left = at(text.x, text.y);
      painter.drawText(
          QPointF(top_left.x(), top_left.y() + entry.ascent),
          QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size())));
    }
    for (const RecordedLine& line : page.lines) {
      painter.setPen(PenFor(line));
      painter.drawLine(at(line.x1, line.y1), at(line.x2, line.y2));
    }
  }
  return painter.end();
}

}  // namespace rokuvane::bench
