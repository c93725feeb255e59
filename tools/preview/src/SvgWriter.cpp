// SVG output: the document's head and tail, and one element per shape, in
// the frame's screen pixels.
#include "SvgWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "preview/Style.h"

namespace preview {
namespace {

// Appends SVG text for one shape at a time to a string that the caller owns and empties. Head
// opens the svg element and a group that Tail closes, so the order is Head, Write for each shape,
// then Tail. Write chooses the element by the shape's kind, maps positions through the frame and
// multiplies lengths in drawing units by its scale; pixel sizes go out unscaled. The frame must be
// fitted before Head, which writes the final width and height.
constexpr const char* kFontFamily = "'Noto Sans CJK JP', 'Noto Sans', sans-serif";

}  // namespace

// Rounds to three decimals and cuts trailing zeros: 12.5004 becomes 12.5 and 3.0 becomes 3.
// to_chars ignores the locale, so the decimal separator stays a point.
std::string Num(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  std::string s(buf, res.ptr);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A small negative such as -0.0004 rounds to -0.000, which the cutting above leaves as -0.
  if (s == "-0") s = "0";
  return s;
}

// Shortest text that reads back as the same double.
std::string ExactNum(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

SvgWriter::SvgWriter(const Frame& frame) : frame_(frame) {}

void SvgWriter::Head(const Box& box, const RenderStats& stats, std::string& out) const {
  const Frame& w = frame_;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(w.width()) +
         "\" height=\"" + Num(w.height()) + "\" viewBox=\"0 0 " + Num(w.width()) + " " + Num(w.height()) + "\"";
  // An empty box has no extent to report. The values go out at full precision because Num would
  // turn a scale of 0.0004 into 0.
  if (box.any) {
    out += " data-x0=\"" + ExactNum(box.x0) + "\" data-y0=\"" + ExactNum(box.y0) + "\" data-x1=\"" +
           ExactNum(box.x1) + "\" data-y1=\"" + ExactNum(box.y1) + "\" data-px-per-unit=\"" +
           ExactNum(w.scale()) + "\"";
  }
  out += ">\n";
  // The counts must be complete before the head is written, so WriteSvg gathers them during its
  // bounding-box visit.
  out += "<desc>Drawing preview: " + std::to_string(stats.drawn) + " entities drawn, " +
         std::to_string(stats.skipped) + " left out; y points up as in the drawing.</desc>\n";
  out += "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + Num(w.width()) + "\" height=\"" +
         Num(w.height()) + "\" fill=\"#ffffff\"/>\n";
  // Elements inherit fill none from this group, so outlines stay hollow unless they set a fill
  // themselves.
  out += "<g fill=\"none\" stroke-linejoin=\"round\">\n";
}

std::string SvgWriter::PathData(const Path& path) const {
  std::string d;
  for (const Seg& s : path.segs) {
    if (!d.empty()) d += ' ';
    // Close carries no end point, so it is handled before anything is mapped.
    if (s.kind == Seg::Close) {
      d += 'Z';
      continue;
    }
    const Pt q = frame_.Map(s.p);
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
      // Whole turns are dropped: ka = 450 gives phi = -90.
      const double phi = -std::fmod(s.ka, 360.0);
      const double k = frame_.scale();
      // Radii take the scale but not the frame's offset. ArcTo has already split long sweeps, so a
      // whole ellipse arrives as three arcs of 120 degrees; a single arc ending where it starts
      // would draw nothing in SVG.
      d += "A " + Num(s.r * k) + " " + Num(std::fabs(s.he) * s.r * k) + " " + Num(phi) +
           (std::fabs(s.sweep) > 180.0 ? " 1" : " 0") + (ccw ? " 0 " : " 1 ") + Num(q.x) + " " + Num(q.y);
    }
  }
  return d;
}

// The pen's width is in pixels already and is not scaled. An empty dash pattern adds no attribute,
// which leaves the line solid.
std::string SvgWriter::StrokeAttrs(const Pen& pen) {
  std::string a = "stroke=\"" + pen.colour + "\" stroke-width=\"" + Num(pen.width) + "\"";
  if (!pen.dash.empty()) {
    const std::vector<double> dash = DashForWidth(pen.dash, pen.width);
    a += " stroke-dasharray=\"";
    for (size_t i = 0; i < dash.size(); ++i) a += (i ? " " : "") + Num(dash[i]);
    a += "\"";
  }
  return a;
}

void SvgWriter::Write(const Shape& s, std::string& out) const {
  std::string cls = " class=\"" + s.cls + "\"";
  if (!s.extra.empty()) cls += " " + s.extra;
  // A shape with parts is only a group: its own kind and path are ignored. A dimension has kind
  // StrokePath and no segments, so without this return an empty path would follow its parts.
  if (!s.parts.empty()) {
    out += "<g" + cls + ">\n";
    for (const Shape& p : s.parts) Write(p, out);
    out += "</g>\n";
    return;
  }
  switch (s.kind) {
    case Shape::StrokePath:
      if (s.path.segs.size() == 2 && s.path.segs[0].kind == Seg::Move && s.path.segs[1].kind == Seg::Line) {
        const Pt a = frame_.Map(s.path.segs[0].p), b = frame_.Map(s.path.segs[1].p);
        out += "<line" + cls + " x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) +
               "\" y2=\"" + Num(b.y) + "\" " + StrokeAttrs(s.pen) + "/>\n";
      } else {
        out += "<path" + cls + " d=\"" + PathData(s.path) + "\" " + StrokeAttrs(s.pen) + "/>\n";
      }
      break;
    case Shape::FillPath:
      // The even-odd rule leaves the inner outline of a whole ring as a hole, whichever way it
      // runs.
      out += "<path" + cls + " d=\"" + PathData(s.path) + "\" fill=\"" + s.pen.colour + "\"" +
             (s.evenodd ? " fill-rule=\"evenodd\"" : "") + "/>\n";
      break;
    case Shape::Circle: {
      const Pt c = frame_.Map(s.c);
      out += "<circle" + cls + " cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" +
             Num(s.r * frame_.scale()) + "\" " + StrokeAttrs(s.pen) + "/>\n";
      break;
    }
    case Shape::Text: {
      const Pt a = frame_.Map(s.c);
      // Indexed by halign, which AddText keeps within 0 to 2 by taking cc % 3.
      static const char* kAnchor[3] = {"start", "middle", "end"};
      // Screen y points down, so a positive shift lowers the baseline: a 20 px text with valign 1
      // moves down 10 px.
      const double dy = s.height * frame_.scale() * s.valign / 2.0;
      const bool turned = std::fabs(s.angle) > 1e-9;
      const bool stretched = std::fabs(s.xscale - 1.0) > 1e-3;
      // In the text's own frame the anchor is the origin, so the vertical
      // shift of the base point and the stretch act along the text.
      const bool framed = turned || stretched;
      out += "<text" + cls + " x=\"" + (framed ? "0" : Num(a.x)) + "\" y=\"" + Num((framed ? 0 : a.y) + dy) +
             "\" font-size=\"" + Num(s.height * frame_.scale()) + "\" font-family=\"" + kFontFamily +
             "\" fill=\"" + s.pen.colour + "\" stroke=\"none\" text-anchor=\"" + kAnchor[s.halign] + "\"";
      if (framed) {
        // SVG applies the rightmost transform first: the text is stretched along its baseline,
        // then turned, then moved to the anchor. The angle is negated because y is flipped.
        out += " transform=\"translate(" + Num(a.x) + " " + Num(a.y) + ")";
        if (turned) out += " rotate(" + Num(-s.angle) + ")";
        if (stretched) out += " scale(" + Num(s.xscale) + " 1)";
        out += "\"";
      }
      out += " xml:space=\"preserve\">" + s.text + "</text>\n";
      break;
    }
    case Shape::Dot: {
      const Pt c = frame_.Map(s.c);
      // Here size_px is the radius, so a dot of size 2 is 4 px wide; for blocks and marks it is
      // the full width.
      out += "<circle" + cls + " cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(s.size_px) +
             "\" fill=\"" + s.pen.colour + "\" stroke=\"none\"/>\n";
      break;
    }
    case Shape::Mark:
      WriteMark(s, cls, out);
      break;
    case Shape::Block: {
      const Pt c = frame_.Map(s.c);
      const double h = s.size_px / 2.0;
      out += "<g" + cls + ">";
      out += "<rect x=\"" + Num(c.x - h) + "\" y=\"" + Num(c.y - h) + "\" width=\"" + Num(s.size_px) +
             "\" height=\"" + Num(s.size_px) + "\" stroke=\"" + s.pen.colour + "\" stroke-width=\"1\"/>";
      if (!s.text.empty()) {
        // With size 6 and the centre at (100, 100), the name starts at x = 105 with its baseline
        // at y = 97, level with the square's top edge.
        out += "<text x=\"" + Num(c.x + h + 2) + "\" y=\"" + Num(c.y - h) + "\" font-size=\"10\" font-family=\"" +
               kFontFamily + "\" fill=\"" + s.pen.colour + "\" stroke=\"none\" xml:space=\"preserve\">" +
               s.text + "</text>";
      }
      out += "</g>\n";
      break;
    }
    case Shape::Label: {
      const Pt c = frame_.Map(s.c);
      // The offset up and to the right keeps the number clear of the 3 px dot that AddBase puts at
      // the same point.
      out += "<text" + cls + " x=\"" + Num(c.x + 5) + "\" y=\"" + Num(c.y - 5) + "\" font-size=\"" +
             Num(s.size_px) + "\" font-family=\"" + kFontFamily + "\" fill=\"" + s.pen.colour +
             "\" stroke=\"none\">" + s.text + "</text>\n";
      break;
    }
  }
}

// Our own symbols, sized in pixels and turned by the mark's angle: by the
// code modulo 4 a cross, a circle, a triangle or a square; negative codes
// are filled.
void SvgWriter::WriteMark(const Shape& s, const std::string& cls, std::string& out) const {
  const Pt c = frame_.Map(s.c);
  const double h = s.size_px / 2.0;
  // Widening to 64 bits first keeps abs defined for the lowest 32-bit code, which has no positive
  // counterpart. Code -5 gives 1, a filled circle.
  const int shape = static_cast<int>(std::abs(static_cast<int64_t>(s.code)) % 4);
  const bool filled = s.code < 0 && shape != 0;
  const std::string paint = "stroke=\"" + s.pen.colour + "\" stroke-width=\"1\" fill=\"" +
                            (filled ? s.pen.colour : std::string("none")) + "\"";
  // The symbol is drawn about the origin and placed by the group, so the rotation turns it about
  // its own position.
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
      // Negative y is up on screen, so the apex is on top: h = 4 gives (0, -4), (4, 4) and (-4,
      // 4).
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

// Closes what Head opened, innermost first. WriteSvg does not get here once the sink has failed.
void SvgWriter::Tail(std::string& out) const { out += "</g>\n</svg>\n"; }

}  // namespace preview
