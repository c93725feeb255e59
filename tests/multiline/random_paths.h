// Random paths of lines and arcs for the tests: pieces one after another,
// meeting tangentially or at corners either way, some closed by a line back
// to the start.
#pragma once

#include <cmath>
#include <numbers>
#include <random>

#include "multiline/CurvePath.h"

namespace multiline_test {

struct RandomPathShape {
  int mostPieces;      // 1 to this many pieces
  double longestLine;  // lines 1 to 1 + this long
  double largestArc;   // arcs of radius 1 to 1 + this
  double widestSweep;  // arcs turning 5 to 5 + this many degrees
  double widestTurn;   // a third of the joints turn by up to half this many degrees either way
  int closeOneIn;      // one path in this many is closed
};

inline CurvePath RandomLinesAndArcs(std::mt19937& rng, const RandomPathShape& shape) {
  constexpr double kPi = std::numbers::pi;
  constexpr double kRad = kPi / 180.0;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  CurvePath path;
  TCrossPoint at{0, 0};
  double heading = 0.0;
  const int count = 1 + static_cast<int>(rng() % static_cast<unsigned>(shape.mostPieces));
  for (int k = 0; k < count; ++k) {
    if (rng() % 2 == 0) {
      const double len = 1 + shape.longestLine * unit(rng);
      const TCrossPoint end{at.x + len * std::cos(heading), at.y + len * std::sin(heading)};
      path.pieces.push_back(LinePiece(at, end));
      at = end;
    } else {
      const double r = 1 + shape.largestArc * unit(rng);
      const double turn = rng() % 2 == 0 ? 1.0 : -1.0;
      const double sweep = turn * (5 + shape.widestSweep * unit(rng)) * kRad;
      const double toCentre = heading + turn * kPi / 2;
      const BasePiece arc = ArcPiece({at.x + r * std::cos(toCentre), at.y + r * std::sin(toCentre)},
                                     r, toCentre + kPi, sweep);
      path.pieces.push_back(arc);
      at = arc.end;
      heading += sweep;
    }
    if (rng() % 3 == 0) heading += (unit(rng) - 0.5) * shape.widestTurn * kRad;
  }
  if (rng() % static_cast<unsigned>(shape.closeOneIn) == 0 && std::hypot(at.x, at.y) > 1e-6) {
    path.pieces.push_back(LinePiece(at, {0, 0}));
    path.closed = true;
  }
  return path;
}

}  // namespace multiline_test
