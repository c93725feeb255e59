// Framing: the contents' bounding box fixes one uniform scale and the size
// of the picture; symbols and labels sized in pixels may widen it further.
#pragma once

#include <algorithm>

#include "Shape.h"

namespace preview {

// Bounding box in drawing units.
struct Box {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  void Add(Pt p) {
    if (!any) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
      any = true;
      return;
    }
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
};

// Widens box by what s (and its parts) covers in drawing units: paths and
// circles whole, texts by their estimated box, symbols sized in pixels by
// their position.
void AddShapeToBox(const Shape& s, Box& box);

// The picture: the box scaled uniformly so that its longer side is 800 px,
// inside a 32 px margin, with y pointing down; 100 x 100 px when the box is
// empty. Symbols and labels sized in pixels can reach past the margin, so
// every shape is shown to Reach before the frame is used, and Fit then
// widens the picture on the sides they reach past.
class Frame {
 public:
  explicit Frame(const Box& box);

  void Reach(const Shape& s);
  void Fit();

  double scale() const { return scale_; }
  double width() const { return width_; }
  double height() const { return height_; }

  // Drawing units to screen pixels.
  Pt Map(Pt p) const { return {left_ + (p.x - x0_) * scale_, top_ + (y1_ - p.y) * scale_}; }

 private:
  bool empty_ = true;
  double x0_ = 0.0, y1_ = 0.0, scale_ = 1.0, width_ = 0.0, height_ = 0.0;
  double left_, top_;
  // How far the items seen by Reach reach past each side (pixels).
  double grow_l_ = 0.0, grow_t_ = 0.0, grow_r_ = 0.0, grow_b_ = 0.0;

  bool PixelExtent(const Shape& s, double& x0, double& y0, double& x1, double& y1) const;
};

}  // namespace preview
