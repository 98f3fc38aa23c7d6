#include "ui/main/logo.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace rokuvane {
namespace {

const QColor kInk(0x1F, 0x4E, 0x8C);
const QColor kAccent(0xE0, 0x8A, 0x1E);

}  // namespace

QPixmap RokuvaneLogo(int height) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(std::max(8, height * 11 / 16));
  const QString name = QStringLiteral("Rokuvane");
  const int vane_width = height * 3 / 2;
  const int text_width = QFontMetrics(font).horizontalAdvance(name);
  const int margin = std::max(2, height / 8);
  QPixmap pixmap(margin + vane_width + margin + text_width + margin, height);
  pixmap.fill(Qt::white);

  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The vane: a pole, and an arrow over it whose tail is a feather.
  const double h = height;
  const double left = margin;
  const double mid_y = h * 0.42;
  const double right = left + vane_width;
  painter.setPen(QPen(kInk, std::max(1.0, h / 16)));
  painter.drawLine(QPointF(left + vane_width * 0.5, mid_y),
                   QPointF(left + vane_width * 0.5, h - margin));
  painter.drawLine(QPointF(left + vane_width * 0.25, h - margin),
                   QPointF(left + vane_width * 0.75, h - margin));
  painter.setPen(QPen(kInk, std::max(1.5, h / 10)));
  painter.drawLine(QPointF(left + h * 0.2, mid_y), QPointF(right - h * 0.25, mid_y));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  painter.drawPolygon(QPolygonF({QPointF(right, mid_y), QPointF(right - h * 0.35, mid_y - h * 0.2),
                                 QPointF(right - h * 0.35, mid_y + h * 0.2)}));
  painter.setBrush(kInk);
  painter.drawPolygon(
      QPolygonF({QPointF(left, mid_y - h * 0.28), QPointF(left + h * 0.35, mid_y),
                 QPointF(left, mid_y + h * 0.28), QPointF(left + h * 0.12, mid_y)}));

  painter.setPen(kInk);
  painter.setFont(font);
  painter.drawText(QRectF(right + margin, 0, text_width + margin, h),
                   Qt::AlignLeft | Qt::AlignVCenter, name);
  return pixmap;
}

LogoPicture::LogoPicture(int height, bool clickable, QWidget* parent)
    : QLabel(parent), clickable_(clickable) {
  setPixmap(RokuvaneLogo(height));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  if (clickable_) setCursor(Qt::PointingHandCursor);
}

void LogoPicture::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (clickable_ && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace rokuvane
