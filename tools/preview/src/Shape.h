// The drawable shapes an entity becomes: paths, circles, texts and symbols
// in drawing units (y up), with the pen they are drawn with. Framing reads
// their extent, the SVG writer turns them into elements.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace preview {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLimit = 1e12;  // coordinates beyond this are not drawn
constexpr double kTiny = 1e-10;  // zero length, radius or direction

struct Pt {
  double x = 0.0;
  double y = 0.0;
};

inline double Rad(double deg) { return deg * kPi / 180.0; }

inline bool Ok(double v) { return std::isfinite(v) && std::fabs(v) <= kLimit; }
inline bool Ok(Pt p) { return Ok(p.x) && Ok(p.y); }

// A point of an ellipse. The ellipse is the circle of radius r about c,
// squeezed across its major axis to he times its size and then turned by ka
// degrees; t is the angle on that circle, measured from the major axis,
// counter-clockwise. For he = 1 and ka = 0 it is the plain angle about c.
inline Pt EllipsePoint(Pt c, double r, double he, double ka, double t) {
  const double lx = r * std::cos(Rad(t));
  const double ly = he * r * std::sin(Rad(t));
  const double ck = std::cos(Rad(ka));
  const double sk = std::sin(Rad(ka));
  return {c.x + lx * ck - ly * sk, c.y + lx * sk + ly * ck};
}

// ---- Paths in drawing units -----------------------------------------------

struct Seg {
  enum Kind { Move, Line, Arc, Close } kind = Move;
  Pt p;  // end point (not for Close)
  // Arc: the ellipse and the piece of it, t0 to t0 + sweep (degrees).
  Pt c;
  double r = 0.0, he = 1.0, ka = 0.0, t0 = 0.0, sweep = 0.0;
};

struct Path {
  std::vector<Seg> segs;
  void MoveTo(Pt p) { segs.push_back(Seg{Seg::Move, p, {}, 0, 1, 0, 0, 0}); }
  void LineTo(Pt p) { segs.push_back(Seg{Seg::Line, p, {}, 0, 1, 0, 0, 0}); }
  void Close() { segs.push_back(Seg{Seg::Close, {}, {}, 0, 1, 0, 0, 0}); }
  // Continues from the point at t0 along the ellipse by sweep degrees
  // (positive: towards growing t). Long pieces are split so that no SVG arc
  // command spans more than 120 degrees.
  void ArcTo(Pt c, double r, double he, double ka, double t0, double sweep) {
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 120.0)));
    const double step = sweep / pieces;
    for (int i = 0; i < pieces; ++i) {
      const double a = t0 + step * i;
      const double b = (i + 1 == pieces) ? t0 + sweep : a + step;
      segs.push_back(Seg{Seg::Arc, EllipsePoint(c, r, he, ka, b), c, r, he, ka, a, b - a});
    }
  }
};

// ---- Shapes -----------------------------------------------------------------

struct Pen {
  std::string colour = "#000000";
  double width = 1.0;
  std::vector<double> dash;
};

struct Shape {
  enum Kind { StrokePath, FillPath, Circle, Text, Dot, Mark, Block, Label } kind = StrokePath;
  std::string cls;    // SVG class
  std::string extra;  // further attributes, ready to write
  Pen pen;            // stroke, or colour of fill / text / symbol
  Path path;
  bool evenodd = false;
  Pt c;                  // circle centre; text anchor; dot, mark, block, label position
  double r = 0.0;        // circle radius (drawing units)
  double angle = 0.0;    // text and mark angle, degrees counter-clockwise
  double height = 0.0;   // text height (drawing units)
  double xscale = 1.0;   // text: stretch along the direction to the host's character width
  double size_px = 0.0;  // mark, dot and label size
  int halign = 0;        // text: 0 start, 1 middle, 2 end
  int valign = 0;        // text: 0 baseline at the anchor, 1 half a height below, 2 a height below
  int code = 0;          // mark code
  std::string text;      // escaped UTF-8
  std::vector<Pt> box;   // text: the corners of its estimated box
  std::vector<Shape> parts;  // a group (dimension): drawn inside <g class=cls>
};

}  // namespace preview
