#pragma once
// Where windows open: centred on the screen from the screen's free area and the window's size.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace rokuvane {

// Top-left corner that centres `window` in `available`. A window larger than the free area
// keeps its top-left corner on it, so its title bar stays reachable.
QPoint CentredTopLeft(const QRect& available, const QSize& window);
// Centred across; down by a third of the free height left over (the version window).
QPoint UpperThirdTopLeft(const QRect& available, const QSize& window);

// Moves a top-level window to the centre of the free area of its screen. A window that was
// never shown nor sized is first given its preferred size, which showing would give it.
void CentreOnScreen(QWidget& window);
void PlaceInUpperThird(QWidget& window);

}  // namespace rokuvane
