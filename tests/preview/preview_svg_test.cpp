// The preview renderer: the SVG drawn from small command files, checked
// element by element.
//
// One file for the whole renderer: the tests share the small SVG parser at
// the top, and each group below is a short table per entity kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JGaibu.h"
#include "platform/TextFile.h"
#include "preview/Render.h"
#include "preview/Style.h"
#include "util/Utf.h"

using preview::RenderSvg;

namespace {

const std::string kDir = std::string(VEMORA_TEST_DATA_DIR) + "/preview/";

struct Element {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string text;  // character data directly inside, as written (entities not decoded)
  std::string parent;

  double Num(const std::string& key) const {
    auto it = attrs.find(key);
    EXPECT_NE(it, attrs.end()) << name << " has no " << key;
    return it == attrs.end() ? NAN : std::stod(it->second);
  }
  std::string Attr(const std::string& key) const {
    auto it = attrs.find(key);
    return it == attrs.end() ? std::string() : it->second;
  }
};

// A small scanner for the SVG we write: elements with quoted attributes,
// character data, the XML declaration and comments. Sets well_formed to
// false on a mismatched or unclosed tag or a stray "<" or "&" in text.
std::vector<Element> Parse(const std::string& s, bool& well_formed) {
  std::vector<Element> out;
  std::vector<size_t> open;
  well_formed = true;
  size_t i = 0;
  auto bad = [&] { well_formed = false; };
  while (i < s.size()) {
    if (s[i] != '<') {
      const size_t end = s.find('<', i);
      const std::string text = s.substr(i, end == std::string::npos ? std::string::npos : end - i);
      for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '&') {
          const size_t semi = text.find(';', k);
          const std::string ent = text.substr(k, semi == std::string::npos ? 0 : semi - k + 1);
          if (ent != "&amp;" && ent != "&lt;" && ent != "&gt;" && ent != "&quot;" && ent != "&apos;") bad();
        }
      }
      if (!open.empty()) out[open.back()].text += text;
      if (end == std::string::npos) break;
      i = end;
      continue;
    }
    if (s.compare(i, 2, "<?") == 0) {
      i = s.find("?>", i) + 2;
      continue;
    }
    if (s.compare(i, 4, "<!--") == 0) {
      i = s.find("-->", i) + 3;
      continue;
    }
    const size_t close = s.find('>', i);
    if (close == std::string::npos) {
      bad();
      break;
    }
    std::string tag = s.substr(i + 1, close - i - 1);
    i = close + 1;
    if (!tag.empty() && tag[0] == '/') {
      if (open.empty() || out[open.back()].name != tag.substr(1)) bad();
      if (!open.empty()) open.pop_back();
      continue;
    }
    const bool self_closing = !tag.empty() && tag.back() == '/';
    if (self_closing) tag.pop_back();
    Element e;
    size_t p = tag.find_first_of(" \n");
    e.name = tag.substr(0, p);
    e.parent = open.empty() ? "" : out[open.back()].name;
    while (p != std::string::npos && p < tag.size()) {
      p = tag.find_first_not_of(" \n", p);
      if (p == std::string::npos) break;
      const size_t eq = tag.find('=', p);
      if (eq == std::string::npos || eq + 1 >= tag.size() || tag[eq + 1] != '"') {
        bad();
        break;
      }
      const size_t endq = tag.find('"', eq + 2);
      if (endq == std::string::npos) {
        bad();
        break;
      }
      const std::string value = tag.substr(eq + 2, endq - eq - 2);
      if (value.find('<') != std::string::npos) bad();
      e.attrs[tag.substr(p, eq - p)] = value;
      p = endq + 1;
    }
    out.push_back(e);
    if (!self_closing) open.push_back(out.size() - 1);
  }
  if (!open.empty()) bad();
  return out;
}

struct Picture {
  std::string svg;
  std::vector<Element> elements;
  preview::RenderStats stats;

  std::vector<Element> OfClass(const std::string& cls) const {
    std::vector<Element> r;
    for (const auto& e : elements) {
      if (e.Attr("class") == cls) r.push_back(e);
    }
    return r;
  }
  const Element& Root() const { return elements.at(0); }
};

// Reads a fixture line by line through the library's reader, as jgtool does.
void Load(const std::string& file, TJGdata& jg) {
  platform::TextEncoding encoding{};
  EXPECT_EQ(platform::ReadTextLines(util::Utf8ToUtf16(kDir + file), encoding,
                                    [&](std::u16string_view line) { jg.ReadTempLine(line); }),
            platform::ReadOutcome::Read)
      << file;
}

Picture Render(const std::string& file, const std::string& base_file = "") {
  TJGdata jg;
  TJGdata base;
  Load(file, jg);
  if (!base_file.empty()) Load(base_file, base);
  Picture p;
  p.svg = RenderSvg(jg, base_file.empty() ? nullptr : &base, &p.stats);
  bool well_formed = false;
  p.elements = Parse(p.svg, well_formed);
  EXPECT_TRUE(well_formed) << p.svg;
  EXPECT_FALSE(p.elements.empty());
  if (!p.elements.empty()) {
    EXPECT_EQ(p.elements[0].name, "svg");
  }
  return p;
}

// The numbers of the "d" attribute after the command letter at index k.
std::vector<std::string> PathTokens(const std::string& d) {
  std::istringstream in(d);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  return t;
}

// The operations of a transform attribute: name and numbers.
std::vector<std::pair<std::string, std::vector<double>>> Transform(const std::string& t) {
  std::vector<std::pair<std::string, std::vector<double>>> ops;
  size_t i = 0;
  while (i < t.size()) {
    const size_t open = t.find('(', i), close = t.find(')', i);
    if (open == std::string::npos || close == std::string::npos) break;
    std::string name = t.substr(i, open - i);
    name.erase(0, name.find_first_not_of(' '));
    std::istringstream in(t.substr(open + 1, close - open - 1));
    std::vector<double> v;
    for (double d; in >> d;) v.push_back(d);
    ops.emplace_back(name, v);
    i = close + 1;
  }
  return ops;
}

}  // namespace

// The contents fill 800 px on their longer side inside a 32 px margin, and
// y grows upwards: the drawing's lowest point is at the bottom of the picture.
TEST(Preview, FramesTheContentsWithYUp) {
  const Picture p = Render("frame.txt");
  EXPECT_DOUBLE_EQ(p.Root().Num("width"), 864);
  EXPECT_DOUBLE_EQ(p.Root().Num("height"), 464);
  EXPECT_EQ(p.Root().Attr("viewBox"), "0 0 864 464");
  const auto lines = p.OfClass("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].Num("x1"), 32);
  EXPECT_DOUBLE_EQ(lines[0].Num("y1"), 432);  // (0, 0): bottom left
  EXPECT_DOUBLE_EQ(lines[0].Num("x2"), 832);
  EXPECT_DOUBLE_EQ(lines[0].Num("y2"), 32);   // (100, 50): top right
  EXPECT_EQ(lines[0].Attr("stroke"), "#000000");  // colour 2 displays black
  EXPECT_EQ(lines[0].Attr("stroke-width"), "1");
  EXPECT_EQ(lines[0].Attr("stroke-dasharray"), "");
  EXPECT_EQ(p.stats.drawn, 1);
  EXPECT_EQ(p.stats.skipped, 0);
}

// The rounded corner the program writes for a left turn: the arc runs from
// 270 to 0 degrees counter-clockwise, so it starts at the end of the first
// line and ends at the start of the second, bulging towards the lower right.
TEST(Preview, DrawsAFilletArcBetweenItsLinesInColourDashAndWidth) {
  const Picture p = Render("corner.txt");
  const double s = 800.0 / 90.0;  // contents 0..90 by 10..100
  auto X = [&](double x) { return 32 + x * s; };
  auto Y = [&](double y) { return 32 + (100 - y) * s; };

  const auto lines = p.OfClass("line");
  ASSERT_EQ(lines.size(), 2u);
  const auto arcs = p.OfClass("arc");
  ASSERT_EQ(arcs.size(), 1u);
  const auto d = PathTokens(arcs[0].Attr("d"));
  ASSERT_EQ(d.size(), 11u) << arcs[0].Attr("d");
  EXPECT_EQ(d[0], "M");
  EXPECT_NEAR(std::stod(d[1]), X(85), 1e-3);
  EXPECT_NEAR(std::stod(d[2]), Y(10), 1e-3);
  EXPECT_NEAR(std::stod(d[1]), lines[0].Num("x2"), 1e-3);  // joins the first line
  EXPECT_NEAR(std::stod(d[2]), lines[0].Num("y2"), 1e-3);
  EXPECT_EQ(d[3], "A");
  EXPECT_NEAR(std::stod(d[4]), 5 * s, 1e-3);
  EXPECT_NEAR(std::stod(d[5]), 5 * s, 1e-3);
  EXPECT_EQ(d[6], "0");
  EXPECT_EQ(d[7], "0");  // a quarter turn: the small arc
  EXPECT_EQ(d[8], "0");  // counter-clockwise in the drawing is towards negative angles on screen
  EXPECT_NEAR(std::stod(d[9]), X(90), 1e-3);
  EXPECT_NEAR(std::stod(d[10]), Y(15), 1e-3);
  EXPECT_NEAR(std::stod(d[9]), lines[1].Num("x1"), 1e-3);  // and the second
  EXPECT_NEAR(std::stod(d[10]), lines[1].Num("y1"), 1e-3);

  for (const Element& e : {lines[0], lines[1], arcs[0]}) {
    EXPECT_EQ(e.Attr("stroke"), "#c000c0");          // colour 5
    EXPECT_EQ(e.Attr("stroke-width"), "2.5");        // width 50: 0.5 mm
    EXPECT_EQ(e.Attr("stroke-dasharray"), "15 7.5");  // line type 2, scaled with the width
  }
}

// Flatness and tilt: the angles are taken on the circle of radius r before
// it is squeezed across its major axis and turned by the tilt.
TEST(Preview, ArcsHonourFlatnessTiltSweepAndMirroring) {
  const Picture p = Render("arcs.txt");
  const Element& root = p.Root();
  const double s = root.Num("data-px-per-unit");
  const double x0 = root.Num("data-x0"), y1 = root.Num("data-y1");
  auto X = [&](double x) { return 32 + (x - x0) * s; };
  auto Y = [&](double y) { return 32 + (y1 - y) * s; };
  const auto arcs = p.OfClass("arc");
  ASSERT_EQ(arcs.size(), 4u);

  // r 10, flatness 0.5, tilt 90: the major axis is vertical. Angle 0 lies
  // on it at (0, 10); angle 90 on the minor axis, turned, at (-5, 0).
  auto d = PathTokens(arcs[0].Attr("d"));
  ASSERT_EQ(d.size(), 11u);
  EXPECT_NEAR(std::stod(d[1]), X(0), 1e-3);
  EXPECT_NEAR(std::stod(d[2]), Y(10), 1e-3);
  EXPECT_NEAR(std::stod(d[4]), 10 * s, 1e-3);
  EXPECT_NEAR(std::stod(d[5]), 5 * s, 1e-3);
  EXPECT_EQ(d[6], "-90");
  EXPECT_EQ(d[8], "0");
  EXPECT_NEAR(std::stod(d[9]), X(-5), 1e-3);
  EXPECT_NEAR(std::stod(d[10]), Y(0), 1e-3);

  // 0 to 270: three quarters, split into pieces of at most 120 degrees,
  // ending at (0, -10).
  d = PathTokens(arcs[1].Attr("d"));
  ASSERT_EQ(d.size(), 3u + 3u * 8u);
  EXPECT_NEAR(std::stod(d.back()), Y(-10), 1e-3);
  EXPECT_NEAR(std::stod(d[d.size() - 2]), X(0), 1e-3);

  // Equal start and end angles: the whole circle, back at its start.
  d = PathTokens(arcs[2].Attr("d"));
  ASSERT_EQ(d.size(), 3u + 3u * 8u);
  EXPECT_NEAR(std::stod(d.back()), std::stod(d[2]), 1e-3);
  EXPECT_NEAR(std::stod(d[d.size() - 2]), std::stod(d[1]), 1e-3);

  // Flatness -1 mirrors the circle across its major axis: angle 90 lies at
  // (0, -10) and the arc runs clockwise (sweep flag 1).
  d = PathTokens(arcs[3].Attr("d"));
  ASSERT_EQ(d.size(), 11u);
  EXPECT_EQ(d[8], "1");
  EXPECT_NEAR(std::stod(d[9]), X(0), 1e-3);
  EXPECT_NEAR(std::stod(d[10]), Y(-10), 1e-3);

  EXPECT_EQ(arcs[0].Attr("stroke"), "#00c000");  // colour 3
}

TEST(Preview, TextsAreEscapedTurnedSizedAndAnchored) {
  const Picture p = Render("texts.txt");
  const double s = p.Root().Num("data-px-per-unit");
  const double x0 = p.Root().Num("data-x0"), y1 = p.Root().Num("data-y1");
  auto X = [&](double x) { return 32 + (x - x0) * s; };
  auto Y = [&](double y) { return 32 + (y1 - y) * s; };
  const auto texts = p.OfClass("text");
  ASSERT_EQ(texts.size(), 2u);

  const Element& up = texts[0];
  EXPECT_EQ(up.text, "x&lt;y &amp; &quot;z&quot; &apos;w&apos;&gt;");
  EXPECT_EQ(up.Attr("fill"), "#0000ff");  // the free size's colour 6, not the pen colour
  EXPECT_NEAR(up.Num("font-size"), 3 * s, 1e-3);
  EXPECT_EQ(up.Attr("text-anchor"), "start");
  // Direction (0, 1) points up the drawing: turned 90 degrees
  // counter-clockwise, which is -90 on screen, about the text's point
  // (10, 20). Half-width characters 1 unit wide (width 2) are narrower than
  // the font's own, so the text is squeezed along its direction.
  const auto t = Transform(up.Attr("transform"));
  ASSERT_EQ(t.size(), 3u) << up.Attr("transform");
  EXPECT_EQ(t[0].first, "translate");
  EXPECT_NEAR(t[0].second[0], X(10), 1e-3);
  EXPECT_NEAR(t[0].second[1], Y(20), 1e-3);
  EXPECT_EQ(t[1].first, "rotate");
  EXPECT_EQ(t[1].second, std::vector<double>{-90});
  EXPECT_EQ(t[2].first, "scale");
  EXPECT_NEAR(t[2].second[0], 1.0 / 1.8, 1e-3);  // 1 unit against 0.6 of the height 3
  EXPECT_EQ(up.Attr("x"), "0");
  EXPECT_EQ(up.Attr("y"), "0");

  const Element& mid = texts[1];  // base point 4: the middle of the text
  EXPECT_EQ(mid.text, "  two  spaces");
  EXPECT_EQ(mid.Attr("xml:space"), "preserve");
  EXPECT_EQ(mid.Attr("text-anchor"), "middle");
  EXPECT_NEAR(mid.Num("y"), 2 * s, 1e-3);  // baseline half the height 4 below the point
  EXPECT_EQ(mid.Attr("transform").find("rotate"), std::string::npos);
  EXPECT_EQ(mid.Attr("data-kind"), "2");
  EXPECT_EQ(mid.Attr("fill"), "#00c000");  // colour 3
  EXPECT_NEAR(mid.Num("font-size"), 4 * s, 1e-3);
}

TEST(Preview, CharactersXmlCannotCarryAreReplaced) {
  TJGdata jg;
  jg.ReadTempLine(u"ch 0 0 1 0 \"a\u0001b\xD800" u"c\U0001F600");
  const std::string svg = RenderSvg(jg, nullptr);
  bool well_formed = false;
  const auto elements = Parse(svg, well_formed);
  EXPECT_TRUE(well_formed);
  std::string text;
  for (const auto& e : elements) {
    if (e.Attr("class") == "text") text = e.text;
  }
  EXPECT_EQ(text, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xF0\x9F\x98\x80");
}

// A layer-group scale of 1e300 makes a 1e12 text infinitely high: it is
// left out instead of spoiling the frame with numbers that are not numbers.
TEST(Preview, TextsScaledBeyondRangeAreLeftOut) {
  TJGdata jg;
  jg.ReadTempLine(u"hs 1e300 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
  jg.ReadTempLine(u"cn0 1e12 1e12 0 1");
  jg.ReadTempLine(u"ch 0 0 1 0 \"huge");
  jg.ReadTempLine(u"0 0 10 10");
  preview::RenderStats stats;
  const std::string svg = RenderSvg(jg, nullptr, &stats);
  EXPECT_EQ(stats.drawn, 1);
  EXPECT_EQ(stats.skipped, 1);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_NE(svg.find("width=\"864\""), std::string::npos);  // framed to the line alone
}

TEST(Preview, SolidsAreFilledInTheirSolidColour) {
  const Picture p = Render("solids.txt");
  const auto solids = p.OfClass("solid");
  ASSERT_EQ(solids.size(), 7u);

  EXPECT_EQ(solids[0].name, "path");  // four points, colour 10 with the value 255
  EXPECT_EQ(solids[0].Attr("data-points"), "4");
  EXPECT_EQ(solids[0].Attr("fill"), "#ff0000");
  EXPECT_EQ(PathTokens(solids[0].Attr("d")).size(), 13u);  // M, three L, Z

  EXPECT_EQ(solids[1].Attr("data-points"), "3");
  EXPECT_EQ(solids[1].Attr("fill"), "#00c000");  // colour 3

  EXPECT_EQ(solids[2].name, "line");  // two points: a 3 px stroke
  EXPECT_EQ(solids[2].Attr("stroke"), "#0000ff");  // value 16711680 is blue
  EXPECT_EQ(solids[2].Attr("stroke-width"), "3");

  const Element& sector = solids[3];
  EXPECT_EQ(sector.Attr("data-kind"), "sc");
  EXPECT_EQ(sector.Attr("fill"), "#0000ff");  // colour 6
  auto d = PathTokens(sector.Attr("d"));
  EXPECT_EQ(d[0], "M");
  EXPECT_EQ(d[3], "L");  // from the centre out to the arc
  EXPECT_EQ(d.back(), "Z");

  auto segment = PathTokens(solids[4].Attr("d"));
  EXPECT_EQ(segment[3], "A");  // arc closed by its chord, no centre
  EXPECT_EQ(segment.back(), "Z");

  EXPECT_EQ(solids[5].Attr("data-kind"), "so");
  EXPECT_EQ(solids[5].Attr("fill-rule"), "evenodd");  // a whole ring: two closed ellipses
  d = PathTokens(solids[5].Attr("d"));
  EXPECT_EQ(std::count(d.begin(), d.end(), "Z"), 2);

  EXPECT_EQ(solids[6].Attr("data-kind"), "sg");
  d = PathTokens(solids[6].Attr("d"));
  EXPECT_EQ(std::count(d.begin(), d.end(), "Z"), 1);  // a ring sector: one outline
  EXPECT_EQ(std::count(d.begin(), d.end(), "A"), 2);
}

TEST(Preview, BaseFileAddsNumberedPointsAndTheBaseLineUpToTheFirstGap) {
  const Picture p = Render("corner.txt", "base.txt");
  const double s = p.Root().Num("data-px-per-unit");
  EXPECT_NEAR(s, 8.0, 1e-12);  // framed to the base points too: 0..100 square
  const auto base = p.OfClass("base-line");
  ASSERT_EQ(base.size(), 1u);
  // Points 1, 2, 3; point 5 lies after the gap at 4.
  EXPECT_EQ(base[0].Attr("d"), "M 32 832 L 832 832 L 832 32");
  EXPECT_EQ(base[0].Attr("stroke"), "#a0a0a0");
  EXPECT_EQ(base[0].Attr("stroke-width"), "1");

  const auto labels = p.OfClass("base-label");
  std::vector<std::string> numbers;
  for (const auto& l : labels) numbers.push_back(l.text);
  // Point 6 lies on point 1 and shares its label.
  EXPECT_EQ(numbers, (std::vector<std::string>{"1,6", "2", "3", "5"}));
  const auto points = p.OfClass("base-point");
  ASSERT_EQ(points.size(), 5u);
  EXPECT_DOUBLE_EQ(points[3].Num("cx"), 32);  // point 5 at (0, 100): top left
  EXPECT_DOUBLE_EQ(points[3].Num("cy"), 32);

  // The base line lies under the entities, the points over them.
  size_t base_at = 0, first_line_at = 0, first_point_at = 0;
  for (size_t i = 0; i < p.elements.size(); ++i) {
    const std::string c = p.elements[i].Attr("class");
    if (c == "base-line") base_at = i;
    if (c == "line" && !first_line_at) first_line_at = i;
    if (c == "base-point" && !first_point_at) first_point_at = i;
  }
  EXPECT_LT(base_at, first_line_at);
  EXPECT_LT(first_line_at, first_point_at);
}

TEST(Preview, EmptyDrawingIsASmallValidPicture) {
  const Picture p = Render("empty.txt");
  EXPECT_DOUBLE_EQ(p.Root().Num("width"), 100);
  EXPECT_DOUBLE_EQ(p.Root().Num("height"), 100);
  EXPECT_EQ(p.OfClass("background").size(), 1u);
  EXPECT_EQ(p.stats.drawn, 0);
}

TEST(Preview, MalformedInputDrawsWhatItCan) {
  const Picture p = Render("malformed.txt");
  EXPECT_EQ(p.OfClass("line").size(), 1u);
  EXPECT_EQ(p.OfClass("point").size(), 1u);
  EXPECT_EQ(p.OfClass("point")[0].Attr("fill"), "#00c0c0");  // point colour 1 by default
  EXPECT_EQ(p.stats.drawn, 2);
  EXPECT_EQ(p.stats.skipped, 3);  // the flat arc, the line of no length, the line out at 1e300
  // The line far out does not take part in the framing.
  EXPECT_DOUBLE_EQ(p.Root().Num("data-x1"), 20);
}

TEST(Preview, PointsMarksDimensionsAndBlocks) {
  const Picture p = Render("misc.txt");
  const auto points = p.OfClass("point");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].Attr("fill"), "#00c000");  // point colour 3

  const auto marks = p.OfClass("mark");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].name, "g");
  EXPECT_EQ(marks[0].Attr("data-code"), "2");
  const auto t = Transform(marks[0].Attr("transform"));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].first, "rotate");
  EXPECT_EQ(t[1].second, std::vector<double>{-45});

  const auto dims = p.OfClass("dim");
  ASSERT_EQ(dims.size(), 1u);
  const auto dim_lines = p.OfClass("dim-line");
  const auto dim_texts = p.OfClass("dim-text");
  ASSERT_EQ(dim_lines.size(), 1u);
  ASSERT_EQ(dim_texts.size(), 1u);
  EXPECT_EQ(dim_lines[0].parent, "g");
  EXPECT_EQ(dim_lines[0].Attr("stroke"), "#0000ff");  // colour 6
  EXPECT_EQ(dim_texts[0].text, "10");
  EXPECT_DOUBLE_EQ(dim_lines[0].Num("y1"), dim_lines[0].Num("y2"));
  EXPECT_GT(dim_lines[0].Num("y1"), points[0].Num("cy"));  // y -5 lies below the point at y 0
  EXPECT_TRUE(p.OfClass("line").empty());  // the dimension's line is not a line of its own

  const auto blocks = p.OfClass("block");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_NE(p.svg.find(">blk&lt;1&gt;</text>"), std::string::npos);
  EXPECT_EQ(p.stats.drawn, 4);
}

// ---- Streaming ----------------------------------------------------------------

namespace {

// Keeps the pieces it is given; refuses the piece numbered refuse (from 1)
// and would refuse any after it.
class RecordingSink : public preview::SvgSink {
 public:
  explicit RecordingSink(size_t refuse = 0) : refuse_(refuse) {}
  bool Write(std::string_view bytes) override {
    pieces.emplace_back(bytes);
    return refuse_ == 0 || pieces.size() < refuse_;
  }
  std::vector<std::string> pieces;

 private:
  size_t refuse_;
};

// 6000 lines, a point and a base file: about 900 KB of SVG.
void LargeDrawing(TJGdata& jg, TJGdata& base) {
  for (int i = 0; i < 6000; ++i) {
    const std::string line = "0 " + std::to_string(i) + " 100 " + std::to_string(i + 1);
    jg.ReadTempLine(std::u16string(line.begin(), line.end()));
  }
  jg.ReadTempLine(u"pt -50 -50");
  base.ReadTempLine(u"hp1 0 0");
  base.ReadTempLine(u"hp2 100 6000");
}

}  // namespace

// The document goes out in pieces of bounded size, so that it is never held
// whole; together they are exactly the document.
TEST(PreviewStream, ALargePictureGoesOutInBoundedPieces) {
  TJGdata jg, base;
  LargeDrawing(jg, base);
  RecordingSink sink;
  preview::RenderStats stats;
  ASSERT_TRUE(preview::WriteSvg(jg, &base, sink, &stats));
  EXPECT_EQ(stats.drawn, 6001);
  EXPECT_GE(sink.pieces.size(), 3u);
  std::string joined;
  for (const std::string& p : sink.pieces) {
    EXPECT_LE(p.size(), 512u * 1024);
    joined += p;
  }
  EXPECT_EQ(joined, RenderSvg(jg, &base));
  EXPECT_NE(joined.find("class=\"base-point\""), std::string::npos);
  EXPECT_EQ(joined.substr(joined.size() - 7), "</svg>\n");
}

TEST(PreviewStream, StopsAtTheFirstPieceTheSinkRefuses) {
  TJGdata jg, base;
  LargeDrawing(jg, base);
  RecordingSink sink(2);
  preview::RenderStats stats;
  EXPECT_FALSE(preview::WriteSvg(jg, &base, sink, &stats));
  EXPECT_EQ(sink.pieces.size(), 2u);
  EXPECT_EQ(stats.drawn, 6001);
}
