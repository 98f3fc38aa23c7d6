#include "ui/toolkit/window_position.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace rokuvane {
namespace {

int Offset(int free_space, int divisor) { return std::max(0, free_space / divisor); }

QRect AvailableArea(const QWidget& window) {
  QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QSize WindowSize(QWidget& window) {
  if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  return window.isVisible() ? window.frameGeometry().size() : window.size();
}

}  // namespace

QPoint CentredTopLeft(const QRect& available, const QSize& window) {
  return {available.x() + Offset(available.width() - window.width(), 2),
          available.y() + Offset(available.height() - window.height(), 2)};
}

QPoint UpperThirdTopLeft(const QRect& available, const QSize& window) {
  return {available.x() + Offset(available.width() - window.width(), 2),
          available.y() + Offset(available.height() - window.height(), 3)};
}

void CentreOnScreen(QWidget& window) {
  window.move(CentredTopLeft(AvailableArea(window), WindowSize(window)));
}

void PlaceInUpperThird(QWidget& window) {
  window.move(UpperThirdTopLeft(AvailableArea(window), WindowSize(window)));
}

}  // namespace rokuvane
