#include "FltkIcon.h"

#include <algorithm>
#include <cmath>

namespace ui::fltk {

namespace {

constexpr int kSize = 32;

// Distance from (px, py) to a path that runs left to right along y = top
// up to x = cx, turns clockwise through a quarter circle of radius r
// around (cx, top + r), and runs down along x = cx + r to y = bottom.
double DistanceToCorner(double px, double py, double left, double top, double cx, double r,
                        double bottom) {
  const double cy = top + r;
  double d = 1e9;
  // The straight run along the top.
  const double hx = std::clamp(px, left, cx);
  d = std::min(d, std::hypot(px - hx, py - top));
  // The rounded corner.
  if (px >= cx && py <= cy) {
    d = std::min(d, std::fabs(std::hypot(px - cx, py - cy) - r));
  }
  // The straight run down the right.
  const double vy = std::clamp(py, cy, bottom);
  d = std::min(d, std::hypot(px - (cx + r), py - vy));
  return d;
}

}  // namespace

std::unique_ptr<Fl_RGB_Image> MakeProgramIcon(std::vector<unsigned char>& pixels) {
  pixels.assign(kSize * kSize * 4, 0);
  struct Line {
    double top, r;
    unsigned char red, green, blue;
  };
  // The outer and the inner line share the corner's centre, as a
  // multi-line does: the inner radius is the outer one less the spacing.
  const Line lines[] = {{6.0, 14.0, 0, 0, 160}, {14.0, 6.0, 200, 0, 0}};
  const double cx = 12.0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      unsigned char* p = &pixels[static_cast<size_t>((y * kSize + x) * 4)];
      // Background: the dialog's green in a square with a darker rim.
      const bool rim = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
      double r = rim ? 96 : 192, g = rim ? 128 : 220, b = rim ? 96 : 192;
      const double px = x + 0.5, py = y + 0.5;
      for (const Line& l : lines) {
        const double d = DistanceToCorner(px, py, 2.0, l.top, cx, l.r, 30.0);
        const double cover = std::clamp(2.0 - d, 0.0, 1.0);  // lines ~3 px wide
        r = r * (1 - cover) + l.red * cover;
        g = g * (1 - cover) + l.green * cover;
        b = b * (1 - cover) + l.blue * cover;
      }
      p[0] = static_cast<unsigned char>(std::lround(r));
      p[1] = static_cast<unsigned char>(std::lround(g));
      p[2] = static_cast<unsigned char>(std::lround(b));
      p[3] = 255;
    }
  }
  return std::make_unique<Fl_RGB_Image>(pixels.data(), kSize, kSize, 4);
}

}  // namespace ui::fltk
