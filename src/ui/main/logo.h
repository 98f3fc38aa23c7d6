#pragma once
// The program's logo, drawn rather than loaded so that no image file can go missing: a weather
// vane and the name on white. The main window's corner shows it as a link (a hand pointer, a
// click opens the maker's page); the version window shows it larger.

#include <QLabel>
#include <QPixmap>

namespace rokuvane {

// The logo `height` pixels high, as wide as the name needs.
QPixmap RokuvaneLogo(int height);

// The logo as a picture that reports clicks.
class LogoPicture : public QLabel {
  Q_OBJECT

 public:
  LogoPicture(int height, bool clickable, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool clickable_;
};

}  // namespace rokuvane
