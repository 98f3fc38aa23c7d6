// Window placement: centred or in the upper third of the free area of the screen.

#include "ui/toolkit/window_position.h"

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTest>
#include <QWidget>

#include "toolkit/toolkit_fixture.h"

namespace rokuvane {

class WindowPositionTest : public QObject {
  Q_OBJECT

 private slots:
  void placement_data();
  void placement();
  void centreOnScreenMovesTheWindow();
};

void WindowPositionTest::placement_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QSize>("window");
  QTest::addColumn<QPoint>("centred");
  QTest::addColumn<QPoint>("upper_third");
  QTest::newRow("plain") << QRect(0, 0, 800, 600) << QSize(400, 300) << QPoint(200, 150)
                         << QPoint(200, 100);
  QTest::newRow("free area offset by a task bar")
      << QRect(100, 40, 800, 560) << QSize(200, 200) << QPoint(400, 220) << QPoint(400, 160);
  QTest::newRow("odd leftover") << QRect(0, 0, 801, 601) << QSize(400, 300) << QPoint(200, 150)
                                << QPoint(200, 100);
  QTest::newRow("larger than the screen keeps its title bar")
      << QRect(10, 20, 800, 600) << QSize(1000, 700) << QPoint(10, 20) << QPoint(10, 20);
}

void WindowPositionTest::placement() {
  QFETCH(QRect, available);
  QFETCH(QSize, window);
  QFETCH(QPoint, centred);
  QFETCH(QPoint, upper_third);
  QCOMPARE(CentredTopLeft(available, window), centred);
  QCOMPARE(UpperThirdTopLeft(available, window), upper_third);
}

void WindowPositionTest::centreOnScreenMovesTheWindow() {
  QWidget window;
  window.resize(320, 200);
  CentreOnScreen(window);
  QRect available = window.screen()->availableGeometry();
  QCOMPARE(window.pos(), CentredTopLeft(available, QSize(320, 200)));
  QVERIFY(window.pos() != QPoint(0, 0));
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::WindowPositionTest)

#include "window_position_test.moc"
