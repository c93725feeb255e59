#include "ui/ProgramIcon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ui {

namespace {

constexpr int kSize = kProgramIconSize;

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

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> ProgramIconPixels() {
  std::vector<uint8_t> pixels(static_cast<size_t>(kSize * kSize * 4), 0);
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
      uint8_t* p = &pixels[static_cast<size_t>((y * kSize + x) * 4)];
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
      p[0] = static_cast<uint8_t>(std::lround(r));
      p[1] = static_cast<uint8_t>(std::lround(g));
      p[2] = static_cast<uint8_t>(std::lround(b));
      p[3] = 255;
    }
  }
  return pixels;
}

std::vector<uint8_t> ProgramIconFile() {
  const std::vector<uint8_t> rgba = ProgramIconPixels();
  const uint32_t mask_row = ((kSize + 31) / 32) * 4;  // 1 bit a pixel, rows padded to 4 bytes
  const uint32_t image_bytes = 40 + kSize * kSize * 4 + mask_row * kSize;
  std::vector<uint8_t> out;
  out.reserve(6 + 16 + image_bytes);
  // The directory: an icon file with one image.
  PutLE(out, 0, 2);
  PutLE(out, 1, 2);
  PutLE(out, 1, 2);
  // Its entry: size, no palette, 1 plane, 32 bits, where the image is.
  out.push_back(static_cast<uint8_t>(kSize));
  out.push_back(static_cast<uint8_t>(kSize));
  out.push_back(0);
  out.push_back(0);
  PutLE(out, 1, 2);
  PutLE(out, 32, 2);
  PutLE(out, image_bytes, 4);
  PutLE(out, 6 + 16, 4);
  // The image: a bitmap header whose height counts the colour rows and the
  // mask rows, then the pixels bottom-up as blue, green, red, alpha.
  PutLE(out, 40, 4);
  PutLE(out, kSize, 4);
  PutLE(out, 2 * kSize, 4);
  PutLE(out, 1, 2);
  PutLE(out, 32, 2);
  PutLE(out, 0, 4);  // no compression
  PutLE(out, kSize * kSize * 4 + mask_row * kSize, 4);
  for (int i = 0; i < 4; ++i) PutLE(out, 0, 4);  // resolution, palette sizes
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) {
      const uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
      out.push_back(p[3]);
    }
  }
  out.insert(out.end(), static_cast<size_t>(mask_row * kSize), 0);  // every pixel opaque
  return out;
}

}  // namespace ui
