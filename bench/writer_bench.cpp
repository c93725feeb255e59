// One million line commands followed by SaveTempFile, beside a baseline that
// formats the same numbers with std::to_chars (shortest form) into one buffer
// and writes it with one call. Prints the ratio of the two, measured in the
// same run.
//
//   build/bench/writer_bench
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "exchange/JGaibu.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLines = 1000000;

// A deterministic mix of coordinates as a drawing holds them: round values,
// values with a few decimals, and computed values with full precision.
const std::vector<double>& Coords() {
  static const std::vector<double> v = [] {
    std::vector<double> c;
    c.reserve(4 * static_cast<size_t>(kLines));
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> wide(-50000.0, 50000.0);
    for (int i = 0; i < 4 * kLines; ++i) {
      switch (i % 6) {
        case 0: c.push_back(12345.678 + (i % 1000)); break;           // three decimals
        case 1: c.push_back(-2345.5 - (i % 37) * 10.0); break;        // one decimal
        case 2: c.push_back(static_cast<double>((i / 6) % 20000)); break;  // whole numbers
        case 3: c.push_back(wide(rng)); break;                          // 15 digits
        case 4: c.push_back(std::sqrt(static_cast<double>(i)) * 37.1); break;  // computed
        default: c.push_back(std::round(wide(rng) * 100.0) / 100.0); break;    // two decimals
      }
    }
    return c;
  }();
  return v;
}

fs::path OutPath(const char* name) {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "vemora_writer_bench";
    fs::create_directories(d);
    return d;
  }();
  return dir / name;
}

struct Seconds {
  double wall = 0.0;
  double cpu = 0.0;  // process time, user and system
};
std::map<std::string, Seconds> g_seconds;  // per iteration, by benchmark

template <class F>
void Timed(benchmark::State& state, const char* name, F body) {
  Seconds total;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    body();
    total.cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    total.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const auto n = static_cast<double>(state.iterations());
  g_seconds[name] = Seconds{total.wall / n, total.cpu / n};
  state.SetItemsProcessed(state.iterations() * kLines);
}

void SaveLines_ours(benchmark::State& state) {
  const std::vector<double>& c = Coords();
  const std::u16string path = OutPath("ours.txt").u16string();
  Timed(state, "ours", [&] {
    TJGdata jg;
    jg.S_Init();
    for (size_t i = 0; i < c.size(); i += 4) jg.S_Line(c[i], c[i + 1], c[i + 2], c[i + 3]);
    if (!jg.SaveTempFile(path)) state.SkipWithError("SaveTempFile failed");
  });
}

void SaveLines_baseline(benchmark::State& state) {
  const std::vector<double>& c = Coords();
  const std::string path = OutPath("baseline.txt").string();
  Timed(state, "baseline", [&] {
    std::string buf;
    buf.resize(c.size() / 4 * (4 * 25 + 2));
    char* p = buf.data();
    char* const end = buf.data() + buf.size();
    for (size_t i = 0; i < c.size(); i += 4) {
      for (size_t k = 0; k < 4; ++k) {
        p = std::to_chars(p, end, c[i + k]).ptr;
        *p++ = k < 3 ? ' ' : '\r';
      }
      *p++ = '\n';
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
      state.SkipWithError("cannot create the baseline file");
      return;
    }
    const size_t n = static_cast<size_t>(p - buf.data());
    if (std::fwrite(buf.data(), 1, n, f) != n) state.SkipWithError("short write");
    std::fclose(f);
  });
}

// The two halves of ours, to see where the time goes.
void BuildLines_ours(benchmark::State& state) {
  const std::vector<double>& c = Coords();
  Timed(state, "build", [&] {
    TJGdata jg;
    for (size_t i = 0; i < c.size(); i += 4) jg.S_Line(c[i], c[i + 1], c[i + 2], c[i + 3]);
    benchmark::DoNotOptimize(jg.t_MemN);
  });
}

void SaveOnly_ours(benchmark::State& state) {
  const std::vector<double>& c = Coords();
  TJGdata jg;
  for (size_t i = 0; i < c.size(); i += 4) jg.S_Line(c[i], c[i + 1], c[i + 2], c[i + 3]);
  const std::u16string path = OutPath("ours_save.txt").u16string();
  Timed(state, "save", [&] {
    if (!jg.SaveTempFile(path)) state.SkipWithError("SaveTempFile failed");
  });
}

BENCHMARK(SaveLines_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(SaveLines_baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BuildLines_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(SaveOnly_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Coords();  // generated once, outside every timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_seconds.count("ours") && g_seconds.count("baseline")) {
    const Seconds o = g_seconds["ours"], b = g_seconds["baseline"];
    if (b.wall > 0 && b.cpu > 0) {
      // On standard error, so that JSON output on standard output stays valid.
      std::fprintf(stderr, "SaveLines ours / baseline: wall %.2f, cpu %.2f (goal: at most 2.00)\n",
                  o.wall / b.wall, o.cpu / b.cpu);
    }
  }
  std::error_code ec;
  fs::remove_all(fs::temp_directory_path() / "vemora_writer_bench", ec);
  return 0;
}
