// The multi-line along paths of lines and arcs: chaining loose pieces into
// paths, and the parallel lines along a path of lines and arcs, checked by
// properties of the figures (distance to the base, pieces meeting end to
// end, tangency of the rounding arcs) rather than by coordinates; then the
// caps and fills along such paths.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "multiline/BandFill.h"
#include "multiline/CurveOffset.h"
#include "multiline/CurvePath.h"
#include "multiline/CurvePlan.h"
#include "multiline/LineTable.h"
#include "multiline/MultiLinePlan.h"
#include "tests/multiline/random_paths.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;

double Dist(TCrossPoint a, TCrossPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A piece drawn in some direction: its ends and unit directions there.
struct Oriented {
  TCrossPoint start, end;
  TCrossPoint startDir, endDir;
};

Oriented Orient(const OffsetPiece& p, bool reversed) {
  Oriented o;
  if (const auto* l = std::get_if<OffsetLine>(&p)) {
    const double len = Dist(l->start, l->end);
    TCrossPoint d{(l->end.x - l->start.x) / len, (l->end.y - l->start.y) / len};
    o = {l->start, l->end, d, d};
  } else {
    const auto& a = std::get<OffsetArc>(p);
    const double s = a.startDeg * kRad, e = a.endDeg * kRad;
    o.start = {a.centre.x + a.radius * std::cos(s), a.centre.y + a.radius * std::sin(s)};
    o.end = {a.centre.x + a.radius * std::cos(e), a.centre.y + a.radius * std::sin(e)};
    o.startDir = {-std::sin(s), std::cos(s)};
    o.endDir = {-std::sin(e), std::cos(e)};
  }
  if (reversed) {
    std::swap(o.start, o.end);
    std::swap(o.startDir, o.endDir);
    o.startDir = {-o.startDir.x, -o.startDir.y};
    o.endDir = {-o.endDir.x, -o.endDir.y};
  }
  return o;
}

// The pieces put into one running order (each piece in the direction that
// makes its start the previous piece's end); empty when they do not meet
// end to end within tol.
std::vector<Oriented> Chain(const std::vector<OffsetPiece>& pieces, double tol) {
  std::vector<Oriented> out;
  if (pieces.empty()) return out;
  for (bool firstReversed : {false, true}) {
    out.clear();
    out.push_back(Orient(pieces[0], firstReversed));
    for (size_t k = 1; k < pieces.size(); ++k) {
      const Oriented f = Orient(pieces[k], false);
      const Oriented r = Orient(pieces[k], true);
      if (Dist(f.start, out.back().end) <= tol) {
        out.push_back(f);
      } else if (Dist(r.start, out.back().end) <= tol) {
        out.push_back(r);
      } else {
        break;
      }
    }
    if (out.size() == pieces.size()) return out;
  }
  return {};
}

double DistanceToPath(const CurvePath& path, TCrossPoint q) {
  double best = INFINITY;
  for (const BasePiece& p : path.pieces) best = std::min(best, DistanceToPiece(p, q));
  return best;
}

std::vector<TCrossPoint> Samples(const OffsetPiece& p) {
  std::vector<TCrossPoint> out;
  for (int k = 0; k <= 8; ++k) {
    const double t = k / 8.0;
    if (const auto* l = std::get_if<OffsetLine>(&p)) {
      out.push_back({l->start.x + t * (l->end.x - l->start.x),
                     l->start.y + t * (l->end.y - l->start.y)});
    } else {
      const auto& a = std::get<OffsetArc>(p);
      double sweep = a.endDeg - a.startDeg;
      if (sweep <= 0.0) sweep += 360.0;
      const double ang = (a.startDeg + t * sweep) * kRad;
      out.push_back({a.centre.x + a.radius * std::cos(ang), a.centre.y + a.radius * std::sin(ang)});
    }
  }
  return out;
}

bool AllFinite(const OffsetPiece& p) {
  if (const auto* l = std::get_if<OffsetLine>(&p)) {
    return std::isfinite(l->start.x) && std::isfinite(l->start.y) && std::isfinite(l->end.x) &&
           std::isfinite(l->end.y);
  }
  const auto& a = std::get<OffsetArc>(p);
  return std::isfinite(a.centre.x) && std::isfinite(a.centre.y) && std::isfinite(a.radius) &&
         std::isfinite(a.startDeg) && std::isfinite(a.endDeg);
}

bool IsRounding(const OffsetPiece& p, double r) {
  const auto* a = std::get_if<OffsetArc>(&p);
  return a != nullptr && a->radius == r;
}

// Figures of lines and arcs.
CurvePath Path(std::vector<BasePiece> pieces, bool closed = false) {
  return CurvePath{std::move(pieces), closed};
}
BasePiece Arc(double cx, double cy, double r, double startDeg, double sweepDeg) {
  return ArcPiece({cx, cy}, r, startDeg * kRad, sweepDeg * kRad);
}
BasePiece Line(double x1, double y1, double x2, double y2) { return LinePiece({x1, y1}, {x2, y2}); }

// Line, quarter turn to the left, line: every joint tangential.
CurvePath Bend() {
  return Path({Line(0, 0, 100, 0), Arc(100, 50, 50, -90, 90), Line(150, 50, 150, 150)});
}
// A line turning left at a right angle into an arc that bends right.
CurvePath LineIntoArcAtCorner() {
  return Path({Line(0, 0, 100, 0), Arc(150, 0, 50, 180, -90)});
}
// A pointed arch: two arcs meeting at an apex, each rising tangentially
// from a line.
CurvePath PointedArch() {
  return Path({Line(0, -50, 0, 0), Arc(100, 0, 100, 180, -60), Arc(0, 0, 100, 60, -60),
               Line(100, 0, 100, -50)});
}
// A half disc: a half circle and its diameter, closed, two right corners.
CurvePath HalfDisc() { return Path({Arc(0, 0, 50, 0, 180), Line(-50, 0, 50, 0)}, true); }
// A stadium: two lines and two half circles, closed, every joint tangential.
CurvePath Stadium() {
  return Path({Line(0, 0, 100, 0), Arc(100, 30, 30, -90, 180), Line(100, 60, 0, 60),
               Arc(0, 30, 30, 90, 180)},
              true);
}
CurvePath WholeCircle() { return Path({Arc(10, 20, 40, 0, 360)}, true); }

struct OffsetCase {
  const char* figure;
  CurvePath path;
  double distance;
  double radius;  // a value no shifted arc has, so the rounding arcs are known
  size_t roundings;
};

// For each figure and row: the pieces meet end to end (a closed figure
// comes back to where it began), every point of a shifted piece lies at the
// row's distance from the base path, every rounding arc is tangent to the
// pieces on both sides, and no number is infinite or NaN.
TEST(OffsetCurvePath, ShiftedPiecesKeepTheirDistanceAndMeetEndToEnd) {
  const std::vector<OffsetCase> cases = {
      {"bend, left", Bend(), 10, 7, 0},
      {"bend, right", Bend(), -10, 7, 0},
      {"bend, left beyond the arc's radius is a sharp stop", Bend(), 45, 7, 0},
      {"line into arc, inside of the corner", LineIntoArcAtCorner(), 10, 7, 1},
      {"line into arc, outside, rounding wider than the shift", LineIntoArcAtCorner(), -10, 15, 1},
      {"pointed arch, inside", PointedArch(), -10, 3, 1},
      {"pointed arch, outside", PointedArch(), 5, 12, 1},
      {"half disc, inside", HalfDisc(), 5, 3, 2},
      {"half disc, outside", HalfDisc(), -5, 8, 2},
      {"stadium, inside", Stadium(), 10, 4, 0},
      {"stadium, outside", Stadium(), -10, 4, 0},
      {"whole circle, inside", WholeCircle(), 15, 4, 0},
      {"whole circle, outside", WholeCircle(), -15, 4, 0},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.figure);
    const std::vector<OffsetPiece> pieces = OffsetCurvePath(c.path, c.distance, c.radius);
    ASSERT_FALSE(pieces.empty());
    const double tol = 1e-9 * 200.0;  // relative to the figures' size
    const std::vector<Oriented> run = Chain(pieces, tol);
    ASSERT_EQ(run.size(), pieces.size()) << "pieces do not meet end to end";
    if (c.path.closed) {
      EXPECT_LE(Dist(run.back().end, run.front().start), tol) << "not closed";
    }
    size_t roundings = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
      EXPECT_TRUE(AllFinite(pieces[k]));
      if (IsRounding(pieces[k], c.radius)) {
        ++roundings;
        // Tangent: same direction where it meets the piece before and after.
        const Oriented& before = run[(k + run.size() - 1) % run.size()];
        const Oriented& after = run[(k + 1) % run.size()];
        if (k > 0 || c.path.closed) {
          EXPECT_NEAR(before.endDir.x * run[k].startDir.x + before.endDir.y * run[k].startDir.y,
                      1.0, 1e-9);
        }
        if (k + 1 < run.size() || c.path.closed) {
          EXPECT_NEAR(run[k].endDir.x * after.startDir.x + run[k].endDir.y * after.startDir.y,
                      1.0, 1e-9);
        }
        continue;
      }
      for (const TCrossPoint& q : Samples(pieces[k])) {
        EXPECT_NEAR(DistanceToPath(c.path, q), std::fabs(c.distance), tol)
            << "piece " << k << " at " << q.x << ", " << q.y;
      }
    }
    EXPECT_EQ(roundings, c.roundings);
  }
}

// Random figures of lines and arcs, with tangent joints, corners up to 150
// degrees either way, arcs that some rows shrink to nothing, open and
// closed: the pieces of every row still meet end to end (a closed figure's
// come back to where they began, unless a single piece is left of it) and
// hold finite numbers.
TEST(OffsetCurvePath, RandomFiguresMeetEndToEnd) {
  std::mt19937 rng(2026);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int figure = 0; figure < 3000; ++figure) {
    const CurvePath path = multiline_test::RandomLinesAndArcs(rng, {6, 50, 40, 170, 300, 2});
    const double distance = (unit(rng) - 0.5) * 40;
    const double radius = 10 * unit(rng);
    const std::vector<OffsetPiece> pieces = OffsetCurvePath(path, distance, radius);
    for (const OffsetPiece& p : pieces) ASSERT_TRUE(AllFinite(p)) << figure;
    if (pieces.empty()) continue;
    const double tol = 1e-9 * 1000;  // relative to the figures' size
    const std::vector<Oriented> run = Chain(pieces, tol);
    ASSERT_EQ(run.size(), pieces.size()) << "figure " << figure;
    if (path.closed && pieces.size() > 1) {
      EXPECT_LE(Dist(run.back().end, run.front().start), tol) << "figure " << figure;
    }
  }
}

// Pieces that meet tangentially get no join: as many pieces out as in, the
// arc concentric with its base.
TEST(OffsetCurvePath, LineIntoTangentArcGetsNoJoin) {
  const std::vector<OffsetPiece> pieces = OffsetCurvePath(Bend(), 10, 5);
  ASSERT_EQ(pieces.size(), 3u);
  const auto* arc = std::get_if<OffsetArc>(&pieces[1]);
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->radius, 40.0);  // turning left, the left shift goes towards the centre
  EXPECT_DOUBLE_EQ(std::get<OffsetArc>(OffsetCurvePath(Bend(), -10, 5)[1]).radius, 60.0);
}

// An inner shift at or beyond an arc's radius leaves the arc out of that
// row; a straight line joins the pieces around the gap, and no number is
// infinite or NaN.
TEST(OffsetCurvePath, ArcShrunkToNothingIsLeftOutAndBridged) {
  struct Case {
    const char* what;
    CurvePath path;
    double distance;
    size_t lines;
    size_t arcs;
  };
  const std::vector<Case> cases = {
      {"bend, shift equal to the radius", Bend(), 50, 3, 0},
      {"bend, shift beyond the radius", Bend(), 80, 3, 0},
      {"whole circle, shift beyond the radius", WholeCircle(), 60, 0, 0},
      {"stadium, both ends gone", Stadium(), 31, 4, 0},
      {"half disc, inside beyond the radius", HalfDisc(), 70, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<OffsetPiece> pieces = OffsetCurvePath(c.path, c.distance, 2);
    size_t lines = 0, arcs = 0;
    for (const OffsetPiece& p : pieces) {
      EXPECT_TRUE(AllFinite(p));
      if (const auto* a = std::get_if<OffsetArc>(&p)) {
        EXPECT_GT(a->radius, 0.0);
        ++arcs;
      } else {
        ++lines;
      }
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(arcs, c.arcs);
    EXPECT_EQ(Chain(pieces, 1e-7).size(), pieces.size());
  }
}

TEST(OffsetCurvePath, NothingInfiniteFromExtremeRowsOrCoordinates) {
  for (double d : {1e300, -1e300, 1e-300, 0.0}) {
    for (double r : {0.0, 1e300, 1e-300}) {
      const CurvePath huge = Path({Line(-1e300, 0, 1e300, 0), Arc(1e300, 1e300, 1e300, -90, 90),
                                   Line(2e300, 1e300, 2e300, -1e300)});
      for (const CurvePath& path : {Bend(), PointedArch(), HalfDisc(), WholeCircle(), huge}) {
        for (const OffsetPiece& p : OffsetCurvePath(path, d, r)) {
          EXPECT_TRUE(AllFinite(p)) << d << " " << r;
        }
      }
    }
  }
}

// ---- chaining ----------------------------------------------------------------

// A path's pieces as "L" or "A" with their start, to compare whole paths.
std::string Describe(const CurvePath& path) {
  std::string s = path.closed ? "closed:" : "open:";
  for (const BasePiece& p : path.pieces) {
    s += p.isArc ? " A" : " L";
    s += std::to_string(std::llround(p.start.x)) + "," +
         std::to_string(std::llround(p.start.y));
  }
  return s;
}

std::vector<std::string> Describe(const std::vector<CurvePath>& paths) {
  std::vector<std::string> out;
  for (const CurvePath& p : paths) out.push_back(Describe(p));
  return out;
}

TEST(ChainPieces, JoinsEndsWhateverTheirStoredDirection) {
  struct Case {
    const char* what;
    std::vector<BasePiece> pieces;
    std::optional<TCrossPoint> pick;
    std::vector<std::string> paths;
  };
  const double tiny = 100 * 1e-10;  // well inside the tolerance for this size
  const std::vector<Case> cases = {
      {"in order", {Line(0, 0, 10, 0), Line(10, 0, 10, 10)}, {}, {"open: L0,0 L10,0"}},
      {"second reversed",
       {Line(0, 0, 10, 0), Line(10, 10, 10, 0)},
       {},
       {"open: L0,0 L10,0"}},
      {"first piece in the middle, both neighbours reversed",
       {Line(10, 0, 20, 0), Line(10, 0, 0, 0), Line(30, 0, 20, 0)},
       {},
       {"open: L0,0 L10,0 L20,0"}},
      {"arc stored counter-clockwise, run backwards",
       {Line(0, 0, 100, 0), Arc(100, 50, 50, 90, 180)},
       {},
       {"open: L0,0 A100,0"}},
      {"ends apart by rounding only",
       {Line(0, 0, 10, 0), Line(10 + tiny, -tiny, 10, 10)},
       {},
       {"open: L0,0 L10,0"}},
      {"a gap ends the path",
       {Line(0, 0, 10, 0), Line(10.001, 0, 20, 0)},
       {},
       {"open: L0,0", "open: L10,0"}},
      {"a fork ends all three there",
       {Line(0, 0, 10, 0), Line(10, 0, 20, 0), Line(10, 0, 10, 10)},
       {},
       {"open: L0,0", "open: L10,0", "open: L10,0"}},
      {"back to the start: closed",
       {Line(0, 0, 10, 0), Line(10, 10, 10, 0), Line(10, 10, 0, 0)},
       {},
       {"closed: L0,0 L10,0 L10,10"}},
      {"a whole circle is a closed path of its own",
       {Arc(0, 0, 10, 0, 360), Line(10, 0, 20, 0)},
       {},
       {"closed: A10,0", "open: L10,0"}},
      {"point 1 near the far end starts the path there",
       {Line(0, 0, 10, 0), Line(10, 0, 10, 10)},
       TCrossPoint{9, 11},
       {"open: L10,10 L10,0"}},
      {"point 1 near the stored start keeps it",
       {Line(0, 0, 10, 0), Line(10, 0, 10, 10)},
       TCrossPoint{-1, 1},
       {"open: L0,0 L10,0"}},
      {"point 1 turns only the nearest path",
       {Line(0, 0, 10, 0), Line(0, 50, 10, 50)},
       TCrossPoint{11, 49},
       {"open: L0,0", "open: L10,50"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ChainPieces(c.pieces, c.pick)), c.paths) << c.what;
  }
}

TEST(ChainPieces, EndsThatAreNotFiniteMeetNothing) {
  // The finite ends still chain; the others end the path.
  const std::vector<CurvePath> paths = ChainPieces(
      std::vector{Line(0, 0, 10, 0), Line(10, 0, INFINITY, 5), Line(NAN, 0, 0, 0)},
      TCrossPoint{1, 1});
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].pieces.size(), 3u);
  EXPECT_FALSE(paths[0].closed);
}

TEST(ChainPieces, ToleranceGrowsWithTheDrawing) {
  // Ends 1e-5 apart meet on a drawing a million units across, not on one a
  // hundred across.
  EXPECT_EQ(ChainPieces(std::vector{Line(1e6, 0, 1e6 + 10, 0), Line(1e6 + 10 + 1e-5, 0, 1e6, 5)},
                        std::nullopt)
                .size(),
            1u);
  EXPECT_EQ(
      ChainPieces(std::vector{Line(100, 0, 110, 0), Line(110 + 1e-5, 0, 100, 5)}, std::nullopt)
          .size(),
      2u);
}

// The same piece picked twice (in either direction, or again within the
// distance at which ends meet) counts once; different pieces between the
// same two points still close a path.
TEST(ChainPieces, RepeatsOfAPieceCountOnce) {
  struct Case {
    const char* what;
    std::vector<BasePiece> pieces;
    std::vector<std::string> paths;
  };
  const std::vector<Case> cases = {
      {"a line twice", {Line(0, 0, 1000, 0), Line(0, 0, 1000, 0)}, {"open: L0,0"}},
      {"a line and its reverse", {Line(0, 0, 1000, 0), Line(1000, 0, 0, 0)}, {"open: L0,0"}},
      {"a line again within the tolerance",
       {Line(0, 0, 1000, 0), Line(1e-11, 0, 1000 + 1e-7, -1e-7)},
       {"open: L0,0"}},
      {"a repeat in the middle of a path",
       {Line(0, 0, 10, 0), Line(10, 0, 20, 0), Line(20, 0, 10, 0), Line(20, 0, 30, 0)},
       {"open: L0,0 L10,0 L20,0"}},
      {"an arc twice", {Arc(0, 0, 50, 0, 90), Arc(0, 0, 50, 0, 90)}, {"open: A50,0"}},
      {"an arc and its reverse", {Arc(0, 0, 50, 0, 90), Arc(0, 0, 50, 90, -90)}, {"open: A50,0"}},
      {"a whole circle twice", {Arc(0, 0, 50, 0, 360), Arc(0, 0, 50, 90, 360)}, {"closed: A50,0"}},
      {"a line and an arc between the same points",
       {Line(50, 0, 0, 50), Arc(0, 0, 50, 0, 90)},
       {"closed: L50,0 A0,50"}},
      {"two arcs of different circles between the same points",
       {Arc(0, 0, 50, 0, 90), Arc(50, 50, 50, 180, 90)},
       {"closed: A50,0 A0,50"}},
      {"the two halves of one circle",
       {Arc(0, 0, 50, 0, 180), Arc(0, 0, 50, 180, 180)},
       {"closed: A50,0 A-50,0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ChainPieces(c.pieces, std::nullopt)), c.paths) << c.what;
  }
}

// A piece picked twice is drawn once: each row once along it, and capped.
TEST(PlanCurvePaths, ARepeatedPieceIsDrawnAndCappedOnce) {
  TTableOptions o;
  o.Cap = CapStyle::Line;
  TLineTable table;
  for (int32_t j : {1, 2}) {
    table.Rows[static_cast<size_t>(j)].Use = true;
    table.Rows[static_cast<size_t>(j)].Dist = j == 1 ? 10 : -10;
  }
  table.Options = o;
  const std::vector<BasePiece> twice{Line(0, 0, 1000, 0), Line(0, 0, 1000, 0)};
  const std::vector<CurvePath> paths = ChainPieces(twice, std::nullopt);
  const MultiLinePlan plan = PlanCurvePaths(table, paths, 1.0);
  ASSERT_EQ(plan.Rows.size(), 2u);
  EXPECT_EQ(plan.Rows[0].Pieces.size(), 1u);
  EXPECT_EQ(plan.Rows[1].Pieces.size(), 1u);
  ASSERT_EQ(plan.Caps.size(), 1u);
  EXPECT_EQ(plan.Caps[0].Pieces.size(), 2u);
}

// Ends meet within a share of their own coordinates' size: an entity far
// away changes nothing for the others, and near ones need their own
// precision.
TEST(ChainPieces, EndsMeetWithinTheirOwnCoordinatesSize) {
  const std::vector<BasePiece> square{Line(0, 0, 100, 0), Line(100, 0, 100, 100),
                                      Line(100, 100, 0, 100), Line(0, 100, 0, 0)};
  std::vector<BasePiece> withFar = square;
  withFar.push_back(Line(1e15, 0, 1e15 + 1e9, 0));
  EXPECT_EQ(Describe(ChainPieces(withFar, std::nullopt)),
            (std::vector<std::string>{"closed: L0,0 L100,0 L100,100 L0,100",
                                      "open: L1000000000000000,0"}));
  // 1e-5 apart: apart at 100, together at 1e6, whatever else is drawn.
  std::vector<BasePiece> gap{Line(100, 0, 110, 0), Line(110 + 1e-5, 0, 100, 5),
                             Line(1e6, 0, 1e6 + 10, 0), Line(1e6 + 10 + 1e-5, 0, 1e6, 5)};
  EXPECT_EQ(ChainPieces(gap, std::nullopt).size(), 3u);
  // An arc's end is placed by its centre and radius: it meets a line's end
  // within the share of those, also near the origin.
  const BasePiece arc = ArcPiece({0, 1e6}, 1e6, -kPi / 2, kPi / 2);
  EXPECT_EQ(ChainPieces(std::vector{Line(-100, 0, 3e-9, -2e-9), arc}, std::nullopt).size(), 1u);
}

// Pieces that lie within the distance at which ends meet have no length
// for the path: left out, and the pieces around them join across.
TEST(ChainPieces, PiecesWithoutLengthAreLeftOut) {
  EXPECT_EQ(Describe(ChainPieces(std::vector{Line(1000, 0, 1000 + 1e-6, 0)}, std::nullopt)),
            std::vector<std::string>{});
  EXPECT_EQ(Describe(ChainPieces(std::vector{Line(0, 0, 1000, 0), Line(1000, 0, 1000 + 1e-6, 1e-6),
                                             Line(1000 + 1e-6, 1e-6, 1000, 500)},
                                 std::nullopt)),
            std::vector<std::string>{"open: L0,0 L1000,0"});
  EXPECT_TRUE(ChainPieces(std::vector{Arc(1000, 1000, 1e-6, 0, 90), Arc(1000, 1000, 1e-6, 0, 360)},
                          std::nullopt)
                  .empty());
}

TEST(ChainPieces, AForkOfManyEndsEveryPieceThere) {
  std::vector<BasePiece> fork;
  for (int k = 0; k < 200; ++k) {
    const double a = k * 1.8 * kRad;
    fork.push_back(Line(5, 5, 5 + 100 * std::cos(a), 5 + 100 * std::sin(a)));
  }
  const std::vector<CurvePath> paths = ChainPieces(fork, std::nullopt);
  ASSERT_EQ(paths.size(), 200u);
  for (const CurvePath& p : paths) EXPECT_EQ(p.pieces.size(), 1u);
}

// Lines between random places, their ends set off from the place by a
// small share of the meeting distance or by several times it, some places
// near the origin, some far out, many shared by three ends or more: the
// paths are exactly the chains of ends that meet one other end each way,
// counted by comparing every end with every other.
TEST(ChainPieces, PathsFollowTheEndsThatMeetOneOtherEnd) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  size_t joints = 0, forks = 0;
  for (int round = 0; round < 20; ++round) {
    std::vector<TCrossPoint> places;
    for (int k = 0; k < 30; ++k) {
      places.push_back({2000 * unit(rng) - 1000, 2000 * unit(rng) - 1000});
    }
    for (int k = 0; k < 5; ++k) places.push_back({1e-3 * unit(rng), -1e-3 * unit(rng)});
    for (int k = 0; k < 5; ++k) places.push_back({1e6 + 1e3 * unit(rng), 1e6});
    auto reach = [](TCrossPoint q) {
      return ChainTolerance(std::max(std::fabs(q.x), std::fabs(q.y)), 0);
    };
    auto near = [&](TCrossPoint q) {
      // Within a third of the meeting distance, or three times beyond it.
      const double r = reach(q) * (rng() % 2 == 0 ? 0.3 * unit(rng) : 3 + unit(rng));
      const double a = 6.283185307179586 * unit(rng);
      return TCrossPoint{q.x + r * std::cos(a), q.y + r * std::sin(a)};
    };
    std::vector<BasePiece> pieces;
    std::set<std::pair<size_t, size_t>> used;
    while (pieces.size() < 120) {
      const size_t a = rng() % places.size(), b = rng() % places.size();
      if (a == b || used.count({std::min(a, b), std::max(a, b)})) continue;
      used.insert({std::min(a, b), std::max(a, b)});
      pieces.push_back(LinePiece(near(places[a]), near(places[b])));
    }
    // Every end against every other.
    const size_t ends = 2 * pieces.size();
    auto at = [&](size_t e) { return e % 2 == 0 ? pieces[e / 2].start : pieces[e / 2].end; };
    auto meet = [&](TCrossPoint p, TCrossPoint q) {
      const double t = ChainTolerance(std::max(std::fabs(p.x), std::fabs(p.y)),
                                      std::max(std::fabs(q.x), std::fabs(q.y)));
      return std::fabs(p.x - q.x) <= t && std::fabs(p.y - q.y) <= t;
    };
    std::vector<int> only(ends, -1), count(ends, 0);
    for (size_t e = 0; e < ends; ++e) {
      for (size_t f = 0; f < ends; ++f) {
        if (f != e && meet(at(e), at(f))) {
          ++count[e];
          only[e] = static_cast<int>(f);
        }
      }
    }
    auto partner = [&](size_t e) {
      const int f = count[e] == 1 ? only[e] : -1;
      return f >= 0 && count[static_cast<size_t>(f)] == 1 &&
                     only[static_cast<size_t>(f)] == static_cast<int>(e)
                 ? f
                 : -1;
    };
    for (size_t e = 0; e < ends; ++e) {
      joints += partner(e) >= 0;
      forks += count[e] >= 2;
    }
    // The end of pieces whose point is q.
    auto endAt = [&](TCrossPoint q) {
      for (size_t e = 0; e < ends; ++e) {
        if (at(e).x == q.x && at(e).y == q.y) return static_cast<int>(e);
      }
      return -1;
    };
    const std::vector<CurvePath> paths = ChainPieces(pieces, std::nullopt);
    size_t chained = 0;
    for (const CurvePath& path : paths) {
      chained += path.pieces.size();
      for (size_t k = 0; k + 1 < path.pieces.size(); ++k) {
        EXPECT_EQ(partner(static_cast<size_t>(endAt(path.pieces[k].end))),
                  endAt(path.pieces[k + 1].start))
            << "round " << round;
      }
      const int first = endAt(path.pieces.front().start);
      const int last = endAt(path.pieces.back().end);
      if (path.closed) {
        EXPECT_EQ(partner(static_cast<size_t>(last)), first) << "round " << round;
      } else {
        EXPECT_EQ(partner(static_cast<size_t>(first)), -1) << "round " << round;
        EXPECT_EQ(partner(static_cast<size_t>(last)), -1) << "round " << round;
      }
    }
    EXPECT_EQ(chained, pieces.size());
  }
  // The figures hold both: ends that join, and ends at forks.
  EXPECT_GT(joints, 100u);
  EXPECT_GT(forks, 100u);
}

// ---- caps and fills along entity paths ---------------------------------------

double SolidsArea(const MultiLinePlan& plan) {
  double area = 0.0;
  for (const PlannedFill& fill : plan.Fills) {
    for (const PlannedSolid& s : fill.Solids) {
      double twice = 0.0;
      for (int32_t k = 0; k < s.Count; ++k) {
        const TCrossPoint& a = s.Corners[static_cast<size_t>(k)];
        const TCrossPoint& b = s.Corners[static_cast<size_t>((k + 1) % s.Count)];
        twice += a.x * b.y - a.y * b.x;
      }
      area += std::fabs(twice) / 2.0;
    }
  }
  return area;
}

TLineTable PairTable(const TTableOptions& options) {
  TLineTable t;
  t.Rows[1].Use = true;
  t.Rows[1].Dist = 10;
  t.Rows[1].Rad = 4;
  t.Rows[1].ColIdx = 2;
  t.Rows[2].Use = true;
  t.Rows[2].Dist = -10;
  t.Rows[2].Rad = 4;
  t.Rows[2].ColIdx = 3;
  t.Options = options;
  return t;
}

// An open path gets its caps across the rows' ends, where the rows begin
// and end; a closed one gets none.
TEST(PlanCurvePaths, CapsCloseTheEndsOfOpenPathsOnly) {
  TTableOptions o;
  o.Cap = CapStyle::Line;
  const TLineTable table = PairTable(o);
  const std::vector<CurvePath> open = {Bend()};
  const MultiLinePlan plan = PlanCurvePaths(table, open, 1.0);
  ASSERT_EQ(plan.Caps.size(), 1u);
  ASSERT_EQ(plan.Caps[0].Pieces.size(), 2u);
  const std::vector<std::pair<TCrossPoint, TCrossPoint>> across = {
      {{0, 10}, {0, -10}}, {{140, 150}, {160, 150}}};
  for (size_t k = 0; k < 2; ++k) {
    const auto* l = std::get_if<OffsetLine>(&plan.Caps[0].Pieces[k]);
    ASSERT_NE(l, nullptr);
    const auto [a, b] = across[k];
    EXPECT_NEAR(std::min(Dist(l->start, a) + Dist(l->end, b), Dist(l->start, b) + Dist(l->end, a)),
                0.0, 1e-9)
        << k;
  }
  const std::vector<CurvePath> closed = {Stadium(), WholeCircle()};
  EXPECT_TRUE(PlanCurvePaths(table, closed, 1.0).Caps.empty());
}

// The fill covers the band between the two rows: along these paths, whose
// joints are all tangential, its area is the path's length times the
// band's width (less what chords cut off the arcs).
TEST(PlanCurvePaths, FillCoversTheBandAlongOpenAndClosedPaths) {
  TTableOptions o;
  o.FillRowA = 1;
  o.FillRowB = 2;
  o.FillColIdx = 4;
  const TLineTable table = PairTable(o);
  const struct {
    const char* what;
    CurvePath path;
    double length;
  } cases[] = {
      {"bend", Bend(), 200 + 25 * kPi},
      {"stadium", Stadium(), 200 + 60 * kPi},
      {"whole circle", Path({Arc(10, 20, 40, 0, 360)}, true), 80 * kPi},
  };
  for (const auto& c : cases) {
    const std::vector<CurvePath> paths = {c.path};
    const MultiLinePlan plan = PlanCurvePaths(table, paths, 1.0);
    ASSERT_EQ(plan.Fills.size(), 1u) << c.what;
    EXPECT_EQ(plan.Fills[0].ColIdx, 4) << c.what;
    EXPECT_NEAR(SolidsArea(plan), 20 * c.length, 20 * c.length * 1e-3) << c.what;
  }
}

// Several paths: each its own rows, caps and fill, one path after another.
TEST(PlanCurvePaths, EachPathGetsItsOwnRowsCapsAndFill) {
  TTableOptions o;
  o.Cap = CapStyle::Arc;
  o.FillRowA = 1;
  o.FillRowB = 2;
  const std::vector<CurvePath> paths = {Bend(), Path({Line(0, 500, 100, 500)}), Stadium()};
  const MultiLinePlan plan = PlanCurvePaths(PairTable(o), paths, 1.0);
  EXPECT_EQ(plan.Rows.size(), 6u);
  EXPECT_EQ(plan.Caps.size(), 2u);   // the open paths
  EXPECT_EQ(plan.Fills.size(), 3u);
}

// Many large arcs, each filled: all the fills together keep within one
// budget of chords, however many arcs there are; clean rows' too.
TEST(PlanCurvePaths, FillsOfManyLargeArcsShareOneBudgetOfChords) {
  std::vector<CurvePath> paths;
  for (int k = 0; k < 400; ++k) paths.push_back(Path({Arc(k * 100.0, 0, 1e9, 0, 360)}, true));
  for (const bool clean : {false, true}) {
    TTableOptions o;
    o.FillRowA = 1;
    o.FillRowB = 2;
    o.CleanRows = clean;
    const MultiLinePlan plan = PlanCurvePaths(PairTable(o), paths, 1.0);
    ASSERT_EQ(plan.Fills.size(), paths.size()) << clean;
    size_t solids = 0;
    for (const PlannedFill& f : plan.Fills) solids += f.Solids.size();
    // At least one chord an arc beyond the budget's share.
    EXPECT_LE(solids, static_cast<size_t>(kFillChordBudget) + 2 * paths.size()) << clean;
    EXPECT_GE(solids, 3 * paths.size()) << clean;
  }
}

// ---- run mode "3": the whole exchange -----------------------------------------
}  // namespace
