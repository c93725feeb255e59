// The plan of a table with clean rows: its rows, the caps at the cuts the
// rows reach, and the fill between two rows (its area, and solids that are
// sound and never overlap), along clicked points and along lines and arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <variant>
#include <vector>

#include "multiline/CleanOffset.h"
#include "multiline/CurvePlan.h"
#include "multiline/MultiLinePlan.h"
#include "tests/multiline/clean_checker.h"
#include "tests/multiline/table_fixtures.h"

namespace {

using namespace multiline_test;
constexpr double kPi = std::numbers::pi;

TTableOptions Clean(TTableOptions o = {}) {
  o.CleanRows = true;
  return o;
}

double Cross(TCrossPoint o, TCrossPoint a, TCrossPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Area(const PlannedSolid& s) {
  double a = 0;
  for (int k = 1; k + 1 < s.Count; ++k) a += Cross(s.Corners[0], s.Corners[k], s.Corners[k + 1]);
  return a / 2;
}

double FillArea(const MultiLinePlan& plan) {
  double area = 0;
  for (const PlannedFill& f : plan.Fills) {
    for (const PlannedSolid& s : f.Solids) area += Area(s);
  }
  return area;
}

// Two convex solids overlap when no side of either has the other wholly on
// its outer side (within tol).
bool Overlap(const PlannedSolid& p, const PlannedSolid& q, double tol) {
  auto separates = [tol](const PlannedSolid& a, const PlannedSolid& b) {
    for (int k = 0; k < a.Count; ++k) {
      const TCrossPoint u = a.Corners[static_cast<size_t>(k)];
      const TCrossPoint v = a.Corners[static_cast<size_t>((k + 1) % a.Count)];
      const double l = std::hypot(v.x - u.x, v.y - u.y);
      bool out = true;
      for (int m = 0; m < b.Count && out; ++m) out = Cross(u, v, b.Corners[static_cast<size_t>(m)]) <= tol * l;
      if (out) return true;
    }
    return false;
  };
  return !separates(p, q) && !separates(q, p);
}

// Sound solids: triangles or quadrilaterals, counter-clockwise and convex.
void ExpectSoundSolids(const MultiLinePlan& plan, double tol) {
  for (const PlannedFill& f : plan.Fills) {
    for (size_t i = 0; i < f.Solids.size(); ++i) {
      const PlannedSolid& s = f.Solids[i];
      ASSERT_TRUE(s.Count == 3 || s.Count == 4);
      for (int k = 0; k < s.Count; ++k) {
        EXPECT_GT(Cross(s.Corners[static_cast<size_t>(k)], s.Corners[static_cast<size_t>((k + 1) % s.Count)],
                        s.Corners[static_cast<size_t>((k + 2) % s.Count)]),
                  0.0);
      }
      for (size_t j = i + 1; j < f.Solids.size(); ++j) {
        ASSERT_FALSE(Overlap(s, f.Solids[j], tol)) << "solids " << i << " and " << j;
      }
    }
  }
}

// ---- rows ------------------------------------------------------------------------

TEST(PlanCleanRows, EachRowIsItsCleanOffsetAndTheOptionOffKeepsTheJoinRule) {
  const Points p{{0, 0}, {200, 0}, {200, 120}, {80, 40}, {84, 30}, {20, 100}};
  const TLineTable clean = Table({{1, 5, 3, 1}, {3, 12, 4, 2}, {4, -12, 3, 3}}, Clean());
  const MultiLinePlan plan = PlanMultiLine(clean, p, 1.0);
  ASSERT_EQ(plan.Rows.size(), 3u);
  for (const PlannedRow& row : plan.Rows) {
    const TLineRow& r = clean.Rows[static_cast<size_t>(row.Row)];
    const std::vector<OffsetPiece> want = CleanOffsetPath(p, r.Dist, r.Rad);
    ASSERT_EQ(row.Pieces.size(), want.size()) << row.Row;
    EXPECT_EQ(clean_check::RowFaults(PolylinePath(p), row.Pieces, r.Dist, r.Rad, 1e-6), "");
  }
  TLineTable off = clean;
  off.Options.CleanRows = false;
  const MultiLinePlan join = PlanMultiLine(off, p, 1.0);
  for (const PlannedRow& row : join.Rows) {
    const TLineRow& r = off.Rows[static_cast<size_t>(row.Row)];
    EXPECT_EQ(row.Pieces.size(), OffsetPath(p, false, r.Dist, r.Rad).size());
  }
}

// ---- caps ------------------------------------------------------------------------

// The row 10 to the left of a short last segment that turns back inside
// does not reach the cut across the path's end (nor does the row at 5):
// there the caps join the outermost rows that do, at -3 and -10.
TEST(PlanCleanRows, CapsJoinTheOutermostRowsThatReachEachCut) {
  const Points p{{0, 0}, {100, 0}, {100, 4}};
  TTableOptions o = Caps(CapStyle::Line);
  const MultiLinePlan plan =
      PlanMultiLine(Table({{1, 10, 0, 1}, {2, 5, 0, 2}, {3, -3, 0, 3}, {4, -10, 0, 4}}, Clean(o)), p, 1.0);
  ASSERT_EQ(plan.Caps.size(), 1u);
  ASSERT_EQ(plan.Caps[0].Pieces.size(), 2u);
  const auto& start = std::get<OffsetLine>(plan.Caps[0].Pieces[0]);
  const auto& end = std::get<OffsetLine>(plan.Caps[0].Pieces[1]);
  EXPECT_NEAR(start.start.x, 0, 1e-9);
  EXPECT_NEAR(start.start.y, 10, 1e-9);
  EXPECT_NEAR(start.end.y, -10, 1e-9);
  EXPECT_NEAR(end.start.x, 103, 1e-9);
  EXPECT_NEAR(end.start.y, 4, 1e-9);
  EXPECT_NEAR(end.end.x, 110, 1e-9);
  EXPECT_NEAR(end.end.y, 4, 1e-9);
  // Half circles, the start only; a closed path gets none.
  o = Caps(CapStyle::Arc, CapEnds::Start);
  const MultiLinePlan arcs = PlanMultiLine(Table({{1, 10, 0, 1}, {2, -10, 0, 2}}, Clean(o)), p, 1.0);
  ASSERT_EQ(arcs.Caps.size(), 1u);
  ASSERT_EQ(arcs.Caps[0].Pieces.size(), 1u);
  const auto& half = std::get<OffsetArc>(arcs.Caps[0].Pieces[0]);
  EXPECT_NEAR(half.radius, 10, 1e-9);
  EXPECT_NEAR(half.centre.x, 0, 1e-9);
  EXPECT_TRUE(PlanMultiLine(Table({{1, 10, 0, 1}, {2, -10, 0, 2}}, Clean(o)), kSquare, 1.0).Caps.empty());
}

// ---- fills -----------------------------------------------------------------------

TEST(PlanCleanRows, FillCoversTheBandBetweenItsRows) {
  struct Case {
    const char* what;
    Points points;
    double da, ra, db, rb;
    double area;
  };
  const double corner = 1 - kPi / 4;  // what rounding a right angle by radius 1 cuts off
  const std::vector<Case> cases = {
      {"rows on both sides of a line", kStraight, 5, 0, -3, 0, 800},
      {"a row on the line itself", kStraight, 0, 0, 10, 0, 1000},
      {"rows on one side, outside a right angle", kRightAngle, -10, 0, -20, 0, 2300},
      {"the same rounded: each row as it is drawn", kRightAngle, -10, 3, -20, 5,
       2300 + 9 * corner - 25 * corner},
      {"a ring around a closed square", kSquare, -10, 0, -20, 0, 140 * 140 - 120 * 120},
      {"a ring inside it", kSquare, 10, 0, 30, 0, 80 * 80 - 40 * 40},
      // The short first segment's shift to the left lies inside the long
      // second one's band: the left row begins on the cut across the start,
      // at (0, 20/3), and runs to the end; the right row runs round the
      // corner's mitre at (60, -20) to (6, 52).
      {"rows both sides of an acute corner, one beginning partway along the cut",
       {{0, 0}, {20, 0}, {-10, 40}},
       12,
       0,
       -20,
       0,
       0.5 * (1200 + 3240 + 1216 - 19.6 * 20.0 / 3.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLineTable t;
    t.Rows[1] = {true, c.da, c.ra, false, 1, 1, -1};
    t.Rows[2] = {true, c.db, c.rb, false, 2, 1, -1};
    t.Options = Clean(Fill(1, 2, 7));
    const MultiLinePlan plan = PlanMultiLine(t, c.points, 1.0);
    ASSERT_EQ(plan.Fills.size(), 1u);
    EXPECT_EQ(plan.Fills[0].ColIdx, 7);
    EXPECT_NEAR(FillArea(plan), c.area, 0.2);
    ExpectSoundSolids(plan, 1e-9);
  }
}

// Random figures, rows on one side or both, sharp or rounded: the solids
// are sound, never overlap, and lie where the band is (for rows on one
// side, each solid's middle no nearer the path than the nearer row, unless
// that row's rounding arcs are larger than its distance and so cut its
// corners closer).
TEST(PlanCleanRows, RandomFillsAreSoundAndNeverOverlap) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int figure = 0; figure < 150; ++figure) {
    SCOPED_TRACE("figure " + std::to_string(figure));
    Points p{{0, 0}};
    double heading = 0;
    const int n = 2 + static_cast<int>(rng() % 8);
    for (int i = 1; i < n; ++i) {
      const double len = unit(rng) < 0.2 ? 2 + 30 * unit(rng) : 40 + 300 * unit(rng);
      p.push_back({p.back().x + len * std::cos(heading), p.back().y + len * std::sin(heading)});
      heading += (rng() % 2 ? 1 : -1) * 170 * unit(rng) * kPi / 180;
    }
    if (n >= 4 && rng() % 4 == 0) p.push_back(p.front());
    const double da = (rng() % 2 ? 1 : -1) * (2 + 40 * unit(rng));
    const double db = (rng() % 3 == 0 ? -1 : 1) * (da > 0 ? 1 : -1) * (2 + 40 * unit(rng));
    TLineTable t;
    t.Rows[1] = {true, da, rng() % 2 ? 0.0 : 2 * std::fabs(da) * unit(rng), false, 1, 1, -1};
    t.Rows[2] = {true, db, rng() % 2 ? 0.0 : 2 * std::fabs(db) * unit(rng), false, 2, 1, -1};
    t.Options = Clean(Fill(1, 2));
    const MultiLinePlan plan = PlanMultiLine(t, p, 1.0);
    SCOPED_TRACE("da " + std::to_string(da) + " ra " + std::to_string(t.Rows[1].Rad) + " db " +
                 std::to_string(db) + " rb " + std::to_string(t.Rows[2].Rad));
    ExpectSoundSolids(plan, 1e-9 * 4000);
    const TLineRow& near = std::fabs(da) < std::fabs(db) ? t.Rows[1] : t.Rows[2];
    if (da * db > 0 && !plan.Fills.empty() && near.Rad <= std::fabs(near.Dist)) {
      const double inner = std::fabs(near.Dist);
      const CurvePath path = PolylinePath(p);
      for (const PlannedSolid& s : plan.Fills[0].Solids) {
        TCrossPoint m{0, 0};
        for (int k = 0; k < s.Count; ++k) {
          m.x += s.Corners[static_cast<size_t>(k)].x / s.Count;
          m.y += s.Corners[static_cast<size_t>(k)].y / s.Count;
        }
        if (clean_check::BeyondCut(path, m, inner, 1e-6)) continue;
        EXPECT_GE(clean_check::DistanceToPath(path, m), inner - 1e-6);
      }
    }
  }
}

// ---- along lines and arcs --------------------------------------------------------

// A bend of tangent lines and an arc: the fill between rows 5 either side
// covers its length times 10; the caps close it where the rows reach its
// ends; a whole circle gets its ring and no caps.
TEST(PlanCleanCurvePaths, CapsAndFillAlongLinesAndArcs) {
  const CurvePath bend{{LinePiece({0, 0}, {100, 0}), ArcPiece({100, 50}, 50, -kPi / 2, kPi / 2),
                        LinePiece({150, 50}, {150, 150})},
                       false};
  TTableOptions o = Fill(1, 2);
  o.Cap = CapStyle::Line;
  const TLineTable table = Table({{1, 5, 0, 1}, {2, -5, 0, 2}}, Clean(o));
  const std::vector<CurvePath> paths = {bend};
  const MultiLinePlan plan = PlanCurvePaths(table, paths, 1.0);
  ASSERT_EQ(plan.Rows.size(), 2u);
  EXPECT_NEAR(FillArea(plan), 10 * (200 + 25 * kPi), 0.5);
  ExpectSoundSolids(plan, 1e-9);
  ASSERT_EQ(plan.Caps.size(), 1u);
  EXPECT_EQ(plan.Caps[0].Pieces.size(), 2u);
  const std::vector<CurvePath> circle = {{{ArcPiece({0, 0}, 40, 0, 2 * kPi)}, true}};
  const MultiLinePlan ring = PlanCurvePaths(table, circle, 1.0);
  EXPECT_NEAR(FillArea(ring), kPi * (45 * 45 - 35 * 35), 1.0);
  EXPECT_TRUE(ring.Caps.empty());
}

// The pieces of two plans' rows and caps as the same numbers.
void ExpectSamePieces(const std::vector<PlannedRow>& a, const std::vector<PlannedRow>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t r = 0; r < a.size(); ++r) {
    ASSERT_EQ(a[r].Pieces.size(), b[r].Pieces.size()) << r;
    for (size_t k = 0; k < a[r].Pieces.size(); ++k) {
      const OffsetPiece& p = a[r].Pieces[k];
      const OffsetPiece& q = b[r].Pieces[k];
      ASSERT_EQ(p.index(), q.index());
      if (const auto* l = std::get_if<OffsetLine>(&p)) {
        const auto& m = std::get<OffsetLine>(q);
        EXPECT_TRUE(l->start.x == m.start.x && l->start.y == m.start.y && l->end.x == m.end.x &&
                    l->end.y == m.end.y);
      } else {
        const auto& x = std::get<OffsetArc>(p);
        const auto& y = std::get<OffsetArc>(q);
        EXPECT_TRUE(x.centre.x == y.centre.x && x.centre.y == y.centre.y && x.radius == y.radius &&
                    x.startDeg == y.startDeg && x.endDeg == y.endDeg);
      }
    }
  }
}

// Clean plans give up when they would take more work than they are
// allowed (pieces far closer together than the rows' distances, each
// meeting all the others); within the allowance for its pieces, a drawing
// of a few gets its clean rows.
TEST(PlanCleanCurvePaths, APlanBeyondItsAllowedWorkIsGivenUp) {
  // A U-turn 4 wide: the rows 5 inside it invert by the join rule.
  const std::vector<CurvePath> u{
      {{LinePiece({0, 0}, {60, 0}), LinePiece({60, 0}, {60, 4}), LinePiece({60, 4}, {0, 4})},
       false}};
  TTableOptions o = Fill(1, 2);
  o.Cap = CapStyle::Line;
  const std::vector<RowSpec> rows{{1, 5, 0, 1}, {2, -5, 0, 2}, {3, 12, 0, 3}};
  const TLineTable clean = Table(rows, Clean(o));
  EXPECT_FALSE(PlanCleanPaths(clean, u, 1.0, 0).has_value());
  const std::optional<MultiLinePlan> allowed =
      PlanCleanPaths(clean, u, 1.0, CleanEffortLimit(u[0].pieces.size()));
  ASSERT_TRUE(allowed.has_value());
  const MultiLinePlan whole = PlanCurvePaths(clean, u, 1.0);
  ExpectSamePieces(whole.Rows, allowed->Rows);
  ExpectSamePieces(whole.Caps, allowed->Caps);
  ASSERT_EQ(whole.Rows.size(), 3u);
  for (const PlannedRow& row : whole.Rows) {
    EXPECT_EQ(clean_check::RowFaults(u[0], row.Pieces, row.Distance, 0, 1e-6), "") << row.Row;
  }
  EXPECT_NE(clean_check::RowFaults(u[0], PlanCurvePaths(Table(rows, o), u, 1.0).Rows[0].Pieces, 5,
                                   0, 1e-6),
            "");
}

}  // namespace
