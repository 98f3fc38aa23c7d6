#pragma once
// What every printer keeps as it was last set, whatever it draws on: the orientation, the scale,
// the current position and the pen's width and style. The Qt printer and the recording printer
// both stand on it, so that each says only what it does differently.

#include "print/printer.h"

namespace rokuvane {

class StatefulPrinter : public Printer {
 public:
  Orientation PageOrientation() const override { return orientation_; }
  void SetOrientation(Orientation orientation) override { orientation_ = orientation; }
  ScaleMode Scale() const override { return scale_; }
  void SetScale(ScaleMode mode) override { scale_ = mode; }

  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetCurrentY(double y) override { y_ = y; }

  int DrawWidth() const override { return draw_width_; }
  void SetDrawWidth(int width) override { draw_width_ = width; }
  DrawStyle LineStyle() const override { return style_; }
  void SetLineStyle(DrawStyle style) override { style_ = style; }

 protected:
  // The moves Printer's operations make of the current position: to a point (the end of a
  // line, 0,0 on a new page), past a text item, and to the left margin one text line down.
  void MoveTo(double x, double y) {
    x_ = x;
    y_ = y;
  }
  void MoveRight(double width) { x_ += width; }
  void NextLine(double line_height) {
    y_ += line_height;
    x_ = 0;
  }

 private:
  Orientation orientation_ = Orientation::kPortrait;
  ScaleMode scale_ = ScaleMode::kTwips;
  double x_ = 0, y_ = 0;
  int draw_width_ = 1;
  DrawStyle style_ = DrawStyle::kSolid;
};

}  // namespace rokuvane
