// Clean rows: the exact pieces of small figures, and properties checked by
// an independent measure (tests/multiline/clean_checker.h) on random
// figures along clicked points and along lines and arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "multiline/CleanOffset.h"
#include "multiline/CurvePath.h"
#include "multiline/MultiLine.h"
#include "tests/multiline/clean_checker.h"

namespace {

using clean_check::kPi;
using clean_check::kRad;
using Points = std::vector<TCrossPoint>;

double Extent(const CurvePath& path, double d) {
  double e = std::fabs(d);
  for (const BasePiece& p : path.pieces) {
    for (const TCrossPoint& q : {p.start, p.end, p.centre}) {
      e = std::max({e, std::fabs(q.x), std::fabs(q.y)});
    }
  }
  return e;
}

// ---- random figures ---------------------------------------------------------

// A drafting polyline: walls, rooms, roads. Mostly long segments and
// moderate turns, some short segments, some acute corners, some closed.
Points RandomPolyline(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int n = 3 + static_cast<int>(rng() % 28);
  Points p{{unit(rng) * 1000.0, unit(rng) * 1000.0}};
  double heading = unit(rng) * 2 * kPi;
  for (int i = 1; i < n; ++i) {
    const double kind = unit(rng);
    const double len = kind < 0.2 ? 1.0 + 59.0 * unit(rng) : 50.0 * std::pow(100.0, unit(rng));
    p.push_back({p.back().x + len * std::cos(heading), p.back().y + len * std::sin(heading)});
    const double t = unit(rng);
    const double sign = rng() % 2 ? 1.0 : -1.0;
    if (t < 0.6) {
      heading += sign * 120.0 * kRad * unit(rng);
    } else if (t < 0.8) {
      heading += sign * (120.0 + 58.0 * unit(rng)) * kRad;
    } else {
      heading += sign * kPi / 2;
    }
  }
  if (n >= 4 && rng() % 7 == 0) p.push_back(p.front());
  return p;
}

struct RowSpec {
  double d;
  double rho;
};

RowSpec RandomRow(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double d = (rng() % 2 ? 1.0 : -1.0) * 5.0 * std::pow(100.0, unit(rng));
  const double rho = rng() % 4 == 0 ? 0.0 : 3.0 * std::fabs(d) * unit(rng);
  return {d, rho};
}

TEST(CleanOffsetPath, RandomPolylinesGiveCleanRows) {
  std::mt19937 rng(20261217);
  int rows = 0, withPieces = 0;
  for (int figure = 0; figure < 1500; ++figure) {
    const Points pts = RandomPolyline(rng);
    const CurvePath path = PolylinePath(pts);
    for (int r = 0; r < 2; ++r) {
      const RowSpec row = RandomRow(rng);
      const std::vector<OffsetPiece> pieces = CleanOffsetPath(pts, row.d, row.rho);
      const double tol = 1e-7 * Extent(path, row.d);
      const std::string fault = clean_check::RowFaults(path, pieces, row.d, row.rho, tol);
      ++rows;
      if (!pieces.empty()) ++withPieces;
      ASSERT_EQ(fault, "") << "figure " << figure << " row " << r << " d " << row.d << " rho "
                           << row.rho;
    }
  }
  EXPECT_GT(withPieces, rows * 9 / 10);
}

}  // namespace
