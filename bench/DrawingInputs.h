// The drawing requests the multi-line benchmarks share: a winding polyline
// and the ten rows the start-up benchmark draws along it, a wandering path
// of loose lines and arcs as the host may pass them, and one drawing-mode
// request in-process (planned, written as commands, saved as the host's
// file).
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
#include "multiline/LineTable.h"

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
