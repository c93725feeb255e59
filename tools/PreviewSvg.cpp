// Rendering of a stored drawing as SVG.
//
// Every entity is first turned into a shape in drawing units (y up); the
// bounding box of all shapes then fixes one uniform scale, and the shapes
// are written in screen pixels with y pointing down. Stroke widths, dash
// lengths, point dots and mark symbols are in pixels, so they do not depend
// on the drawing's scale.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JGaibu.h"
#include "tools/Preview.h"
#include "util/StrUtil.h"

namespace jgtool::preview {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSide = 800.0;    // pixels for the longer side of the contents
constexpr double kMargin = 32.0;      // pixels around the contents
constexpr double kEmptySide = 100.0;  // pixels of a picture with nothing in it
constexpr double kLimit = 1e12;       // coordinates beyond this are not drawn
constexpr double kTiny = 1e-10;       // zero length, radius or direction
constexpr double kSolid2WidthPx = 3.0;
constexpr double kPointDotPx = 2.0;
constexpr const char* kFontFamily = "'Noto Sans CJK JP', 'Noto Sans', sans-serif";
constexpr const char* kBaseGrey = "#a0a0a0";
constexpr const char* kBaseInk = "#404040";

struct Pt {
  double x = 0.0;
  double y = 0.0;
};

double Rad(double deg) { return deg * kPi / 180.0; }

bool Ok(double v) { return std::isfinite(v) && std::fabs(v) <= kLimit; }
bool Ok(Pt p) { return Ok(p.x) && Ok(p.y); }

// A point of an ellipse. The ellipse is the circle of radius r about c,
// squeezed across its major axis to he times its size and then turned by ka
// degrees; t is the angle on that circle, measured from the major axis,
// counter-clockwise. For he = 1 and ka = 0 it is the plain angle about c.
Pt EllipsePoint(Pt c, double r, double he, double ka, double t) {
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

// ---- Text -------------------------------------------------------------------

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Text for SVG character data and attribute values: the five XML special
// characters as entities; a tab as a space; characters XML cannot carry
// (other controls, lone surrogates, U+FFFE, U+FFFF) as U+FFFD.
std::string XmlText(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    switch (cp) {
      case U'&': out += "&amp;"; continue;
      case U'<': out += "&lt;"; continue;
      case U'>': out += "&gt;"; continue;
      case U'"': out += "&quot;"; continue;
      case U'\'': out += "&apos;"; continue;
      case U'\t': out += ' '; continue;
      default: break;
    }
    if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) cp = 0xFFFD;
    AppendUtf8(out, cp);
  }
  return out;
}

// Estimated length of a text along its direction: a full-width character
// takes the character width, a half-width one half of it, and the spacing
// lies between neighbours.
double TextLength(std::u16string_view s, double w, double d) {
  double len = 0.0;
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    size_t units = 1;
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size()) units = 2;
    const bool half = IsHalfWidthChar(s.substr(i, units));
    len += half ? w / 2.0 : w;
    ++n;
    i += units - 1;
  }
  if (n > 1) len += d * (n - 1);
  return std::max(len, 0.0);
}

// Rough natural length of a text set in a sans-serif font of em size h:
// 0.6 em for a half-width character, 1 em for a full-width one.
double NaturalLength(std::u16string_view s, double h) {
  double len = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    size_t units = 1;
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size()) units = 2;
    len += IsHalfWidthChar(s.substr(i, units)) ? 0.6 * h : h;
    i += units - 1;
  }
  return len;
}

// ---- Numbers ----------------------------------------------------------------

std::string Num(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  std::string s(buf, res.ptr);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// Shortest text that reads back as the same double.
std::string ExactNum(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string IntStr(int64_t v) { return std::to_string(v); }

// ---- From entities to shapes ---------------------------------------------

class Builder {
 public:
  explicit Builder(const TJGdata& jg) : jg_(jg) {}

  std::vector<Shape> shapes;
  RenderStats stats;

  void AddEntities() {
    const size_t n = std::min(static_cast<size_t>(std::max(jg_.EntN, 0)), jg_.EntNo.size());
    for (size_t k = 0; k < n; ++k) AddEntity(jg_.EntNo[k]);
  }

 private:
  const TJGdata& jg_;

  template <class T>
  const T* At(const std::vector<T>& arr, int32_t count, int32_t no) const {
    if (no < 0 || no >= count || static_cast<size_t>(no) >= arr.size()) return nullptr;
    return &arr[static_cast<size_t>(no)];
  }

  void Done(bool drawn) { drawn ? ++stats.drawn : ++stats.skipped; }

  std::string ColourOf(int32_t col) const { return ColourHex(jg_.GetColorDisp(col)); }

  Pen PenOf(const TJgEntAttr& att) const {
    Pen p;
    p.colour = ColourOf(att.Col);
    p.width = StrokeWidthPx(att.Wid);
    p.dash = DashPattern(att.Ltp);
    return p;
  }

  // Solids take the colour value beside colour code 10, otherwise the
  // display colour of their colour code.
  std::string SolidColour(const TJgEntAttr& att, int32_t value) const {
    return att.Col == 10 ? ColourHex(value) : ColourOf(att.Col);
  }

  static std::string AttrExtra(const TJgEntAttr& att) {
    return "data-col=\"" + IntStr(att.Col) + "\" data-ltp=\"" + IntStr(att.Ltp) +
           "\" data-wid=\"" + IntStr(att.Wid) + "\"";
  }

  void AddEntity(const TJgEntNo& e) {
    switch (e.yn) {
      case kEntLine:
        if (auto* p = At(jg_.EntLine, jg_.EntLineN, e.no)) return Done(AddLine(*p, "line"));
        break;
      case kEntCirc:
        if (auto* p = At(jg_.EntCirc, jg_.EntCircN, e.no)) return Done(AddCircle(*p));
        break;
      case kEntArc:
        if (auto* p = At(jg_.EntArc, jg_.EntArcN, e.no)) return Done(AddArc(*p));
        break;
      case kEntText:
        if (auto* p = At(jg_.EntText, jg_.EntTextN, e.no)) return Done(AddText(*p, "text", shapes));
        break;
      case kEntPnt:
        if (auto* p = At(jg_.EntPnt, jg_.EntPntN, e.no)) return Done(AddPoint(*p));
        break;
      case kEntMark:
        if (auto* p = At(jg_.EntMark, jg_.EntMarkN, e.no)) return Done(AddMark(*p));
        break;
      case kEntDim:
        if (auto* p = At(jg_.EntDim, jg_.EntDimN, e.no)) return Done(AddDim(*p));
        break;
      case kEntBlk:
        if (auto* p = At(jg_.EntBlk, jg_.EntBlkN, e.no)) return Done(AddBlock(*p));
        break;
      case kEntSld2:
        if (auto* p = At(jg_.EntSld2, jg_.EntSld2N, e.no)) return Done(AddSolid2(*p));
        break;
      case kEntSld3:
        if (auto* p = At(jg_.EntSld3, jg_.EntSld3N, e.no)) {
          return Done(AddPolygon(p->att, p->Color, {{p->x1, p->y1}, {p->x2, p->y2}, {p->x3, p->y3}}));
        }
        break;
      case kEntSld4:
        if (auto* p = At(jg_.EntSld4, jg_.EntSld4N, e.no)) {
          return Done(AddPolygon(p->att, p->Color,
                                 {{p->x1, p->y1}, {p->x2, p->y2}, {p->x3, p->y3}, {p->x4, p->y4}}));
        }
        break;
      case kEntSldC:
        if (auto* p = At(jg_.EntSldC, jg_.EntSldCN, e.no)) return Done(AddSector(*p, "sc", false));
        break;
      case kEntSldE:
        if (auto* p = At(jg_.EntSldE, jg_.EntSldEN, e.no)) return Done(AddSector(*p, "se", true));
        break;
      case kEntSldO:
        if (auto* p = At(jg_.EntSldO, jg_.EntSldON, e.no)) return Done(AddRing(*p, "so"));
        break;
      case kEntSldG:
        if (auto* p = At(jg_.EntSldG, jg_.EntSldGN, e.no)) return Done(AddRing(*p, "sg"));
        break;
      default:
        break;
    }
    Done(false);  // an index entry that leads nowhere
  }

  bool AddLine(const TJgEntLine& l, const char* cls) {
    const Pt a{l.x1, l.y1}, b{l.x2, l.y2};
    if (!Ok(a) || !Ok(b)) return false;
    if (std::fabs(a.x - b.x) < kTiny && std::fabs(a.y - b.y) < kTiny) return false;
    Shape s;
    s.kind = Shape::StrokePath;
    s.cls = cls;
    s.pen = PenOf(l.att);
    s.extra = AttrExtra(l.att);
    s.path.MoveTo(a);
    s.path.LineTo(b);
    shapes.push_back(std::move(s));
    return true;
  }

  bool AddCircle(const TJgEntCircle& ci) {
    const Pt c{ci.cx, ci.cy};
    if (!Ok(c) || !Ok(ci.cr) || ci.cr <= kTiny) return false;
    Shape s;
    s.kind = Shape::Circle;
    s.cls = "circle";
    s.pen = PenOf(ci.att);
    s.extra = AttrExtra(ci.att);
    s.c = c;
    s.r = ci.cr;
    shapes.push_back(std::move(s));
    return true;
  }

  // The sweep from a to b counter-clockwise, in (0, 360]: equal angles, or
  // angles a whole number of turns apart, give the whole ellipse.
  static double CcwSweep(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d <= 1e-9) d += 360.0;
    return d;
  }

  bool AddArc(const TJgEntArc& ar) {
    const Pt c{ar.cx, ar.cy};
    if (!Ok(c) || !Ok(ar.cr) || ar.cr <= kTiny) return false;
    if (!Ok(ar.sa) || !Ok(ar.ea) || !Ok(ar.he) || !Ok(ar.ka)) return false;
    if (std::fabs(ar.he) <= kTiny) return false;
    const double sweep = CcwSweep(ar.sa, ar.ea);
    Shape s;
    s.kind = Shape::StrokePath;
    s.cls = "arc";
    s.pen = PenOf(ar.att);
    s.extra = AttrExtra(ar.att);
    s.path.MoveTo(EllipsePoint(c, ar.cr, ar.he, ar.ka, ar.sa));
    s.path.ArcTo(c, ar.cr, ar.he, ar.ka, ar.sa, sweep);
    shapes.push_back(std::move(s));
    return true;
  }

  // The layer group's scale turns a character size on the sheet into
  // drawing units; 1 when the file carried no scales.
  double GroupScale(int32_t lgrp) const {
    if (lgrp < 0 || lgrp > 15) return 1.0;
    const double v = jg_.LGrpScale[static_cast<size_t>(lgrp)];
    return (std::isfinite(v) && v > 0.0) ? v : 1.0;
  }

  bool AddText(const TJgEntText& t, const char* cls, std::vector<Shape>& out) {
    const Pt a{t.x1, t.y1};
    if (!Ok(a) || !Ok(t.x2) || !Ok(t.y2) || !Ok(t.mw) || !Ok(t.mh) || !Ok(t.md)) return false;
    if (std::fabs(t.x2) <= kTiny && std::fabs(t.y2) <= kTiny) return false;
    if (StripSpaces(t.st).empty()) return false;
    const double g = GroupScale(t.att.LGrp);
    const double h = t.mh * g;
    if (!Ok(h) || h <= kTiny) return false;
    const double w = t.mw > kTiny ? t.mw * g : h;
    const double len = TextLength(t.st, w, t.md * g);
    if (!Ok(w) || !Ok(len) || !Ok(t.md * g)) return false;
    const double ang = std::atan2(t.y2, t.x2);
    const int cc = (t.cc >= 0 && t.cc <= 8) ? t.cc : 0;

    Shape s;
    s.kind = Shape::Text;
    s.cls = cls;
    s.pen.colour = ColourOf(t.att.Col);
    s.extra = "data-kind=\"" + IntStr(t.no) + "\" data-col=\"" + IntStr(t.att.Col) + "\"";
    s.c = a;
    s.angle = ang * 180.0 / kPi;
    s.height = h;
    s.halign = cc % 3;
    s.valign = cc / 3;
    s.text = XmlText(t.st);
    // Not every renderer honours textLength, so the character width is
    // imitated by stretching the text along its direction.
    const double natural = NaturalLength(t.st, h);
    if (natural > 0.0 && len > 0.0) s.xscale = std::clamp(len / natural, 0.2, 5.0);
    // The estimated box, for framing: along the direction from u0, across
    // it from v0, in drawing units.
    const double u0 = -len * s.halign / 2.0;
    const double v0 = -h * s.valign / 2.0;
    const Pt du{std::cos(ang), std::sin(ang)}, dv{-std::sin(ang), std::cos(ang)};
    for (double u : {u0, u0 + len}) {
      for (double v : {v0, v0 + h}) s.box.push_back({a.x + u * du.x + v * dv.x, a.y + u * du.y + v * dv.y});
    }
    for (const Pt& p : s.box) {
      if (!Ok(p)) return false;
    }
    out.push_back(std::move(s));
    return true;
  }

  bool AddPoint(const TJgEntPnt& p) {
    const Pt c{p.px, p.py};
    if (!Ok(c)) return false;
    Shape s;
    s.kind = Shape::Dot;
    s.cls = "point";
    s.pen.colour = ColourOf(p.att.Col);
    s.c = c;
    s.size_px = kPointDotPx;
    shapes.push_back(std::move(s));
    return true;
  }

  bool AddMark(const TJgEntMark& m) {
    const Pt c{m.px, m.py};
    if (!Ok(c) || !Ok(m.bai) || !Ok(m.ang)) return false;
    const double bai = std::fabs(m.bai) <= kTiny ? 1.0 : std::fabs(m.bai);
    Shape s;
    s.kind = Shape::Mark;
    s.cls = "mark";
    s.pen.colour = ColourOf(m.att.Col);
    s.extra = "data-code=\"" + IntStr(m.cod) + "\"";
    s.c = c;
    s.angle = m.ang;
    s.code = m.cod;
    s.size_px = std::clamp(8.0 * bai, 3.0, 40.0);
    shapes.push_back(std::move(s));
    return true;
  }

  bool AddDim(const TJgEntDim& d) {
    std::vector<Shape> saved;
    saved.swap(shapes);
    const bool line = AddLine(d.lin, "dim-line");
    const bool text = AddText(d.txt, "dim-text", shapes);
    Shape g;
    g.kind = Shape::StrokePath;  // a group; only its parts are drawn
    g.cls = "dim";
    g.parts.swap(shapes);
    shapes.swap(saved);
    if (!line && !text) return false;
    shapes.push_back(std::move(g));
    return true;
  }

  bool AddBlock(const TJgEntBlk& b) {
    const Pt c{b.px, b.py};
    if (!Ok(c)) return false;
    Shape s;
    s.kind = Shape::Block;
    s.cls = "block";
    s.pen.colour = ColourOf(b.att.Col);
    s.c = c;
    s.size_px = 6.0;
    s.text = XmlText(b.nam);
    shapes.push_back(std::move(s));
    return true;
  }

  bool AddSolid2(const TJgEntSld2& sl) {
    const Pt a{sl.x1, sl.y1}, b{sl.x2, sl.y2};
    if (!Ok(a) || !Ok(b)) return false;
    if (std::fabs(a.x - b.x) < kTiny && std::fabs(a.y - b.y) < kTiny) return false;
    Shape s;
    s.kind = Shape::StrokePath;
    s.cls = "solid";
    s.pen.colour = SolidColour(sl.att, sl.Color);
    s.pen.width = kSolid2WidthPx;
    s.extra = "data-points=\"2\"";
    s.path.MoveTo(a);
    s.path.LineTo(b);
    shapes.push_back(std::move(s));
    return true;
  }

  bool AddPolygon(const TJgEntAttr& att, int32_t value, std::vector<Pt> pts) {
    for (const Pt& p : pts) {
      if (!Ok(p)) return false;
    }
    Shape s;
    s.kind = Shape::FillPath;
    s.cls = "solid";
    s.pen.colour = SolidColour(att, value);
    s.extra = "data-points=\"" + IntStr(static_cast<int64_t>(pts.size())) + "\"";
    s.path.MoveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) s.path.LineTo(pts[i]);
    s.path.Close();
    shapes.push_back(std::move(s));
    return true;
  }

  // The sweep of a circular solid: da degrees from sa, clockwise when
  // negative; 0 or a whole turn or more is the whole ellipse.
  static double SolidSweep(double da, bool& whole) {
    whole = std::fabs(da) <= 1e-9 || std::fabs(da) >= 360.0 - 1e-9;
    return whole ? 360.0 : da;
  }

  // "sc": a sector (centre, arc, centre); "se": a segment (arc closed by
  // its chord). The whole ellipse when the sweep is a full turn.
  bool AddSector(const TJgEntSldC& sc, const char* kind, bool chord) {
    const Pt c{sc.cx, sc.cy};
    if (!Ok(c) || !Ok(sc.cr) || sc.cr <= kTiny) return false;
    if (!Ok(sc.he) || std::fabs(sc.he) <= kTiny || !Ok(sc.ka) || !Ok(sc.sa) || !Ok(sc.da)) return false;
    bool whole = false;
    const double sweep = SolidSweep(sc.da, whole);
    Shape s;
    s.kind = Shape::FillPath;
    s.cls = "solid";
    s.pen.colour = SolidColour(sc.att, sc.Color);
    s.extra = std::string("data-kind=\"") + kind + "\" data-code=\"" + IntStr(sc.fl) + "\"";
    if (whole || chord) {
      s.path.MoveTo(EllipsePoint(c, sc.cr, sc.he, sc.ka, sc.sa));
    } else {
      s.path.MoveTo(c);
      s.path.LineTo(EllipsePoint(c, sc.cr, sc.he, sc.ka, sc.sa));
    }
    s.path.ArcTo(c, sc.cr, sc.he, sc.ka, sc.sa, sweep);
    s.path.Close();
    shapes.push_back(std::move(s));
    return true;
  }

  // "so", "sg": the ring between ri and cr over the sweep (the whole ring
  // for a full turn), both edges flattened and turned alike.
  bool AddRing(const TJgEntSldD& sd, const char* kind) {
    const Pt c{sd.cx, sd.cy};
    if (!Ok(c) || !Ok(sd.cr) || sd.cr <= kTiny || !Ok(sd.ri) || sd.ri < 0.0) return false;
    if (!Ok(sd.he) || std::fabs(sd.he) <= kTiny || !Ok(sd.ka) || !Ok(sd.sa) || !Ok(sd.da)) return false;
    const double ro = std::max(sd.cr, sd.ri), ri = std::min(sd.cr, sd.ri);
    bool whole = false;
    const double sweep = SolidSweep(sd.da, whole);
    Shape s;
    s.kind = Shape::FillPath;
    s.cls = "solid";
    s.pen.colour = SolidColour(sd.att, sd.Color);
    s.extra = std::string("data-kind=\"") + kind + "\"";
    s.path.MoveTo(EllipsePoint(c, ro, sd.he, sd.ka, sd.sa));
    s.path.ArcTo(c, ro, sd.he, sd.ka, sd.sa, sweep);
    if (whole) {
      s.path.Close();
      if (ri > kTiny) {
        s.path.MoveTo(EllipsePoint(c, ri, sd.he, sd.ka, sd.sa));
        s.path.ArcTo(c, ri, sd.he, sd.ka, sd.sa, -sweep);
        s.path.Close();
      }
      s.evenodd = true;
    } else if (ri > kTiny) {
      s.path.LineTo(EllipsePoint(c, ri, sd.he, sd.ka, sd.sa + sweep));
      s.path.ArcTo(c, ri, sd.he, sd.ka, sd.sa + sweep, -sweep);
      s.path.Close();
    } else {
      s.path.LineTo(c);
      s.path.Close();
    }
    shapes.push_back(std::move(s));
    return true;
  }
};

// The indicated points of the base file: the line through points 1..n up
// to the first gap goes first (underneath), the numbered points last.
void AddBase(const TJGdata& base, std::vector<Shape>& under, std::vector<Shape>& over) {
  const size_t n = base.IPoints.size();
  Shape line;
  line.kind = Shape::StrokePath;
  line.cls = "base-line";
  line.pen.colour = kBaseGrey;
  line.pen.width = 1.0;
  int run = 0;
  for (size_t i = 1; i < n && base.IPoints[i].flg; ++i) {
    const Pt p{base.IPoints[i].x, base.IPoints[i].y};
    if (!Ok(p)) break;
    run == 0 ? line.path.MoveTo(p) : line.path.LineTo(p);
    ++run;
  }
  if (run >= 2) under.push_back(std::move(line));

  // Points at the same place (a closed figure ends where it starts) share
  // one label, "1,6", so that the numbers stay readable.
  std::vector<Shape> labels;
  for (size_t i = 1; i < n; ++i) {
    const TJgIndPoint& ip = base.IPoints[i];
    const Pt p{ip.x, ip.y};
    if (!ip.flg || !Ok(p)) continue;
    Shape dot;
    dot.kind = Shape::Dot;
    dot.cls = "base-point";
    dot.pen.colour = kBaseInk;
    dot.c = p;
    dot.size_px = 3.0;
    dot.extra = "data-n=\"" + IntStr(static_cast<int64_t>(i)) + "\"";
    over.push_back(std::move(dot));
    const std::string number = IntStr(static_cast<int64_t>(i));
    auto same = std::find_if(labels.begin(), labels.end(), [&](const Shape& l) {
      return std::fabs(l.c.x - p.x) <= kTiny && std::fabs(l.c.y - p.y) <= kTiny;
    });
    if (same != labels.end()) {
      same->text += "," + number;
      continue;
    }
    Shape label;
    label.kind = Shape::Label;
    label.cls = "base-label";
    label.pen.colour = kBaseInk;
    label.c = p;
    label.size_px = 11.0;
    label.text = number;
    labels.push_back(std::move(label));
  }
  for (Shape& l : labels) over.push_back(std::move(l));
}

// ---- Framing ----------------------------------------------------------------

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

// ---- SVG output -------------------------------------------------------------

// Approximate width in ems of escaped UTF-8 text: 1 em for characters from
// U+1100 up (CJK and other wide scripts), 0.6 em for the rest; an entity
// counts as several characters, which errs on the generous side.
double EmWidth(const std::string& utf8) {
  double w = 0.0;
  for (unsigned char c : utf8) {
    if (c >= 0x80 && c < 0xC0) continue;  // continuation byte
    w += c >= 0xE1 ? 1.0 : 0.6;
  }
  return w;
}

class Writer {
 public:
  Writer(const Box& box, const std::vector<const std::vector<Shape>*>& lists) {
    if (!box.any) {
      width_ = height_ = kEmptySide;
      return;
    }
    x0_ = box.x0;
    y1_ = box.y1;
    const double w = box.x1 - box.x0, h = box.y1 - box.y0;
    const double side = std::max(w, h);
    scale_ = side > 0.0 ? kMaxSide / side : 1.0;
    width_ = w * scale_ + 2 * kMargin;
    height_ = h * scale_ + 2 * kMargin;
    FitPixelItems(lists);
  }

  double scale() const { return scale_; }
  double width() const { return width_; }
  double height() const { return height_; }

  Pt Map(Pt p) const { return {left_ + (p.x - x0_) * scale_, top_ + (y1_ - p.y) * scale_}; }

  std::string PathData(const Path& path) const {
    std::string d;
    for (const Seg& s : path.segs) {
      if (!d.empty()) d += ' ';
      if (s.kind == Seg::Close) {
        d += 'Z';
        continue;
      }
      const Pt q = Map(s.p);
      if (s.kind == Seg::Move) {
        d += "M " + Num(q.x) + " " + Num(q.y);
      } else if (s.kind == Seg::Line) {
        d += "L " + Num(q.x) + " " + Num(q.y);
      } else {
        // y is flipped on screen: the major axis turns by -ka and a sweep
        // that runs counter-clockwise in the drawing runs towards negative
        // angles on screen (SVG sweep flag 0). A negative flatness mirrors
        // the ellipse and so reverses the sense.
        const bool ccw = (s.sweep > 0) == (s.he > 0);
        const double phi = -std::fmod(s.ka, 360.0);
        d += "A " + Num(s.r * scale_) + " " + Num(std::fabs(s.he) * s.r * scale_) + " " + Num(phi) +
             (std::fabs(s.sweep) > 180.0 ? " 1" : " 0") + (ccw ? " 0 " : " 1 ") + Num(q.x) + " " +
             Num(q.y);
      }
    }
    return d;
  }

  static std::string StrokeAttrs(const Pen& pen) {
    std::string a = "stroke=\"" + pen.colour + "\" stroke-width=\"" + Num(pen.width) + "\"";
    if (!pen.dash.empty()) {
      const double k = std::max(1.0, pen.width);
      a += " stroke-dasharray=\"";
      for (size_t i = 0; i < pen.dash.size(); ++i) a += (i ? " " : "") + Num(pen.dash[i] * k);
      a += "\"";
    }
    return a;
  }

  void Write(const Shape& s, std::string& out) const {
    std::string cls = " class=\"" + s.cls + "\"";
    if (!s.extra.empty()) cls += " " + s.extra;
    if (!s.parts.empty()) {
      out += "<g" + cls + ">\n";
      for (const Shape& p : s.parts) Write(p, out);
      out += "</g>\n";
      return;
    }
    switch (s.kind) {
      case Shape::StrokePath:
        if (s.path.segs.size() == 2 && s.path.segs[0].kind == Seg::Move && s.path.segs[1].kind == Seg::Line) {
          const Pt a = Map(s.path.segs[0].p), b = Map(s.path.segs[1].p);
          out += "<line" + cls + " x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) +
                 "\" y2=\"" + Num(b.y) + "\" " + StrokeAttrs(s.pen) + "/>\n";
        } else {
          out += "<path" + cls + " d=\"" + PathData(s.path) + "\" " + StrokeAttrs(s.pen) + "/>\n";
        }
        break;
      case Shape::FillPath:
        out += "<path" + cls + " d=\"" + PathData(s.path) + "\" fill=\"" + s.pen.colour + "\"" +
               (s.evenodd ? " fill-rule=\"evenodd\"" : "") + "/>\n";
        break;
      case Shape::Circle: {
        const Pt c = Map(s.c);
        out += "<circle" + cls + " cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" +
               Num(s.r * scale_) + "\" " + StrokeAttrs(s.pen) + "/>\n";
        break;
      }
      case Shape::Text: {
        const Pt a = Map(s.c);
        static const char* kAnchor[3] = {"start", "middle", "end"};
        const double dy = s.height * scale_ * s.valign / 2.0;
        const bool turned = std::fabs(s.angle) > 1e-9;
        const bool stretched = std::fabs(s.xscale - 1.0) > 1e-3;
        // In the text's own frame the anchor is the origin, so the vertical
        // shift of the base point and the stretch act along the text.
        const bool framed = turned || stretched;
        out += "<text" + cls + " x=\"" + (framed ? "0" : Num(a.x)) + "\" y=\"" + Num((framed ? 0 : a.y) + dy) +
               "\" font-size=\"" + Num(s.height * scale_) + "\" font-family=\"" + kFontFamily + "\" fill=\"" +
               s.pen.colour + "\" stroke=\"none\" text-anchor=\"" + kAnchor[s.halign] + "\"";
        if (framed) {
          out += " transform=\"translate(" + Num(a.x) + " " + Num(a.y) + ")";
          if (turned) out += " rotate(" + Num(-s.angle) + ")";
          if (stretched) out += " scale(" + Num(s.xscale) + " 1)";
          out += "\"";
        }
        out += " xml:space=\"preserve\">" + s.text + "</text>\n";
        break;
      }
      case Shape::Dot: {
        const Pt c = Map(s.c);
        out += "<circle" + cls + " cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(s.size_px) +
               "\" fill=\"" + s.pen.colour + "\" stroke=\"none\"/>\n";
        break;
      }
      case Shape::Mark:
        WriteMark(s, cls, out);
        break;
      case Shape::Block: {
        const Pt c = Map(s.c);
        const double h = s.size_px / 2.0;
        out += "<g" + cls + ">";
        out += "<rect x=\"" + Num(c.x - h) + "\" y=\"" + Num(c.y - h) + "\" width=\"" + Num(s.size_px) +
               "\" height=\"" + Num(s.size_px) + "\" stroke=\"" + s.pen.colour + "\" stroke-width=\"1\"/>";
        if (!s.text.empty()) {
          out += "<text x=\"" + Num(c.x + h + 2) + "\" y=\"" + Num(c.y - h) + "\" font-size=\"10\" font-family=\"" +
                 kFontFamily + "\" fill=\"" + s.pen.colour + "\" stroke=\"none\" xml:space=\"preserve\">" +
                 s.text + "</text>";
        }
        out += "</g>\n";
        break;
      }
      case Shape::Label: {
        const Pt c = Map(s.c);
        out += "<text" + cls + " x=\"" + Num(c.x + 5) + "\" y=\"" + Num(c.y - 5) + "\" font-size=\"" +
               Num(s.size_px) + "\" font-family=\"" + kFontFamily + "\" fill=\"" + s.pen.colour +
               "\" stroke=\"none\">" + s.text + "</text>\n";
        break;
      }
    }
  }

 private:
  double x0_ = 0.0, y1_ = 0.0, scale_ = 1.0, width_ = 0.0, height_ = 0.0;
  double left_ = kMargin, top_ = kMargin;

  // The extent in pixels of a symbol or label drawn at a fixed size, or
  // false for shapes that scale with the drawing.
  bool PixelExtent(const Shape& s, double& x0, double& y0, double& x1, double& y1) const {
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

  // Items sized in pixels may reach past the margin; the picture then grows
  // on that side so that they keep a few pixels from its edge.
  void FitPixelItems(const std::vector<const std::vector<Shape>*>& lists) {
    constexpr double kInner = 4.0;
    double grow_l = 0.0, grow_t = 0.0, grow_r = 0.0, grow_b = 0.0;
    std::vector<const Shape*> todo;
    for (const auto* list : lists) {
      for (const Shape& s : *list) todo.push_back(&s);
    }
    while (!todo.empty()) {
      const Shape* s = todo.back();
      todo.pop_back();
      for (const Shape& p : s->parts) todo.push_back(&p);
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (!PixelExtent(*s, x0, y0, x1, y1)) continue;
      grow_l = std::max(grow_l, kInner - x0);
      grow_t = std::max(grow_t, kInner - y0);
      grow_r = std::max(grow_r, x1 - (width_ - kInner));
      grow_b = std::max(grow_b, y1 - (height_ - kInner));
    }
    left_ += grow_l;
    top_ += grow_t;
    width_ += grow_l + grow_r;
    height_ += grow_t + grow_b;
  }

  // Our own symbols, sized in pixels and turned by the mark's angle: by the
  // code modulo 4 a cross, a circle, a triangle or a square; negative codes
  // are filled.
  void WriteMark(const Shape& s, const std::string& cls, std::string& out) const {
    const Pt c = Map(s.c);
    const double h = s.size_px / 2.0;
    const int shape = static_cast<int>(std::abs(static_cast<int64_t>(s.code)) % 4);
    const bool filled = s.code < 0 && shape != 0;
    const std::string paint = "stroke=\"" + s.pen.colour + "\" stroke-width=\"1\" fill=\"" +
                              (filled ? s.pen.colour : std::string("none")) + "\"";
    out += "<g" + cls + " transform=\"translate(" + Num(c.x) + " " + Num(c.y) + ")";
    if (std::fabs(s.angle) > 1e-9) out += " rotate(" + Num(-s.angle) + ")";
    out += "\">";
    switch (shape) {
      case 0:
        out += "<path d=\"M " + Num(-h) + " 0 L " + Num(h) + " 0 M 0 " + Num(-h) + " L 0 " + Num(h) + "\" " +
               paint + "/>";
        break;
      case 1:
        out += "<circle cx=\"0\" cy=\"0\" r=\"" + Num(h) + "\" " + paint + "/>";
        break;
      case 2:
        out += "<path d=\"M 0 " + Num(-h) + " L " + Num(h) + " " + Num(h) + " L " + Num(-h) + " " + Num(h) +
               " Z\" " + paint + "/>";
        break;
      default:
        out += "<rect x=\"" + Num(-h) + "\" y=\"" + Num(-h) + "\" width=\"" + Num(2 * h) + "\" height=\"" +
               Num(2 * h) + "\" " + paint + "/>";
        break;
    }
    out += "</g>\n";
  }
};

}  // namespace

double StrokeWidthPx(int32_t wid) {
  if (wid <= 0) return 1.0;
  return std::clamp(wid / 20.0, 1.0, 12.0);
}

std::vector<double> DashPattern(int32_t ltp) {
  switch (ltp) {
    case 2: return {6, 3};                       // dotted 1
    case 3: return {10, 4};                      // dotted 2
    case 4: return {2, 3};                       // dotted 3
    case 5: return {14, 3, 2, 3};                // chain 1
    case 6: return {22, 4, 3, 4};                // chain 2
    case 7: return {14, 3, 2, 3, 2, 3};          // double chain 1
    case 8: return {22, 4, 3, 4, 3, 4};          // double chain 2
    case 9: return {1, 3};                       // auxiliary
    case 16: return {12, 6};                     // double length of 2
    case 17: return {20, 8};                     // double length of 3
    case 18: return {28, 6, 4, 6};               // double length of 5
    case 19: return {28, 6, 4, 6, 4, 6};         // double length of 7
    case 32: return {6, 3};                      // dashed
    case 33: return {6, 8};                      // spaced dashes
    case 34: return {24, 3, 2, 3};               // long chain
    case 35: return {24, 3, 2, 3, 2, 3};         // long double chain
    case 36: return {24, 3, 2, 3, 2, 3, 2, 3};   // long triple chain
    case 37: return {2, 3};                      // dotted
    case 38: return {14, 3, 2, 3};               // chain
    case 39: return {14, 3, 2, 3, 2, 3};         // double chain
    case 40: return {8, 3, 2, 3};                // short chain
    case 41: return {8, 3, 8, 3, 2, 3};          // short chain, two dashes
    case 42: return {8, 3, 2, 3, 2, 3};          // short double chain
    case 43: return {8, 3, 8, 3, 2, 3, 2, 3};    // short double chain, two dashes
    case 44: return {8, 3, 2, 3, 2, 3, 2, 3};    // short triple chain
    case 45: return {8, 3, 8, 3, 2, 3, 2, 3, 2, 3};  // short triple chain, two dashes
    default:
      break;
  }
  if (ltp >= 47 && ltp <= 62) return {5, 2, 1, 2};  // user-defined types: shape unknown
  return {};  // 1, random lines 11-15, 31, 46 and anything unknown: solid
}

std::string ColourHex(int32_t value) {
  if (value < 0 || value > 0xFFFFFF) value = 0;
  static const char* kHex = "0123456789abcdef";
  const int r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
  std::string s = "#";
  for (int v : {r, g, b}) {
    s += kHex[v >> 4];
    s += kHex[v & 15];
  }
  return s;
}

std::string RenderSvg(const TJGdata& drawing, const TJGdata* base, RenderStats* stats) {
  Builder b(drawing);
  b.AddEntities();
  std::vector<Shape> under, over;
  if (base) AddBase(*base, under, over);

  const std::vector<const std::vector<Shape>*> lists = {&under, &b.shapes, &over};
  Box box;
  for (const auto* list : lists) {
    for (const Shape& s : *list) AddShapeToBox(s, box);
  }
  const Writer w(box, lists);

  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(w.width()) +
         "\" height=\"" + Num(w.height()) + "\" viewBox=\"0 0 " + Num(w.width()) + " " + Num(w.height()) + "\"";
  if (box.any) {
    out += " data-x0=\"" + ExactNum(box.x0) + "\" data-y0=\"" + ExactNum(box.y0) + "\" data-x1=\"" +
           ExactNum(box.x1) + "\" data-y1=\"" + ExactNum(box.y1) + "\" data-px-per-unit=\"" +
           ExactNum(w.scale()) + "\"";
  }
  out += ">\n";
  out += "<desc>Drawing preview: " + IntStr(b.stats.drawn) + " entities drawn, " + IntStr(b.stats.skipped) +
         " left out; y points up as in the drawing.</desc>\n";
  out += "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + Num(w.width()) + "\" height=\"" +
         Num(w.height()) + "\" fill=\"#ffffff\"/>\n";
  out += "<g fill=\"none\" stroke-linejoin=\"round\">\n";
  for (const auto* list : lists) {
    for (const Shape& s : *list) w.Write(s, out);
  }
  out += "</g>\n</svg>\n";
  if (stats) *stats = b.stats;
  return out;
}

}  // namespace jgtool::preview
