// From the entities of a stored drawing to shapes: each entity that makes a
// picture becomes one shape (a dimension a group of two), in drawing units;
// entities with values that make no picture are left out.
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "TextMetrics.h"
#include "XmlText.h"
#include "exchange/JGaibu.h"
#include "preview/Style.h"
#include "util/StrUtil.h"

namespace preview {
namespace {

constexpr double kSolid2WidthPx = 3.0;
constexpr double kPointDotPx = 2.0;
constexpr const char* kBaseGrey = "#a0a0a0";
constexpr const char* kBaseInk = "#404040";

// ---- From entities to shapes ---------------------------------------------

// The shapes of one entity, appended to out.
class EntityShapes {
 public:
  EntityShapes(const TJGdata& jg, std::vector<Shape>& out) : jg_(jg), out_(out) {}

  // True when the entity is drawn; false, appending nothing, when it makes
  // no picture or the index entry leads nowhere.
  bool Add(const TJgEntNo& e) {
    switch (e.yn) {
      case kEntLine:
        if (auto* p = At(jg_.EntLine, jg_.EntLineN, e.no)) return AddLine(*p, "line", out_);
        break;
      case kEntCirc:
        if (auto* p = At(jg_.EntCirc, jg_.EntCircN, e.no)) return AddCircle(*p);
        break;
      case kEntArc:
        if (auto* p = At(jg_.EntArc, jg_.EntArcN, e.no)) return AddArc(*p);
        break;
      case kEntText:
        if (auto* p = At(jg_.EntText, jg_.EntTextN, e.no)) return AddText(*p, "text", out_);
        break;
      case kEntPnt:
        if (auto* p = At(jg_.EntPnt, jg_.EntPntN, e.no)) return AddPoint(*p);
        break;
      case kEntMark:
        if (auto* p = At(jg_.EntMark, jg_.EntMarkN, e.no)) return AddMark(*p);
        break;
      case kEntDim:
        if (auto* p = At(jg_.EntDim, jg_.EntDimN, e.no)) return AddDim(*p);
        break;
      case kEntBlk:
        if (auto* p = At(jg_.EntBlk, jg_.EntBlkN, e.no)) return AddBlock(*p);
        break;
      case kEntSld2:
        if (auto* p = At(jg_.EntSld2, jg_.EntSld2N, e.no)) return AddSolid2(*p);
        break;
      case kEntSld3:
        if (auto* p = At(jg_.EntSld3, jg_.EntSld3N, e.no)) {
          return AddPolygon(p->att, p->Color, {{p->x1, p->y1}, {p->x2, p->y2}, {p->x3, p->y3}});
        }
        break;
      case kEntSld4:
        if (auto* p = At(jg_.EntSld4, jg_.EntSld4N, e.no)) {
          return AddPolygon(p->att, p->Color,
                            {{p->x1, p->y1}, {p->x2, p->y2}, {p->x3, p->y3}, {p->x4, p->y4}});
        }
        break;
      case kEntSldC:
        if (auto* p = At(jg_.EntSldC, jg_.EntSldCN, e.no)) return AddSector(*p, "sc", false);
        break;
      case kEntSldE:
        if (auto* p = At(jg_.EntSldE, jg_.EntSldEN, e.no)) return AddSector(*p, "se", true);
        break;
      case kEntSldO:
        if (auto* p = At(jg_.EntSldO, jg_.EntSldON, e.no)) return AddRing(*p, "so");
        break;
      case kEntSldG:
        if (auto* p = At(jg_.EntSldG, jg_.EntSldGN, e.no)) return AddRing(*p, "sg");
        break;
      default:
        break;
    }
    return false;  // an index entry that leads nowhere
  }

 private:
  const TJGdata& jg_;
  std::vector<Shape>& out_;

  template <class T>
  const T* At(const std::vector<T>& arr, int32_t count, int32_t no) const {
    if (no < 0 || no >= count || static_cast<size_t>(no) >= arr.size()) return nullptr;
    return &arr[static_cast<size_t>(no)];
  }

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
    return "data-col=\"" + std::to_string(att.Col) + "\" data-ltp=\"" + std::to_string(att.Ltp) +
           "\" data-wid=\"" + std::to_string(att.Wid) + "\"";
  }

  bool AddLine(const TJgEntLine& l, const char* cls, std::vector<Shape>& out) const {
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
    out.push_back(std::move(s));
    return true;
  }

  bool AddCircle(const TJgEntCircle& ci) const {
    const Pt c{ci.cx, ci.cy};
    if (!Ok(c) || !Ok(ci.cr) || ci.cr <= kTiny) return false;
    Shape s;
    s.kind = Shape::Circle;
    s.cls = "circle";
    s.pen = PenOf(ci.att);
    s.extra = AttrExtra(ci.att);
    s.c = c;
    s.r = ci.cr;
    out_.push_back(std::move(s));
    return true;
  }

  // The sweep from a to b counter-clockwise, in (0, 360]: equal angles, or
  // angles a whole number of turns apart, give the whole ellipse.
  static double CcwSweep(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d <= 1e-9) d += 360.0;
    return d;
  }

  bool AddArc(const TJgEntArc& ar) const {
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
    out_.push_back(std::move(s));
    return true;
  }

  // The layer group's scale turns a character size on the sheet into
  // drawing units; 1 when the file carried no scales.
  double GroupScale(int32_t lgrp) const {
    if (lgrp < 0 || lgrp > 15) return 1.0;
    const double v = jg_.LGrpScale[static_cast<size_t>(lgrp)];
    return (std::isfinite(v) && v > 0.0) ? v : 1.0;
  }

  bool AddText(const TJgEntText& t, const char* cls, std::vector<Shape>& out) const {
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
    s.extra = "data-kind=\"" + std::to_string(t.no) + "\" data-col=\"" + std::to_string(t.att.Col) + "\"";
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

  bool AddPoint(const TJgEntPnt& p) const {
    const Pt c{p.px, p.py};
    if (!Ok(c)) return false;
    Shape s;
    s.kind = Shape::Dot;
    s.cls = "point";
    s.pen.colour = ColourOf(p.att.Col);
    s.c = c;
    s.size_px = kPointDotPx;
    out_.push_back(std::move(s));
    return true;
  }

  bool AddMark(const TJgEntMark& m) const {
    const Pt c{m.px, m.py};
    if (!Ok(c) || !Ok(m.bai) || !Ok(m.ang)) return false;
    const double bai = std::fabs(m.bai) <= kTiny ? 1.0 : std::fabs(m.bai);
    Shape s;
    s.kind = Shape::Mark;
    s.cls = "mark";
    s.pen.colour = ColourOf(m.att.Col);
    s.extra = "data-code=\"" + std::to_string(m.cod) + "\"";
    s.c = c;
    s.angle = m.ang;
    s.code = m.cod;
    s.size_px = std::clamp(8.0 * bai, 3.0, 40.0);
    out_.push_back(std::move(s));
    return true;
  }

  bool AddDim(const TJgEntDim& d) const {
    Shape g;
    g.kind = Shape::StrokePath;  // a group; only its parts are drawn
    g.cls = "dim";
    const bool line = AddLine(d.lin, "dim-line", g.parts);
    const bool text = AddText(d.txt, "dim-text", g.parts);
    if (!line && !text) return false;
    out_.push_back(std::move(g));
    return true;
  }

  bool AddBlock(const TJgEntBlk& b) const {
    const Pt c{b.px, b.py};
    if (!Ok(c)) return false;
    Shape s;
    s.kind = Shape::Block;
    s.cls = "block";
    s.pen.colour = ColourOf(b.att.Col);
    s.c = c;
    s.size_px = 6.0;
    s.text = XmlText(b.nam);
    out_.push_back(std::move(s));
    return true;
  }

  bool AddSolid2(const TJgEntSld2& sl) const {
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
    out_.push_back(std::move(s));
    return true;
  }

  bool AddPolygon(const TJgEntAttr& att, int32_t value, std::vector<Pt> pts) const {
    for (const Pt& p : pts) {
      if (!Ok(p)) return false;
    }
    Shape s;
    s.kind = Shape::FillPath;
    s.cls = "solid";
    s.pen.colour = SolidColour(att, value);
    s.extra = "data-points=\"" + std::to_string(static_cast<int64_t>(pts.size())) + "\"";
    s.path.MoveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) s.path.LineTo(pts[i]);
    s.path.Close();
    out_.push_back(std::move(s));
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
  bool AddSector(const TJgEntSldC& sc, const char* kind, bool chord) const {
    const Pt c{sc.cx, sc.cy};
    if (!Ok(c) || !Ok(sc.cr) || sc.cr <= kTiny) return false;
    if (!Ok(sc.he) || std::fabs(sc.he) <= kTiny || !Ok(sc.ka) || !Ok(sc.sa) || !Ok(sc.da)) return false;
    bool whole = false;
    const double sweep = SolidSweep(sc.da, whole);
    Shape s;
    s.kind = Shape::FillPath;
    s.cls = "solid";
    s.pen.colour = SolidColour(sc.att, sc.Color);
    s.extra = std::string("data-kind=\"") + kind + "\" data-code=\"" + std::to_string(sc.fl) + "\"";
    if (whole || chord) {
      s.path.MoveTo(EllipsePoint(c, sc.cr, sc.he, sc.ka, sc.sa));
    } else {
      s.path.MoveTo(c);
      s.path.LineTo(EllipsePoint(c, sc.cr, sc.he, sc.ka, sc.sa));
    }
    s.path.ArcTo(c, sc.cr, sc.he, sc.ka, sc.sa, sweep);
    s.path.Close();
    out_.push_back(std::move(s));
    return true;
  }

  // "so", "sg": the ring between ri and cr over the sweep (the whole ring
  // for a full turn), both edges flattened and turned alike.
  bool AddRing(const TJgEntSldD& sd, const char* kind) const {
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
    out_.push_back(std::move(s));
    return true;
  }
};

}  // namespace

ShapeBuilder::ShapeBuilder(const TJGdata& drawing) : jg_(drawing) {}

size_t ShapeBuilder::EntityCount() const {
  return std::min(static_cast<size_t>(std::max(jg_.EntN, 0)), jg_.EntNo.size());
}

bool ShapeBuilder::AddEntity(size_t k, std::vector<Shape>& out) const {
  return EntityShapes(jg_, out).Add(jg_.EntNo[k]);
}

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
    dot.extra = "data-n=\"" + std::to_string(static_cast<int64_t>(i)) + "\"";
    over.push_back(std::move(dot));
    const std::string number = std::to_string(static_cast<int64_t>(i));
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

}  // namespace preview
