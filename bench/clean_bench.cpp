// Clean rows (the table option): drawing mode's work for one request with
// every row clean beside the same request with rows as the join rule draws
// them: ten rows along the winding 99-point polyline of the start-up
// benchmark, planned, written as commands and saved as the host's file.
// Goal: ours (clean on) within 1.5 x of the baseline (clean off).
//
// CleanEntityPath/N: the plan of ten clean rows along N loose lines and arcs
// (the wandering path of curve_bench, chained first), at 1,000, 10,000 and
// 100,000 pieces. Goal: at most 15 x the time for ten times the pieces.
//
//   build/bench/clean_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/DrawingMode.h"
#include "multiline/CurvePath.h"
#include "multiline/CurvePlan.h"
#include "multiline/LineTable.h"

namespace fs = std::filesystem;

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

std::vector<TCrossPoint> Winding(int n) {
  std::vector<TCrossPoint> p;
  for (int i = 1; i <= n; ++i) {
    const double a = i * 0.35;
    p.push_back({i * 40.0 + 30.0 * std::cos(a), 200.0 * std::sin(a)});
  }
  return p;
}

// Ten rows as the start-up benchmark draws them: alternately left and right
// at 2.5 j, radius 1 + j mod 4.
TLineTable Table(bool clean) {
  TLineTable t;
  for (int j = 1; j <= 10; ++j) {
    t.Rows[static_cast<size_t>(j)] = {true, (j % 2 ? 1.0 : -1.0) * 2.5 * j, 1.0 + j % 4, false,
                                      j, j % 9, j * 10};
  }
  t.Options.CleanRows = clean;
  return t;
}

std::u16string OutPath() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "vemora_clean_bench";
    fs::create_directories(d);
    return d;
  }();
  return (dir / "JWC_TEMP.TXT").u16string();
}

void Run(benchmark::State& state, bool clean) {
  const TLineTable table = Table(clean);
  const std::vector<TCrossPoint> points = Winding(99);
  int64_t commands = 0;
  for (auto _ : state) {
    TJGdata jg;
    jg.S_Init();
    jg.S_LGrp(0);
    jg.S_Lay(0);
    WriteMultiLine(jg, table, points, 1.0);
    jg.SaveTempFile(OutPath());
    commands = jg.t_MemN;
  }
  state.counters["commands"] = static_cast<double>(commands);
}

void CleanRows_ours(benchmark::State& state) { Run(state, true); }
void CleanRows_baseline(benchmark::State& state) { Run(state, false); }

// The wandering path of curve_bench: lines of 10 units, each followed in
// turn by a tangent arc (radius 20, turning 30 degrees one way or the
// other) or by a corner of 25 degrees, shuffled, every other one reversed.
std::vector<BasePiece> LoosePieces(size_t count) {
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

TLineTable TenEntityRows() {
  TLineTable t;
  for (int32_t j = 1; j <= kRowCount; ++j) {
    TLineRow& r = t.Rows[static_cast<size_t>(j)];
    r.Use = true;
    r.Dist = (j - 5.5) * 1.5;
    r.Rad = 0.5 + 0.1 * j;
  }
  t.Options.CleanRows = true;
  return t;
}

void CleanEntityPath(benchmark::State& state) {
  const std::vector<BasePiece> pieces = LoosePieces(static_cast<size_t>(state.range(0)));
  const TLineTable table = TenEntityRows();
  size_t drawn = 0;
  for (auto _ : state) {
    const std::vector<CurvePath> paths = ChainPieces(pieces, std::nullopt);
    const MultiLinePlan plan = PlanCurvePaths(table, paths, 1.0);
    drawn = 0;
    for (const PlannedRow& row : plan.Rows) drawn += row.Pieces.size();
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["pieces_drawn"] = static_cast<double>(drawn);
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(CleanRows_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanRows_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanEntityPath)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
