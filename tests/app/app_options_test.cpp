// Table options: the caps across the ends of an open multi-line and the
// fill between two rows, as drawing mode writes them, and the options'
// block in the settings file.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <algorithm>
#include <variant>

#include "app/BandFill.h"
#include "app/DrawingMode.h"
#include "app/EndCaps.h"
#include "app/MultiLinePlan.h"
#include "app/Settings.h"
#include "app_test_util.h"

namespace {

using namespace app_test;
using Points = std::vector<TCrossPoint>;

const Points kStraight{{0, 0}, {100, 0}};
const Points kRightAngle{{0, 0}, {100, 0}, {100, 100}};
const Points kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
const Points kAcute{{0, 0}, {100, 0}, {20, 40}};

struct RowSpec {
  int row;
  double dist;
  double rad;
  int colour;
};

TLineTable Table(const std::vector<RowSpec>& rows, const TTableOptions& options) {
  TLineTable t;
  for (const RowSpec& r : rows) {
    TLineRow& row = t.Rows[static_cast<size_t>(r.row)];
    row.Use = true;
    row.Dist = r.dist;
    row.Rad = r.rad;
    row.ColIdx = r.colour;
  }
  t.Options = options;
  return t;
}

std::vector<std::string> Write(const TLineTable& table, const Points& points) {
  TJGdata jg;
  jg.S_Init();
  WriteMultiLine(jg, table, points, 1.0);
  return Commands(jg);
}

TTableOptions Caps(CapStyle style, CapEnds ends = CapEnds::Both, int capRow = 0) {
  TTableOptions o;
  o.Cap = style;
  o.Ends = ends;
  o.CapRow = capRow;
  return o;
}

// ------------------------------------------------------------------ caps

// With caps the commands are those without them followed by the caps'.
TEST(EndCaps, FiguresAndOptionsGiveTheseCapCommandsAfterTheRows) {
  const std::vector<RowSpec> pair{{1, 10, 0, 2}, {2, -10, 0, 3}};
  const std::vector<RowSpec> corner{{1, 10, 5, 2}, {2, -10, 0, 3}};
  const std::vector<RowSpec> oneSide{{4, 5, 2, 2}, {7, 20, 0, 3}, {9, 12, 0, 4}};
  const struct {
    const char* what;
    Points points;
    std::vector<RowSpec> rows;
    TTableOptions options;
    std::vector<std::string> extra;
  } cases[] = {
      {"straight, lines at both ends", kStraight, pair, Caps(CapStyle::Line),
       {"lc2", "0 10 0 -10", "100 10 100 -10"}},
      {"straight, arcs bulge beyond both ends", kStraight, pair, Caps(CapStyle::Arc),
       {"lc2", "ci 0 0 10 90 270 1 0", "ci 100 0 10 270 90 1 0"}},
      {"straight, start only", kStraight, pair, Caps(CapStyle::Line, CapEnds::Start),
       {"lc2", "0 10 0 -10"}},
      {"straight, end only", kStraight, pair, Caps(CapStyle::Arc, CapEnds::End),
       {"lc2", "ci 100 0 10 270 90 1 0"}},
      {"cap row 2: its colour is already in force", kStraight, pair,
       Caps(CapStyle::Line, CapEnds::Both, 2), {"0 10 0 -10", "100 10 100 -10"}},
      {"cap row off: the first switched-on row's style", kStraight, pair,
       Caps(CapStyle::Line, CapEnds::Both, 5), {"lc2", "0 10 0 -10", "100 10 100 -10"}},
      {"right angle, lines", kRightAngle, corner, Caps(CapStyle::Line),
       {"lc2", "0 10 0 -10", "90 100 110 100"}},
      {"right angle, arcs", kRightAngle, corner, Caps(CapStyle::Arc),
       {"lc2", "ci 0 0 10 90 270 1 0", "ci 100 100 10 0 180 1 0"}},
      {"right turn, arcs", {{0, 0}, {100, 0}, {100, -100}}, pair, Caps(CapStyle::Arc),
       {"lc2", "ci 0 0 10 90 270 1 0", "ci 100 -100 10 180 0 1 0"}},
      {"acute corner, lines", kAcute, pair, Caps(CapStyle::Line),
       {"lc2", "0 10 0 -10", "15.5278640450004 31.0557280900008 24.4721359549996 48.9442719099992"}},
      {"acute corner, arcs", kAcute, pair, Caps(CapStyle::Arc),
       {"lc2", "ci 0 0 10 90 270 1 0", "ci 20 40 10 63.434948822922 243.434948822922 1 0"}},
      {"rows on one side: the outermost two", kStraight, oneSide, Caps(CapStyle::Line),
       {"lc2", "0 20 0 5", "100 20 100 5"}},
      {"closed square: no ends", kSquare, corner, Caps(CapStyle::Line), {}},
      {"one row only", kStraight, {{3, 10, 0, 2}}, Caps(CapStyle::Arc), {}},
      {"two rows at one distance", kStraight, {{1, 10, 0, 2}, {2, 10, 0, 3}},
       Caps(CapStyle::Line), {}},
      {"fewer than two points", {{5, 5}}, pair, Caps(CapStyle::Line), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> plain = Write(Table(c.rows, {}), c.points);
    const std::vector<std::string> capped = Write(Table(c.rows, c.options), c.points);
    ASSERT_GE(capped.size(), plain.size());
    EXPECT_EQ(std::vector<std::string>(capped.begin(),
                                       capped.begin() + static_cast<ptrdiff_t>(plain.size())),
              plain);
    ExpectCommands(std::vector<std::string>(
                       capped.begin() + static_cast<ptrdiff_t>(plain.size()), capped.end()),
                   c.extra);
  }
}

TEST(EndCaps, ACapTakesLineTypeAndWidthOfItsRow) {
  TLineTable t = Table({{1, 10, 0, 2}, {2, -10, 0, 3}}, Caps(CapStyle::Line, CapEnds::End, 1));
  t.Rows[1].LtpIdx = 4;
  t.Rows[1].LineWid = 30;
  t.Rows[2].LtpIdx = 2;
  t.Rows[2].LineWid = 20;
  TJGdata jg;
  jg.WidF = true;
  jg.S_Init();
  WriteMultiLine(jg, t, kStraight, 1.0);
  ExpectCommands(Commands(jg), {"lc2", "lt4", "lw30", "0 10 100 10", "lc3", "lt2", "lw20",
                                "0 -10 100 -10", "lc2", "lt4", "lw30", "100 10 100 -10"});
}

TEST(EndCaps, PaperMillimetreRowsAreCappedWhereTheyAreDrawn) {
  TLineTable t = Table({{1, 2, 0, 2}, {2, -1, 0, 3}}, Caps(CapStyle::Line, CapEnds::Start));
  t.Rows[1].PaperF = true;  // 2 paper mm at 1:50 is 100
  TJGdata jg;
  jg.S_Init();
  WriteMultiLine(jg, t, kStraight, 50.0);
  const auto out = Commands(jg);
  ASSERT_FALSE(out.empty());
  ExpectCommands({out.back()}, {"0 100 0 -1"});
}

// Caps and fills work from the pieces alone: an arc that the path passes
// clockwise, with no line before it, is capped at its own start.
TEST(EndCaps, RowsStartingWithArcsAreCappedWhereThePathEnters) {
  // Base: a quarter circle of radius 50 around the origin, passed clockwise
  // from (0, 50) to (50, 0). Left rows lie outside it.
  BasePathShape base;
  base.start = {{0, 50}, {-1, 0}};
  base.end = {{50, 0}, {0, -1}};
  std::vector<PlannedRow> rows(2);
  rows[0] = {1, {2, 0, -1}, {OffsetArc{{0, 0}, 60, 0, 90}}, 10};
  rows[1] = {2, {3, 0, -1}, {OffsetArc{{0, 0}, 40, 0, 90}, OffsetLine{{40, 0}, {40, -20}}}, -10};
  const auto caps = PlanCaps(rows, Caps(CapStyle::Line), base);
  ASSERT_EQ(caps.size(), 1u);
  ASSERT_EQ(caps[0].Pieces.size(), 2u);
  const auto& s = std::get<OffsetLine>(caps[0].Pieces[0]);
  const auto& e = std::get<OffsetLine>(caps[0].Pieces[1]);
  EXPECT_NEAR(s.start.x, 0, 1e-9);
  EXPECT_NEAR(s.start.y, 60, 1e-9);
  EXPECT_NEAR(s.end.y, 40, 1e-9);
  EXPECT_NEAR(e.start.x, 60, 1e-9);
  EXPECT_NEAR(e.start.y, 0, 1e-9);
  EXPECT_NEAR(e.end.x, 40, 1e-9);
  EXPECT_NEAR(e.end.y, -20, 1e-9);
}

// ----------------------------------------------------------------- fills

TTableOptions Fill(int a, int b, int colour = 0) {
  TTableOptions o;
  o.FillRowA = a;
  o.FillRowB = b;
  o.FillColIdx = colour;
  return o;
}

double Cross(const TCrossPoint& o, const TCrossPoint& p, const TCrossPoint& q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

double SolidArea(const PlannedSolid& s) {
  double a = 0;
  for (int k = 1; k + 1 < s.Count; ++k) a += Cross(s.Corners[0], s.Corners[k], s.Corners[k + 1]);
  return a / 2;
}

// The path integral of x dy - y dx along a piece passed from `from`.
double LoopIntegral(const OffsetPiece& piece, const TCrossPoint& from, TCrossPoint& to) {
  if (const auto* l = std::get_if<OffsetLine>(&piece)) {
    to = l->end;
    return l->start.x * l->end.y - l->end.x * l->start.y;
  }
  const auto& arc = std::get<OffsetArc>(piece);
  const double d2r = std::numbers::pi / 180;
  const TCrossPoint s{arc.centre.x + arc.radius * std::cos(arc.startDeg * d2r),
                      arc.centre.y + arc.radius * std::sin(arc.startDeg * d2r)};
  const TCrossPoint e{arc.centre.x + arc.radius * std::cos(arc.endDeg * d2r),
                      arc.centre.y + arc.radius * std::sin(arc.endDeg * d2r)};
  double sweep = std::fmod(arc.endDeg - arc.startDeg + 720, 360) * d2r;
  const bool forward = std::hypot(s.x - from.x, s.y - from.y) <= std::hypot(e.x - from.x, e.y - from.y);
  if (!forward) sweep = -sweep;
  const TCrossPoint& a = forward ? s : e;
  to = forward ? e : s;
  return arc.radius * arc.radius * sweep + arc.centre.x * (to.y - a.y) - arc.centre.y * (to.x - a.x);
}

// The exact area of the band between two rows (arcs as arcs): the integral
// around row a forwards, across, row b backwards (a piece reversed
// integrates to minus itself) and back.
double ExactBandArea(const PlannedRow& a, const PlannedRow& b) {
  auto along = [](const PlannedRow& r, TCrossPoint& first, TCrossPoint& last) {
    double sum = 0;
    first = std::get<OffsetLine>(r.Pieces.front()).start;
    TCrossPoint at = first;
    for (const OffsetPiece& p : r.Pieces) {
      TCrossPoint next;
      sum += LoopIntegral(p, at, next);
      at = next;
    }
    last = at;
    return sum;
  };
  TCrossPoint a0, a1, b0, b1;
  const double ia = along(a, a0, a1);
  const double ib = along(b, b0, b1);
  const double ends = (a1.x * b1.y - b1.x * a1.y) + (b0.x * a0.y - a0.x * b0.y);
  return std::fabs(ia - ib + ends) / 2;
}

double DistanceToRow(const TCrossPoint& p, const PlannedRow& row) {
  double best = 1e300;
  for (const OffsetPiece& piece : row.Pieces) {
    if (const auto* l = std::get_if<OffsetLine>(&piece)) {
      const double dx = l->end.x - l->start.x, dy = l->end.y - l->start.y;
      const double len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? ((p.x - l->start.x) * dx + (p.y - l->start.y) * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      best = std::min(best, std::hypot(l->start.x + t * dx - p.x, l->start.y + t * dy - p.y));
    } else {
      const auto& arc = std::get<OffsetArc>(piece);
      // Chord points lie on their arc; only the radius is checked.
      best = std::min(best,
                      std::fabs(std::hypot(p.x - arc.centre.x, p.y - arc.centre.y) - arc.radius));
    }
  }
  return best;
}

// Two convex solids overlap when no edge of either separates them.
bool Overlap(const PlannedSolid& s, const PlannedSolid& t, double tol) {
  auto separated = [tol](const PlannedSolid& p, const PlannedSolid& q) {
    for (int k = 0; k < p.Count; ++k) {
      const TCrossPoint& a = p.Corners[k];
      const TCrossPoint& b = p.Corners[(k + 1) % p.Count];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // Separated when every corner of q lies on or right of the edge (p is
      // counter-clockwise: its inside is on the left).
      bool noneInside = true;
      for (int m = 0; m < q.Count; ++m) {
        if (Cross(a, b, q.Corners[m]) / len > tol) noneInside = false;
      }
      if (noneInside) return true;
    }
    return false;
  };
  return !separated(s, t) && !separated(t, s);
}

void ExpectSoundSolids(const std::vector<PlannedSolid>& solids) {
  for (const PlannedSolid& s : solids) {
    ASSERT_TRUE(s.Count == 3 || s.Count == 4);
    for (int k = 0; k < s.Count; ++k) {
      const TCrossPoint& a = s.Corners[k];
      ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
      EXPECT_GT(Cross(a, s.Corners[(k + 1) % s.Count], s.Corners[(k + 2) % s.Count]), 0)
          << "corner " << k << " of a solid is not convex and counter-clockwise";
    }
  }
  for (size_t i = 0; i < solids.size(); ++i) {
    for (size_t j = i + 1; j < solids.size(); ++j) {
      EXPECT_FALSE(Overlap(solids[i], solids[j], 1e-7)) << "solids " << i << " and " << j;
    }
  }
}

const PlannedRow& RowOf(const MultiLinePlan& plan, int row) {
  for (const PlannedRow& r : plan.Rows) {
    if (r.Row == row) return r;
  }
  throw std::runtime_error("no such row");
}

TEST(BandFill, FiguresAreCoveredByTheirAreaWithinTheChordTolerance) {
  const struct {
    const char* what;
    Points points;
    std::vector<RowSpec> rows;
    double paperScale;
  } cases[] = {
      {"straight", kStraight, {{1, 10, 0, 1}, {2, -10, 0, 1}}, 1},
      {"right angle, inner row rounded", kRightAngle, {{1, 10, 5, 1}, {2, -10, 0, 1}}, 1},
      {"right angle, both rounded", kRightAngle, {{1, 10, 5, 1}, {2, -10, 30, 1}}, 1},
      {"right angle, at 1:100", kRightAngle, {{1, 10, 5, 1}, {2, -10, 30, 1}}, 100},
      {"closed square", kSquare, {{1, 10, 5, 1}, {2, -10, 0, 1}}, 1},
      {"closed square, both rounded", kSquare, {{1, 10, 5, 1}, {2, -10, 25, 1}}, 1},
      {"acute corner", kAcute, {{1, 5, 0, 1}, {2, -5, 0, 1}}, 1},
      {"acute corner, rounded", kAcute, {{1, 5, 3, 1}, {2, -5, 8, 1}}, 1},
      {"rows on one side", kRightAngle, {{1, 5, 2, 1}, {2, 20, 0, 1}}, 1},
      {"polyline turning both ways",
       {{0, 0}, {50, 0}, {80, 30}, {120, 10}, {160, 60}},
       {{1, 4, 6, 1}, {2, -3, 2, 1}},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MultiLinePlan plan =
        PlanMultiLine(Table(c.rows, Fill(1, 2)), c.points, c.paperScale);
    ASSERT_EQ(plan.Fills.size(), 1u);
    const auto& solids = plan.Fills[0].Solids;
    ExpectSoundSolids(solids);

    const PlannedRow& a = RowOf(plan, 1);
    const PlannedRow& b = RowOf(plan, 2);
    const double tol = FillChordTolerance(a.Distance, b.Distance, c.paperScale);
    EXPECT_LE(tol, 0.01 * c.paperScale);
    EXPECT_LE(tol, std::fabs(a.Distance - b.Distance) / 1000);
    double area = 0;
    for (const PlannedSolid& s : solids) {
      area += SolidArea(s);
      for (int k = 0; k < s.Count; ++k) {
        EXPECT_LT(std::min(DistanceToRow(s.Corners[k], a), DistanceToRow(s.Corners[k], b)), 1e-9)
            << "a corner off both rows";
      }
    }
    // Each chord lies at most tol from its arc, on the side of the arc's
    // centre, which may be inside the band or outside it.
    double arcLength = 0;
    for (const PlannedRow* r : {&a, &b}) {
      for (const OffsetPiece& p : r->Pieces) {
        if (const auto* arc = std::get_if<OffsetArc>(&p)) {
          arcLength += arc->radius * std::fmod(arc->endDeg - arc->startDeg + 720, 360) *
                       std::numbers::pi / 180;
        }
      }
    }
    EXPECT_NEAR(area, ExactBandArea(a, b), tol * arcLength + 1e-7);
  }
}

TEST(BandFill, TheClosedSquaresRingHasItsAreaByHand) {
  const MultiLinePlan plan =
      PlanMultiLine(Table({{1, 10, 5, 1}, {2, -10, 0, 1}}, Fill(2, 1)), kSquare, 1);
  ASSERT_EQ(plan.Fills.size(), 1u);
  double area = 0;
  for (const PlannedSolid& s : plan.Fills[0].Solids) area += SolidArea(s);
  // 120 x 120 outside, 80 x 80 inside with corners rounded by 5.
  const double exact = 120.0 * 120 - (80.0 * 80 - 4 * (25 - 25 * std::numbers::pi / 4));
  EXPECT_NEAR(area, exact, 0.01 * 4 * 80);
  EXPECT_NEAR(ExactBandArea(RowOf(plan, 1), RowOf(plan, 2)), exact, 1e-9);
}

TEST(BandFill, IsWrittenFirstInItsColourAsOneSolidPerStraightPiece) {
  const std::vector<std::string> out =
      Write(Table({{1, 10, 0, 2}, {2, -10, 0, 3}}, Fill(1, 2, 5)), kStraight);
  ExpectCommands(out, {"lc5", "sl 0 -10 100 -10 100 10 0 10", "lc2", "lt1", "0 10 100 10",
                       "lc3", "0 -10 100 -10"});
}

TEST(BandFill, NeedsTwoDifferentSwitchedOnRows) {
  const std::vector<RowSpec> rows{{1, 10, 0, 2}, {2, -10, 0, 3}};
  for (const TTableOptions& o : {Fill(1, 1), Fill(0, 2), Fill(1, 0), Fill(1, 4), Fill(0, 0)}) {
    EXPECT_TRUE(PlanMultiLine(Table(rows, o), kStraight, 1).Fills.empty())
        << o.FillRowA << " " << o.FillRowB;
  }
  // Rows at one distance enclose nothing.
  EXPECT_TRUE(
      PlanMultiLine(Table({{1, 10, 0, 2}, {2, 10, 0, 3}}, Fill(1, 2)), kStraight, 1).Fills.empty());
}

// Where the rows cross (an acute corner with large distances) the band
// folds over itself: whatever is filled is sound and nothing overlaps.
TEST(BandFill, RowsThatCrossGiveOnlySoundSolids) {
  for (const Points& pts : {Points{{0, 0}, {100, 0}, {0, 20}},
                            Points{{0, 0}, {100, 0}, {90, 5}, {100, 10}, {0, 10}},
                            Points{{0, 0}, {10, 0}, {10, 1}, {0, 1}, {0, 0}}}) {
    for (double r : {0.0, 3.0}) {
      const MultiLinePlan plan =
          PlanMultiLine(Table({{1, 30, r, 1}, {2, -30, r, 1}}, Fill(1, 2)), pts, 1);
      ASSERT_EQ(plan.Fills.size(), 1u) << "the simple parts are filled";
      EXPECT_FALSE(plan.Fills[0].Solids.empty());
      ExpectSoundSolids(plan.Fills[0].Solids);
    }
  }
}

// Offsets beyond the range of a double: the host gets no INF or NAN from
// the caps or the fill.
TEST(TableOptions, OffsetsThatOverflowWriteNoInfinityOrNaN) {
  TTableOptions o = Fill(1, 2, 3);
  o.Cap = CapStyle::Arc;
  for (double d : {1e308, 1e200}) {
    const std::vector<std::string> out =
        Write(Table({{1, d, 0, 2}, {2, -d, 5, 3}, {3, d / 3, 0, 4}}, o), kRightAngle);
    for (const std::string& line : out) {
      EXPECT_EQ(line.find("INF"), std::string::npos) << line;
      EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
    }
  }
}

// With every option off, the plan holds the rows alone.
TEST(TableOptions, OffLeaveThePlanToTheRows) {
  const MultiLinePlan plan =
      PlanMultiLine(Table({{1, 10, 5, 2}, {2, -10, 0, 3}}, {}), kRightAngle, 1);
  EXPECT_EQ(plan.Rows.size(), 2u);
  EXPECT_TRUE(plan.Fills.empty());
  EXPECT_TRUE(plan.Caps.empty());
}

// The bundled wall: its settings file carries the options, and drawing
// mode answers with the fill first, then the rows, then the caps.
TEST(TableOptions, DrawingModeAnswersTheWallWithFillRowsAndCaps) {
  ProgramFolder d;
  fs::copy(fs::path(VEMORA_SOURCE_DIR) / "examples" / "wall", d.dir.path());
  ASSERT_TRUE(RunDrawingMode(d.files, RunMode::Polyline));
  std::vector<std::u16string> lines;
  ASSERT_EQ(platform::ReadTextFile(d.Temp().u16string(), lines), platform::ReadOutcome::Read);
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(U8(l));
  ASSERT_GT(out.size(), 10u);
  EXPECT_EQ(out[0], "lg1");
  EXPECT_EQ(out[1], "ly4");
  EXPECT_EQ(out[2], "lc115");  // S/明灰色
  size_t k = 3;
  while (k < out.size() && out[k].rfind("sl ", 0) == 0) ++k;
  EXPECT_GT(k, 10u) << "the fill's solids";
  EXPECT_EQ(out[k], "lc1");  // row 1
  for (size_t m = k; m < out.size(); ++m) EXPECT_NE(out[m].rfind("sl ", 0), 0u) << m;
  // The caps, in row 1's style, close both ends across rows 1 and 2.
  ASSERT_GE(out.size(), k + 5);
  const std::vector<std::string> tail(out.end() - 5, out.end());
  ExpectCommands(tail, {"lc1", "lt1", "lw35", "0 10 0 -10",
                        "308.682431421245 24.9613893835683 291.317568578755 15.0386106164317"});
}

// --------------------------------------------------------- settings file

std::string FileWithBlock(const std::vector<std::string>& block) {
  Settings s;
  std::vector<std::u16string> lines = SettingsLines(s);
  lines.resize(kSettingsLineCount);
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(U8(l));
  out.insert(out.end(), block.begin(), block.end());
  return "\xEF\xBB\xBF" + CrLf(out);
}

TEST(TableOptionsFile, TheBlockIsReadLeniently) {
  const TTableOptions def;
  const auto opt = [](int cap, int ends, int capRow, int a, int b, int col, bool clean = false) {
    TTableOptions o;
    o.Cap = static_cast<CapStyle>(cap);
    o.Ends = static_cast<CapEnds>(ends);
    o.CapRow = capRow;
    o.FillRowA = a;
    o.FillRowB = b;
    o.FillColIdx = col;
    o.CleanRows = clean;
    return o;
  };
  const std::string header = "vemora-table-options 1";
  const struct {
    const char* what;
    std::vector<std::string> block;
    TTableOptions table1, table2;
  } cases[] = {
      {"no block", {}, def, def},
      {"the block", {header, "2 1 3 4 5 26", "1 2 0 10 1 265"}, opt(2, 1, 3, 4, 5, 26),
       opt(1, 2, 0, 10, 1, 265)},
      {"another version", {"vemora-table-options 2", "2 1 3 4 5 26"}, def, def},
      {"another name", {"vemora-options 1", "2 1 3 4 5 26"}, def, def},
      {"header garbled", {"vemora-table-options", "2 1 3 4 5 26"}, def, def},
      {"short lines", {header, "2 1", ""}, opt(2, 1, 0, 0, 0, 0), def},
      {"values that do not convert", {header, "x 1 3.5 4 five 26", "1 2 0 10 1 265 extra"},
       opt(0, 1, 0, 4, 0, 26), opt(1, 2, 0, 10, 1, 265)},
      {"out of range", {header, "3 -1 11 -2 99 266", "2 2 10 10 10 -1"}, def,
       opt(2, 2, 10, 10, 10, 0)},
      {"extra blanks", {header, " 2  1 3 4 5 26 "}, opt(2, 1, 3, 4, 5, 26), def},
      // The clean field, seventh: a line of six (an older copy's) reads as off.
      {"clean rows", {header, "0 0 0 0 0 0 1", "2 1 3 4 5 26 1"}, opt(0, 0, 0, 0, 0, 0, true),
       opt(2, 1, 3, 4, 5, 26, true)},
      {"clean out of range", {header, "0 0 0 0 0 0 2", "2 1 3 4 5 26 x"}, def,
       opt(2, 1, 3, 4, 5, 26)},
      {"block cut short", {header}, def, def},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolder d;
    WriteBytes(d.Dat(), FileWithBlock(c.block));
    const Settings s = LoadSettings(d.files.settings);
    for (const auto& [table, want] : {std::pair{1, c.table1}, std::pair{2, c.table2}}) {
      const TTableOptions& got = s.Tables[static_cast<size_t>(table)].Options;
      EXPECT_EQ(got.Cap, want.Cap) << table;
      EXPECT_EQ(got.Ends, want.Ends) << table;
      EXPECT_EQ(got.CapRow, want.CapRow) << table;
      EXPECT_EQ(got.FillRowA, want.FillRowA) << table;
      EXPECT_EQ(got.FillRowB, want.FillRowB) << table;
      EXPECT_EQ(got.FillColIdx, want.FillColIdx) << table;
      EXPECT_EQ(got.CleanRows, want.CleanRows) << table;
    }
    EXPECT_EQ(s.Tables[20].Options.Cap, CapStyle::None);
  }
}

TEST(TableOptionsFile, AnOldFileLoadsUnchangedAndIsWrittenWithTheBlock) {
  ProgramFolder d;
  const std::string old = FileWithBlock({});
  WriteBytes(d.Dat(), old);
  Settings s = LoadSettings(d.files.settings);
  s.Tables[20].Options = {CapStyle::Arc, CapEnds::End, 7, 2, 9, 117};
  ASSERT_TRUE(SaveSettings(d.files.settings, s));
  std::string expected = old;
  expected += "vemora-table-options 1\r\n";
  for (int t = 1; t <= 19; ++t) expected += "0 0 0 0 0 0 0\r\n";
  expected += "2 2 7 2 9 117 0\r\n";
  EXPECT_EQ(ReadBytes(d.Dat()), expected);
  const Settings back = LoadSettings(d.files.settings);
  EXPECT_EQ(back.Tables[20].Options.FillColIdx, 117);
  EXPECT_EQ(back.Tables[20].Options.Cap, CapStyle::Arc);
}

}  // namespace
