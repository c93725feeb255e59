// The drawing requests the multi-line benchmarks share: a winding polyline
// and the ten rows the start-up benchmark draws along it, a wandering path
// of loose lines and arcs as the host may pass them, hostile ones (pieces
// far closer together than the rows' distances, a fork of many ends), and
// one drawing-mode request in-process (planned, written as commands, saved
// as the host's file).
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "app/DrawingMode.h"
#include "multiline/CurvePath.h"
#include "multiline/CurvePlan.h"
#include "multiline/LineTable.h"
#include "multiline/MultiLinePlan.h"

namespace bench_inputs {

// n points winding along x.
inline std::vector<TCrossPoint> Winding(int n) {
  std::vector<TCrossPoint> p;
  for (int i = 1; i <= n; ++i) {
    const double a = i * 0.35;
    p.push_back({i * 40.0 + 30.0 * std::cos(a), 200.0 * std::sin(a)});
  }
  return p;
}

// Ten rows as the start-up benchmark draws them: alternately left and right
// at 2.5 j, radius 1 + j mod 4, ten colours, six line types, widths 10 to
// 100.
inline TLineTable StartupRows() {
  TLineTable t;
  for (int j = 1; j <= 10; ++j) {
    t.Rows[static_cast<size_t>(j)] = {true, (j % 2 ? 1.0 : -1.0) * 2.5 * j, 1.0 + j % 4, false,
                                      j, j % 9, j * 10};
  }
  return t;
}

// Ten rows for paths of lines and arcs: at 1.5 (j - 5.5), radius
// 0.5 + 0.1 j.
inline TLineTable EntityRows() {
  TLineTable t;
  for (int32_t j = 1; j <= kRowCount; ++j) {
    TLineRow& r = t.Rows[static_cast<size_t>(j)];
    r.Use = true;
    r.Dist = (j - 5.5) * 1.5;
    r.Rad = 0.5 + 0.1 * j;
  }
  return t;
}

// A wandering path of count pieces: lines of 10 units, each followed in
// turn by a tangent arc (radius 20, turning 30 degrees one way or the
// other) or by a corner of 25 degrees, so that the offsets meet every kind
// of joint. Pieces are shuffled and every other one is stored backwards,
// as a host may pass them.
inline std::vector<BasePiece> LoosePieces(size_t count) {
  constexpr double kRad = std::numbers::pi / 180.0;
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  TCrossPoint at{0.0, 0.0};
  double heading = 0.0;
  for (size_t k = 0; pieces.size() < count; ++k) {
    const TCrossPoint end{at.x + 10.0 * std::cos(heading), at.y + 10.0 * std::sin(heading)};
    pieces.push_back(LinePiece(at, end));
    at = end;
    if (pieces.size() == count) break;
    const double turn = (k / 2) % 2 == 0 ? 1.0 : -1.0;
    if (k % 2 == 0) {
      // Tangent arc: the centre lies 20 units to the side it turns to.
      const double toCentre = heading + turn * std::numbers::pi / 2.0;
      const TCrossPoint c{at.x + 20.0 * std::cos(toCentre), at.y + 20.0 * std::sin(toCentre)};
      const BasePiece arc = ArcPiece(c, 20.0, toCentre + std::numbers::pi, turn * 30.0 * kRad);
      pieces.push_back(arc);
      at = arc.end;
      heading += turn * 30.0 * kRad;
    } else {
      heading += turn * 25.0 * kRad;
    }
  }
  std::mt19937 rng(7);
  for (size_t i = 0; i < pieces.size(); i += 2) pieces[i] = Reversed(pieces[i]);
  std::shuffle(pieces.begin(), pieces.end(), rng);
  return pieces;
}

// ---- hostile input: pieces far closer together than the rows' distances

// count lines of 0.01 end to end along x, given loose, every other one
// backwards: the rows are straight, and the fill between them is a strip of
// count thin solids side by side.
inline std::vector<BasePiece> StraightTiny(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const TCrossPoint a{k * 0.01, 0.0}, b{(k + 1) * 0.01, 0.0};
    pieces.push_back(k % 2 == 0 ? LinePiece(a, b) : LinePiece(b, a));
  }
  return pieces;
}

// count lines of 0.01, turning 0.3 radians a line, seven lines one way and
// seven the other: a path far narrower in its turns than the rows drawn
// along it, which fold over themselves all along.
inline std::vector<BasePiece> WindingTiny(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  TCrossPoint at{0.0, 0.0};
  double heading = 0.0;
  for (size_t k = 0; k < count; ++k) {
    heading += (k / 7) % 2 == 0 ? 0.3 : -0.3;
    const TCrossPoint end{at.x + 0.01 * std::cos(heading), at.y + 0.01 * std::sin(heading)};
    pieces.push_back(k % 2 == 0 ? LinePiece(at, end) : LinePiece(end, at));
    at = end;
  }
  return pieces;
}

// count lines of a zigzag with steps of 0.01 along x and across.
inline std::vector<BasePiece> ZigzagPieces(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    pieces.push_back(LinePiece({k * 0.01, (k % 2) * 0.01}, {(k + 1) * 0.01, ((k + 1) % 2) * 0.01}));
  }
  return pieces;
}

// Rows at 100 and -100, 250 and -250; with options, line caps at both ends
// and the band between the first two rows filled.
inline TLineTable WideRows(bool options) {
  TLineTable t;
  const double dist[] = {100.0, -100.0, 250.0, -250.0};
  for (int32_t j = 1; j <= 4; ++j) {
    TLineRow& r = t.Rows[static_cast<size_t>(j)];
    r.Use = true;
    r.Dist = dist[j - 1];
    r.ColIdx = j;
  }
  if (options) {
    t.Options.Cap = CapStyle::Line;
    t.Options.FillRowA = 1;
    t.Options.FillRowB = 2;
    t.Options.FillColIdx = 24;
  }
  return t;
}

// count lines from the origin in every direction (a fork of count ends).
inline std::vector<BasePiece> ForkPieces(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const double a = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
    pieces.push_back(LinePiece({0.0, 0.0}, {1000.0 * std::cos(a), 1000.0 * std::sin(a)}));
  }
  return pieces;
}

// Chains pieces as drawing mode chains the host's (the pick at the origin)
// and plans table along the paths.
inline MultiLinePlan ChainAndPlan(const TLineTable& table, const std::vector<BasePiece>& pieces) {
  const std::vector<CurvePath> paths = ChainPieces(pieces, TCrossPoint{0.0, 0.0});
  return PlanCurvePaths(table, paths, 1.0);
}

// The host's file in a folder of this name under the system's temporary
// folder, made when it is not there.
inline std::u16string AnswerFile(const char* folder) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / folder;
  std::filesystem::create_directories(dir);
  return (dir / "JWC_TEMP.TXT").u16string();
}

// One drawing request along points with table, its answer saved as file;
// the number of command lines written.
inline int64_t DrawingRequest(const TLineTable& table, const std::vector<TCrossPoint>& points,
                              const std::u16string& file) {
  TJGdata jg;
  jg.S_Init();
  jg.S_LGrp(0);
  jg.S_Lay(0);
  WriteMultiLine(jg, table, points, 1.0);
  jg.SaveTempFile(file);
  return jg.t_MemN;
}

}  // namespace bench_inputs
