// The view box of the picture, from the extent of its shapes.
#include "Framing.h"

#include <algorithm>
#include <cmath>

#include "TextMetrics.h"

namespace preview {
namespace {

constexpr double kMaxSide = 800.0;    // pixels for the longer side of the contents
constexpr double kMargin = 32.0;      // pixels around the contents
constexpr double kEmptySide = 100.0;  // pixels of a picture with nothing in it
constexpr double kInner = 4.0;        // pixels kept between an item and the edge

void AddPathToBox(const Path& path, Box& box) {
  for (const Seg& s : path.segs) {
    if (s.kind == Seg::Close) continue;
    if (s.kind == Seg::Arc) {
      // Sampled every 2 degrees of the circle's angle or finer: the box is
      // off by far less than the margin.
      const int n = std::max(4, static_cast<int>(std::ceil(std::fabs(s.sweep) / 2.0)));
      for (int i = 0; i < n; ++i) box.Add(EllipsePoint(s.c, s.r, s.he, s.ka, s.t0 + s.sweep * i / n));
    }
    box.Add(s.p);
  }
}

}  // namespace

void AddShapeToBox(const Shape& s, Box& box) {
  switch (s.kind) {
    case Shape::StrokePath:
    case Shape::FillPath:
      AddPathToBox(s.path, box);
      break;
    case Shape::Circle:
      box.Add({s.c.x - s.r, s.c.y - s.r});
      box.Add({s.c.x + s.r, s.c.y + s.r});
      break;
    case Shape::Text:
      for (const Pt& p : s.box) box.Add(p);
      break;
    default:  // symbols in pixels: their position counts, the margin holds the rest
      box.Add(s.c);
      break;
  }
  for (const Shape& p : s.parts) AddShapeToBox(p, box);
}

Frame::Frame(const Box& box) : left_(kMargin), top_(kMargin) {
  if (!box.any) {
    width_ = height_ = kEmptySide;
    return;
  }
  empty_ = false;
  x0_ = box.x0;
  y1_ = box.y1;
  const double w = box.x1 - box.x0, h = box.y1 - box.y0;
  const double side = std::max(w, h);
  scale_ = side > 0.0 ? kMaxSide / side : 1.0;
  width_ = w * scale_ + 2 * kMargin;
  height_ = h * scale_ + 2 * kMargin;
}

// Items sized in pixels may reach past the margin; the picture then grows
// on that side so that they keep a few pixels from its edge.
void Frame::Reach(const Shape& s) {
  if (empty_) return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (PixelExtent(s, x0, y0, x1, y1)) {
    grow_l_ = std::max(grow_l_, kInner - x0);
    grow_t_ = std::max(grow_t_, kInner - y0);
    grow_r_ = std::max(grow_r_, x1 - (width_ - kInner));
    grow_b_ = std::max(grow_b_, y1 - (height_ - kInner));
  }
  for (const Shape& p : s.parts) Reach(p);
}

void Frame::Fit() {
  left_ += grow_l_;
  top_ += grow_t_;
  width_ += grow_l_ + grow_r_;
  height_ += grow_t_ + grow_b_;
  grow_l_ = grow_t_ = grow_r_ = grow_b_ = 0.0;
}

// The extent in pixels of a symbol or label drawn at a fixed size, or
// false for shapes that scale with the drawing.
bool Frame::PixelExtent(const Shape& s, double& x0, double& y0, double& x1, double& y1) const {
  const Pt c = Map(s.c);
  double ext = 0.0;
  switch (s.kind) {
    case Shape::Dot:
      ext = s.size_px;
      break;
    case Shape::Mark:
      ext = s.size_px / 2.0 * std::sqrt(2.0) + 1.0;  // any turn of the symbol
      break;
    case Shape::Block: {
      const double h = s.size_px / 2.0;
      x0 = c.x - h;
      y0 = c.y - h - 10.0;
      x1 = c.x + h + 2.0 + 10.0 * EmWidth(s.text);
      y1 = c.y + h;
      return true;
    }
    case Shape::Label:
      x0 = c.x - s.size_px / 2.0;
      y0 = c.y - 5.0 - s.size_px;
      x1 = c.x + 5.0 + s.size_px * EmWidth(s.text);
      y1 = c.y + s.size_px / 2.0;
      return true;
    default:
      return false;
  }
  x0 = c.x - ext;
  y0 = c.y - ext;
  x1 = c.x + ext;
  y1 = c.y + ext;
  return true;
}

}  // namespace preview
